/*
 * Checks how settings are looked up and where the user folders are resolved. The fixture writes
 * JSON text into a temporary folder, reads it into a Settings object, and compares typed lookups
 * and captured log text with what is expected. A lookup tries the environment first, then the
 * file, then the default passed by the caller. Environment variables are process-wide state, so
 * tests change them only through a scoped guard that puts the former values back.
 */
#include "platform/store/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "platform/core/log.h"
#include "platform/store/temp_folder.h"
#include "platform/store/user_paths.h"

namespace engine {
namespace {

using testing::TempFolder;
using testing::WriteBytes;

// Sets an environment variable for the length of a test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string because the pointer from getenv may no longer be
        // valid once setenv changes the variable.
        if (const char* old = std::getenv(name)) old_ = old;
        // A null value means the variable must be absent during the test, which differs from
        // setting it to an empty string.
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // An empty optional records that the variable did not exist, so it is removed again, not
        // left behind as an empty one. Guards on the same name nest, since they are destroyed in
        // reverse order.
        if (old_) {
            setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }

private:
    std::string name_;
    std::optional<std::string> old_;
};

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Log::Capture(true); }
    void TearDown() override { Log::Capture(false); }
    std::string Errors() const { return Log::Captured(); }

    Settings FromText(const std::string& text) {
        WriteBytes(file, text);
        Settings settings;
        // EXPECT is needed here because the ASSERT macros return without a value and would not
        // compile in a function that returns Settings.
        EXPECT_TRUE(settings.ReadFile(file)) << Errors();
        return settings;
    }

    TempFolder folder;
    // Built from the folder member, so it has to stay declared after it.
    std::filesystem::path file = folder / "settings.json";
};

TEST_F(SettingsTest, EnvironmentOverridesFileWhichOverridesDefault) {
    Settings settings = FromText(R"({
        "backend_url": "http://file.example:8080",
        "backend_port": 8080,
        "ads_test_mode": true,
        "font": "/fonts/file.ttf"
    })");
    ScopedEnv url("PIXLING_BACKEND_URL", "http://env.example");
    ScopedEnv port("PIXLING_BACKEND_PORT", "9090");
    ScopedEnv ads("PIXLING_ADS_TEST_MODE", "off");
    // An empty variable counts as not set: the font lookup below still gets the path from the
    // file.
    ScopedEnv empty("PIXLING_FONT", "");

    EXPECT_EQ(settings.Get("backend_url", "default"), "http://env.example");
    EXPECT_EQ(settings.Get("backend_port", 1), 9090);
    EXPECT_FALSE(settings.Get("ads_test_mode", true));
    EXPECT_EQ(settings.Get("font", ""), "/fonts/file.ttf");
    EXPECT_EQ(settings.Get("leaderboard_wave", "CgkI"), "CgkI");
    EXPECT_EQ(settings.Get("retries", 3), 3);
    EXPECT_TRUE(settings.Get("push_enabled", true));
    // Falling back to a default because a key is absent is normal and logs nothing.
    EXPECT_EQ(Errors(), "");
}

TEST_F(SettingsTest, FileValuesReadAsTheAskedType) {
    // The type of the default selects the conversion, whatever kind the JSON value has: the text
    // "8080" reads as the number 8080, and the number 12 reads as the text "12".
    Settings settings = FromText(R"({"port": "8080", "count": 12, "flag": "yes", "on": false})");
    EXPECT_EQ(settings.Get("port", 0), 8080);
    EXPECT_EQ(settings.Get("count", ""), "12");
    EXPECT_TRUE(settings.Get("flag", false));
    EXPECT_FALSE(settings.Get("on", true));
    EXPECT_EQ(settings.Get("on", "x"), "false");
}

TEST_F(SettingsTest, CommentsExplainValuesAndCommentedOutOnesStayUnset) {
    // The address also holds two slashes inside its quotes, which must not be taken for the start
    // of a comment.
    Settings settings = FromText(R"(// a settings file as shipped: every key explained
    {
        /* the address of the backend */
        "backend_url": "http://file.example", // a comment after a value
        // "backend_timeout_ms": 500,
        "font": "/fonts/file.ttf"
    })");
    EXPECT_EQ(settings.Get("backend_url", ""), "http://file.example");
    EXPECT_EQ(settings.Get("font", ""), "/fonts/file.ttf");
    EXPECT_FALSE(settings.Has("backend_timeout_ms"));
    EXPECT_EQ(Errors(), "");
}

