// The settings file read at start: every problem is told with the key it concerns, and the game
// runs on the defaults; a number too large for a double is a refusal, never an abort.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "platform/store/settings.h"
#include "services/game_settings.h"

namespace pixling {
namespace {

namespace fs = std::filesystem;

class GameSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        file = fs::temp_directory_path() /
               ("pixling-settings-" + std::to_string(::getpid()) + ".json");
        engine::Log::Capture(true);
    }
    void TearDown() override {
        engine::Log::Capture(false);
        fs::remove(file);
    }
    std::vector<std::string> Read(const std::string& text) {
        std::ofstream(file, std::ios::trunc) << text;
        return ReadGameSettings(settings, file.string());
    }
    fs::path file;
    engine::Settings settings;
};

TEST_F(GameSettingsTest, EveryKnownKeyIsTakenFromTheFile) {
    std::string text = "{";
    for (const SettingKey& key : KnownSettings()) {
        if (text.size() > 1) text += ",";
        switch (key.type) {
            case SettingType::Text:
                text += "\"" + std::string(key.name) + "\": \"value of " + key.name + "\"";
                break;
            case SettingType::WholeNumber:
                text += "\"" + std::string(key.name) + "\": 1234";
                break;
            case SettingType::Flag:
                text += "\"" + std::string(key.name) + "\": true";
                break;
        }
    }
    EXPECT_TRUE(Read(text + "}").empty()) << engine::Log::Captured();
    for (const SettingKey& key : KnownSettings()) {
        // The environment comes first (the test runner points the content folder elsewhere).
        if (std::getenv(engine::Settings::EnvironmentName(key.name).c_str())) continue;
        if (key.type == SettingType::Text) {
            EXPECT_EQ(settings.Get(key.name, ""), std::string("value of ") + key.name);
        }
    }
    EXPECT_EQ(settings.Get("backend_timeout_ms", 0), 1234);
    EXPECT_TRUE(settings.Get("analytics_enabled", false));
    // The credential never reaches a dump.
    EXPECT_EQ(settings.Dump().find("value of backend_client_secret"), std::string::npos);
}

TEST_F(GameSettingsTest, AFaultIsToldWithItsKeyAndTheDefaultsStay) {
    struct Case {
        const char* what;
        std::string text;
        std::string told;  // in the problems or the error log
    };
    const std::vector<Case> cases = {
        {"malformed", "{\"backend_url\": \"http://x\",", "malformed"},
        {"a number beyond a double", "{\"backend_timeout_ms\": 1e999}", "cannot be read"},
        {"a wrong type", "{\"backend_timeout_ms\": \"soon\"}", "\"backend_timeout_ms\""},
        {"a flag that is no flag", "{\"analytics_enabled\": \"maybe\"}", "\"analytics_enabled\""},
        {"a list", "{\"font\": [1, 2]}", "\"font\""},
        {"not an object", "[]", "one JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Settings fresh;
        settings = std::move(fresh);
        engine::Log::Capture(true);
        const auto problems = Read(c.text);
        std::string all = engine::Log::Captured();
        for (const std::string& p : problems) all += p + "\n";
        EXPECT_FALSE(problems.empty());
        EXPECT_NE(all.find(c.told), std::string::npos) << all;
        EXPECT_EQ(settings.Get("backend_timeout_ms", 5000), 5000);
        EXPECT_EQ(settings.Get("backend_url", "default"), "default");
    }
}

// The check at start takes what the game then reads, and nothing else: "Yes" is a flag to both.
TEST_F(GameSettingsTest, TheCheckReadsValuesAsTheGameDoes) {
    struct Case {
        std::string text;
        bool problem;
    };
    const std::vector<Case> cases = {
        {R"({"analytics_enabled": "Yes"})", false},  {R"({"analytics_enabled": "OFF"})", false},
        {R"({"analytics_enabled": 1})", false},      {R"({"analytics_enabled": "y"})", true},
        {R"({"backend_timeout_ms": "250"})", false}, {R"({"backend_timeout_ms": "2.5"})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        settings = engine::Settings();
        EXPECT_EQ(!Read(c.text).empty(), c.problem);
        engine::Log::Capture(true);
        settings.Get("analytics_enabled", false);
        settings.Get("backend_timeout_ms", 0);
        // Get tells of a value it cannot read; the check must have said so too.
        EXPECT_EQ(!engine::Log::Captured().empty(), c.problem) << engine::Log::Captured();
    }
}

}  // namespace
}  // namespace pixling
