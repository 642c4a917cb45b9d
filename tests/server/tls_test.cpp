// With a certificate configured the server speaks HTTPS only, and the game's client reaches it
// when it trusts that certificate.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/services/backend_client.h"
#include "tests/server/test_server.h"

namespace backend::testing {
namespace {

// Gives each test a self-signed certificate and its key in a folder named after the process, and
// removes them afterwards.
class TlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ =
            std::filesystem::temp_directory_path() / ("pixling-tls-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        const std::string command =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
            "-addext subjectAltName=IP:127.0.0.1 -keyout " +
            (dir_ / "key.pem").string() + " -out " + (dir_ / "cert.pem").string() +
            " >/dev/null 2>&1";
        // A skip in SetUp keeps the test body from running, while TearDown still cleans the
        // folder.
        if (std::system(command.c_str()) != 0) GTEST_SKIP() << "the openssl tool is missing";
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    std::filesystem::path dir_;
};

TEST_F(TlsTest, ACertificateMakesTheServerSpeakHttpsAndTheGameReachesIt) {
    TestServer server([&](ServerConfig& c) {
        c.tlsCert = (dir_ / "cert.pem").string();
        c.tlsKey = (dir_ / "key.pem").string();
    });
    EXPECT_EQ(server.Get("/health").status, 0) << "plain HTTP gets no answer";

    httplib::SSLClient secure("127.0.0.1", server.Port());
    // A self-signed certificate is its own issuer, so the same file serves as the trusted
    // authority.
    secure.set_ca_cert_path((dir_ / "cert.pem").c_str());
    secure.enable_server_certificate_verification(true);
    const auto health = secure.Get("/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);

    engine::BackendClient::Options options;
    options.url = "https://127.0.0.1:" + std::to_string(server.Port());
    options.caFile = (dir_ / "cert.pem").string();
    engine::BackendClient client(options);
    bool ok = false;
    client.Initialize([&](const engine::ServiceResult& r) { ok = r.success; });
    // The request must finish before its result is delivered; ok starts false, so a callback that
    // never runs fails the test too.
    client.WaitIdle();
    client.DeliverResults();
    EXPECT_TRUE(ok);

    // Without trusting the certificate the game does not talk to the server at all.
    options.caFile.clear();
    engine::BackendClient untrusting(options);
    bool answered = false;
    untrusting.Initialize([&](const engine::ServiceResult& r) { answered = r.success; });
    untrusting.WaitIdle();
    untrusting.DeliverResults();
    EXPECT_FALSE(answered);
}

TEST_F(TlsTest, ABrokenCertificateStopsTheServerFromStarting) {
    // Ten bytes do not even hold the opening PEM line, while the key stays whole, so the
    // certificate alone is at fault. TestServer turns the failed Bind into the exception expected
    // here.
    std::filesystem::resize_file(dir_ / "cert.pem", 10);
    EXPECT_THROW(TestServer([&](ServerConfig& c) {
                     c.tlsCert = (dir_ / "cert.pem").string();
                     c.tlsKey = (dir_ / "key.pem").string();
                 }),
                 std::runtime_error);
}

}  // namespace
}  // namespace backend::testing