TEST_F(SettingsTest, ValueOfTheWrongKindGivesTheDefaultAndSaysWhy) {
    // 99999999999 is valid JSON but above 2147483647, the largest 32-bit int, so the lookup gives
    // the default and not a truncated number.
    Settings settings = FromText(R"({"port": "eighty", "big": 99999999999, "flag": "maybe"})");
    EXPECT_EQ(settings.Get("port", 80), 80);
    EXPECT_EQ(settings.Get("big", 1), 1);
    EXPECT_TRUE(settings.Get("flag", true));
    // The whole text has to be a number; a leading digit is not enough.
    ScopedEnv env("PIXLING_RETRIES", "3x");
    EXPECT_EQ(settings.Get("retries", 2), 2);
    const std::string errors = Errors();
    // The message names the key, its source and the rejected value, so a user can find the entry
    // to correct.
    EXPECT_NE(errors.find("\"port\" from " + file.string() + " is \"eighty\""), std::string::npos)
        << errors;
    EXPECT_NE(errors.find("\"big\""), std::string::npos) << errors;
    EXPECT_NE(errors.find("\"flag\""), std::string::npos) << errors;
    EXPECT_NE(errors.find("environment PIXLING_RETRIES"), std::string::npos) << errors;
}

TEST_F(SettingsTest, MissingFileIsNoError) {
    Settings settings;
    EXPECT_TRUE(settings.ReadFile(folder / "absent.json"));
    EXPECT_EQ(settings.Get("backend_url", "http://localhost"), "http://localhost");
    // Only error entries are ruled out here, so the read may still log that no file was found.
    EXPECT_EQ(Errors().find("error:"), std::string::npos) << Errors();
}

