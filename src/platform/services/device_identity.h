#pragma once
// The device account: a random id and secret the game makes on its first start and keeps in
// the settings folder (device.json, readable by the user only), never in the save, so a copied
// or exported save cannot sign in as this device.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// `bytes` bytes from the system's secure random source as lowercase hex, or nothing when the
// source fails.
std::optional<std::string> RandomHex(size_t bytes);

struct DeviceIdentity {
    std::string deviceId;  // 32 hex digits
    std::string secret;    // 64 hex digits

    // ConfigDir()/device.json.
    static std::filesystem::path DefaultFile();
    // Reads the file, or makes a new identity and writes it when there is none. A file that
    // cannot be read as an identity is left as it is and nothing is returned, after the reason
    // goes to the error log: a new identity would lose the player's account.
    static std::optional<DeviceIdentity> LoadOrCreate(const std::filesystem::path& file);
};

}  // namespace engine
