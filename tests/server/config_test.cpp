// The backend's settings as an operator writes them: a commented settings file names the
// address, port and key; the command line wins over it; a bad port names its setting.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "server/core/server_config.h"

namespace backend {
namespace {

namespace fs = std::filesystem;

// Each test hands ReadConfig an argument list and checks the ConfigRequest that comes back,
// without starting a server. The fixture gives every test a folder with a key file in it, and Read
// adds a settings file there and builds the matching command line. Settings under test thus go in
// as file text, as extra arguments or as both.
class BackendConfig : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep tests that run at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() /
              ("pixling-backend-config-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // 64 hex digits make the 32 key bytes expected below; the newline at the end must not
        // count as part of the key.
        std::ofstream(dir / "token.key") << std::string(64, 'a') << "\n";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Writes the settings file with these members (after the key file) and reads the command
    // line "--config FILE --data DIR" plus `extra`.
    ConfigRequest Read(const std::string& members, std::vector<std::string> extra = {}) {
        // The key file member follows `members`, so a real setting there must end with a comma.
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before ReadConfig opens it.
        std::ofstream(dir / "backend.json") << "// the operator's settings\n{\n"
                                            << members << "\n    \"backend_token_key_file\": \""
                                            << (dir / "token.key").string() << "\"\n}\n";
        std::vector<std::string> words = {"pixling-backend", "--config",
                                          (dir / "backend.json").string(), "--data", dir.string()};
        words.insert(words.end(), extra.begin(), extra.end());
        std::vector<const char*> argv;
        // These pointers reach into `words`, which must not grow or change from here on.
        for (const std::string& word : words) argv.push_back(word.c_str());
        return ReadConfig(static_cast<int>(argv.size()), argv.data());
    }

    fs::path dir;
};

TEST_F(BackendConfig, TheSettingsFileNamesAddressPortAndKey) {
    // The port line is commented out, so 8787 has to come from the defaults.
    const ConfigRequest shipped = Read("    // \"backend_port\": 8787,");
    ASSERT_EQ(shipped.error, "");
    EXPECT_EQ(shipped.config.host, "127.0.0.1");
    EXPECT_EQ(shipped.config.port, 8787);
    EXPECT_EQ(shipped.config.key.size(), 32u);

    const ConfigRequest moved =
        Read("    \"backend_host\": \"0.0.0.0\", // every interface\n    \"backend_port\": 9191,");
    ASSERT_EQ(moved.error, "");
    EXPECT_EQ(moved.config.host, "0.0.0.0");
    EXPECT_EQ(moved.config.port, 9191);
}

TEST_F(BackendConfig, TheCommandLineWinsOverTheSettings) {
    // Port 0 is a value in its own right: it must replace 9191, not pass for a port that was never
    // given.
    const ConfigRequest request =
        Read("    \"backend_host\": \"0.0.0.0\",\n    \"backend_port\": 9191,",
             {"--port", "0", "--host", "127.0.0.2"});
    ASSERT_EQ(request.error, "");
    EXPECT_EQ(request.config.port, 0);
    EXPECT_EQ(request.config.host, "127.0.0.2");
}

TEST_F(BackendConfig, APortOutOfRangeNamesItsSetting) {
    // One above 65535, one below zero and one JSON string in place of a number.
    for (const char* port : {"70000", "-1", "\"eighty\""}) {
        SCOPED_TRACE(port);
        const ConfigRequest request = Read(std::string("    \"backend_port\": ") + port + ",");
        EXPECT_NE(request.error.find("backend_port"), std::string::npos) << request.error;
    }
}

TEST_F(BackendConfig, VersionNeedsNoDataFolderOrKey) {
    // Built by hand because Read would add the --data folder and the key that this call must do
    // without.
    const char* argv[] = {"pixling-backend", "--version"};
    const ConfigRequest request = ReadConfig(2, argv);
    EXPECT_TRUE(request.version);
    EXPECT_EQ(request.error, "");
}

}  // namespace
}  // namespace backend
