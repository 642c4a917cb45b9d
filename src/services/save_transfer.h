#pragma once
// The whole save as one JSON document, for moving it between machines or keeping a copy: one
// member per store key, with the key's own name and its stored form, and "exportedBy", the
// program and version that wrote it.
//
// An import is checked completely first (every key known, every value of its key's form, the
// lists written together of one length, big numbers and the character record readable); a
// document with any fault changes nothing, and the message names the key.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class SaveStore;
}

namespace pixling {

// Checks the rows of a stored sheet; nullopt when they are sound.
using SheetCheck =
    std::function<std::optional<std::string>(std::string_view key, const nlohmann::json& sheet)>;

// The store's keys as one document.
nlohmann::json ExportSaveDocument(const engine::SaveStore& store);
// Why `document` cannot be imported, or nullopt when it can.
std::optional<std::string> CheckSaveDocument(const nlohmann::json& document,
                                             const SheetCheck& checkSheet = {});
// Replaces the whole store by the document (after CheckSaveDocument), in one transaction.
bool ReplaceWithDocument(engine::SaveStore& store, const nlohmann::json& document);

// The two command-line actions; false with `error` set when they fail (nothing changed then).
bool ExportSave(const engine::SaveStore& store, const std::filesystem::path& file,
                std::string& error);
bool ImportSave(engine::SaveStore& store, const std::filesystem::path& file, std::string& error,
                const SheetCheck& checkSheet = {});

}  // namespace pixling