TEST_F(SettingsTest, MalformedFileNamesFileAndPositionAndDefaultsStay) {
    struct Case {
        const char* text;
        const char* where;
    };
    // Positions count from 1. Text that ends too early is reported one past its last character:
    // the unclosed string is 37 characters long, giving column 38, and the unclosed comment 33,
    // giving column 34.
    const Case cases[] = {
        {"{\n  \"backend_url\": \"http://a\",\n}", "line 3, column 1"},
        {"{\"backend_secret\": \"hunter2-topsecret", "line 1, column 38"},
        {"{\"a\": 1}\n{\"b\": 2}", "line 2, column 1"},
        {"", "line 1, column 1"},
        {"{\"font\": \"/f.ttf\" /* never closed", "line 1, column 34"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Log::Capture(true);
        WriteBytes(folder / "good.json", R"({"backend_url": "http://good"})");
        Settings settings;
        // A good file is read first to show that a failed read keeps the values already held. The
        // first case has a complete backend_url before its stray comma, and even that must not get
        // through.
        ASSERT_TRUE(settings.ReadFile(folder / "good.json"));
        WriteBytes(file, c.text);
        EXPECT_FALSE(settings.ReadFile(file));
        EXPECT_EQ(settings.Get("backend_url", "default"), "http://good");
        const std::string errors = Errors();
        EXPECT_NE(errors.find(file.string() + " is malformed at " + c.where), std::string::npos)
            << errors;
        EXPECT_EQ(errors.find("hunter2"), std::string::npos) << "the parser echoed a secret";
    }
}

TEST_F(SettingsTest, FileOfTheWrongShapeIsRejectedWhole) {
    // In the objects with two keys the valid font comes before the unsupported value, so a reader
    // that stored entries as it went would fail the default check below.
    for (const char* text : {R"([1, 2])", R"({"font": "/f.ttf", "ids": {"a": 1}})",
                             R"({"font": "/f.ttf", "volume": 0.5})", R"({"font": null})"}) {
        SCOPED_TRACE(text);
        Log::Capture(true);
        WriteBytes(file, text);
        Settings settings;
        EXPECT_FALSE(settings.ReadFile(file));
        EXPECT_EQ(settings.Get("font", "default"), "default");
        EXPECT_NE(Errors().find(file.string()), std::string::npos) << Errors();
    }
}

TEST_F(SettingsTest, SecretsAreMaskedInTheDumpAndInErrors) {
    Settings settings = FromText(R"({
        "backend_url": "http://backend",
        "backend_login": "s3cr3t-login",
        "game_services_password": "pw-123456",
        "ads_primary_app_id": "app-777"
    })");
    // This key is masked because it is marked; the password and token keys are expected to be
    // masked without a mark.
    settings.MarkSecret("backend_login");
    ScopedEnv token("PIXLING_BACKEND_TOKEN", "tok-abcdef");
    // Shares its beginning with the marked key but must stay readable, so a mark covers the exact
    // key, not a prefix.
    ScopedEnv port("PIXLING_BACKEND_LOGIN_RETRIES", "2");

    const std::string dump = settings.Dump();
    for (const char* hidden : {"s3cr3t-login", "pw-123456", "tok-abcdef"}) {
        EXPECT_EQ(dump.find(hidden), std::string::npos) << hidden << " in\n" << dump;
    }
    EXPECT_NE(dump.find("backend_login = ******** (" + file.string() + ")"), std::string::npos)
        << dump;
    EXPECT_NE(dump.find("backend_token = ******** (environment PIXLING_BACKEND_TOKEN)"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("backend_url = http://backend"), std::string::npos) << dump;
    EXPECT_NE(dump.find("ads_primary_app_id = app-777"), std::string::npos) << dump;
    EXPECT_NE(dump.find("backend_login_retries = 2"), std::string::npos) << dump;

    // Asking for a number forces a conversion error, whose message normally quotes the value; for
    // a secret it must not.
    EXPECT_EQ(settings.Get("backend_login", 0), 0);
    EXPECT_EQ(Errors().find("s3cr3t"), std::string::npos) << Errors();
}

TEST(SettingsNames, EnvironmentNameIsUpperCased) {
    EXPECT_EQ(Settings::EnvironmentName("backend_url"), "PIXLING_BACKEND_URL");
    EXPECT_EQ(Settings::EnvironmentName("font"), "PIXLING_FONT");
    // Dots and dashes become underscores too, as shells do not accept them in variable names.
    EXPECT_EQ(Settings::EnvironmentName("ads.primary-id"), "PIXLING_ADS_PRIMARY_ID");
}

TEST(UserPathsTest, OverridesThenXdgThenHome) {
    ScopedEnv home("HOME", "/home/player");
    // Clears any override set on the machine running the test, which would otherwise win over each
    // path below.
    ScopedEnv data("PIXLING_DATA_DIR", nullptr);
    ScopedEnv config("PIXLING_CONFIG_DIR", nullptr);
    {
        ScopedEnv xdgData("XDG_DATA_HOME", nullptr);
        // The XDG rules require absolute paths, so a relative one is skipped and the folder under
        // HOME is used.
        ScopedEnv xdgConfig("XDG_CONFIG_HOME", "relative/is/ignored");
        EXPECT_EQ(UserPaths::DataDir(), "/home/player/.local/share/pixling");
        EXPECT_EQ(UserPaths::ConfigDir(), "/home/player/.config/pixling");
        EXPECT_EQ(Settings::DefaultFile(), "/home/player/.config/pixling/settings.json");
    }
    {
        ScopedEnv xdgData("XDG_DATA_HOME", "/xdg/data");
        ScopedEnv xdgConfig("XDG_CONFIG_HOME", "/xdg/config");
        EXPECT_EQ(UserPaths::DataDir(), "/xdg/data/pixling");
        EXPECT_EQ(UserPaths::ConfigDir(), "/xdg/config/pixling");
        // Set while the XDG variables are still present, to prove that the override wins over
        // them.
        ScopedEnv dataOverride("PIXLING_DATA_DIR", "/srv/pixling-data");
        ScopedEnv configOverride("PIXLING_CONFIG_DIR", "/etc/pixling");
        EXPECT_EQ(UserPaths::DataDir(), "/srv/pixling-data");
        EXPECT_EQ(UserPaths::ConfigDir(), "/etc/pixling");
    }
}

TEST(UserPathsTest, DataFolderSettingComesBeforeTheDefault) {
    TempFolder folder;
    WriteBytes(folder / "settings.json", R"({"data_dir": "/games/pixling"})");
    Settings settings;
    ASSERT_TRUE(settings.ReadFile(folder / "settings.json"));
    // This is also the environment name of the data_dir key, so a value left in it would hide the
    // one from the file.
    ScopedEnv data("PIXLING_DATA_DIR", nullptr);
    EXPECT_EQ(UserPaths::DataDir(settings), "/games/pixling");
    ScopedEnv dataOverride("PIXLING_DATA_DIR", "/srv/pixling-data");
    EXPECT_EQ(UserPaths::DataDir(settings), "/srv/pixling-data");
}

TEST(UserPathsTest, CreateFolderMakesParentsAndReportsFailure) {
    TempFolder folder;
    EXPECT_TRUE(UserPaths::CreateFolder(folder / "a/b/c"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a/b/c"));
    EXPECT_TRUE(UserPaths::CreateFolder(folder / "a/b/c")) << "an existing folder is fine";

    Log::Capture(true);
    WriteBytes(folder / "file", "x");
    // A plain file blocks creation both as the target itself and, in the next call, as a parent.
    EXPECT_FALSE(UserPaths::CreateFolder(folder / "file"));
    EXPECT_FALSE(UserPaths::CreateFolder(folder / "file/sub"));
    EXPECT_NE(Log::Captured().find(folder.Path().string() + "/file"), std::string::npos);
    // These tests have no fixture to end the capture, so it is switched off by hand.
    Log::Capture(false);
}

}  // namespace
}  // namespace engine
