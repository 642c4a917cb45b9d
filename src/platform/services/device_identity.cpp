/*
 * Gives the game its device account from a small JSON file and makes one when no file exists. The
 * load path checks both fields strictly and refuses a bad file. The creating path draws both
 * values from OpenSSL's random source, writes them to a temporary file and renames that into
 * place.
 */
#include "platform/services/device_identity.h"

#include <openssl/rand.h>
#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/user_paths.h"

namespace engine {
namespace {

// Uppercase digits are refused, since RandomHex writes lowercase only.
bool IsHex(const std::string& text, size_t size) {
    if (text.size() != size) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace

// Each byte gives two digits, high half first: 0x3c becomes "3c", so the text is twice as long as
// the number of bytes asked for.
std::optional<std::string> RandomHex(size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    if (RAND_bytes(buffer.data(), static_cast<int>(bytes)) != 1) return std::nullopt;
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : buffer) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

std::filesystem::path DeviceIdentity::DefaultFile() {
    return UserPaths::ConfigDir() / "device.json";
}

std::optional<DeviceIdentity> DeviceIdentity::LoadOrCreate(const std::filesystem::path& file) {
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions turned off, broken JSON gives a discarded value, which is not an object,
        // so the identity stays empty and the check below refuses it.
        const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
        DeviceIdentity identity;
        if (json.is_object() && json.value("deviceId", "").size() == 32) {
            identity.deviceId = json.value("deviceId", "");
            identity.secret = json.value("secret", "");
        }
        if (!in || !IsHex(identity.deviceId, 32) || !IsHex(identity.secret, 64)) {
            Log::Error("online services: " + file.string() +
                       " does not hold a device identity; it is left as it is and the game plays "
                       "without signing in");
            return std::nullopt;
        }
        return identity;
    }
    // 16 and 32 bytes become the 32 and 64 digits the load path demands; changing one side alone
    // would make the next start refuse the file.
    const auto id = RandomHex(16);
    const auto secret = RandomHex(32);
    if (!id || !secret) {
        Log::Error("online services: the random source failed; no device identity was made");
        return std::nullopt;
    }
    DeviceIdentity identity{*id, *secret};
    if (!UserPaths::CreateFolder(file.parent_path())) return std::nullopt;
    // Written beside the file with the user's permissions only, then moved into place, so a
    // crash never leaves half an identity.
    const std::filesystem::path temporary = file.string() + ".new";
    {
        // The mask belongs to the whole process, so it is put back as soon as the open has created
        // the file.
        const mode_t old = ::umask(077);
        std::ofstream out(temporary, std::ios::trunc);
        ::umask(old);
        out << nlohmann::json{{"deviceId", identity.deviceId}, {"secret", identity.secret}}.dump()
            << "\n";
        if (!out) {
            Log::Error("online services: cannot write " + temporary.string());
            return std::nullopt;
        }
    }
    // The mask affects only a newly created file; a leftover .new file keeps its old mode when
    // truncated, so the mode is set here as well.
    std::filesystem::permissions(
        temporary, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, error);
    std::filesystem::rename(temporary, file, error);
    if (error) {
        Log::Error("online services: cannot move the device identity into " + file.string() + ": " +
                   error.message());
        return std::nullopt;
    }
    return identity;
}

}  // namespace engine
