#pragma once
// The whole save as one JSON document, for moving it between machines or keeping a copy: one
// member per store key, with the key's own name and its stored form, and "exportedBy", the
// program and version that wrote it.
//
// An import is checked completely first (every key known and given once, every value of its
// key's form and within its range, the lists written together of one length, big numbers and
// the character record readable, nothing nested deeper than the game nests); a document with
// any fault changes nothing, and the message names the key.
//
// An export never stops at a damaged key: it writes every key that can be written and names
// the ones that cannot (a value that is not readable JSON, a key name that is not UTF-8).

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class SaveStore;
}

namespace pixling {

// Checks a value against the content (the rows of a stored sheet, a form beyond the last
// evolution row); nullopt when it is sound. Called for every key whose form is already sound.
using ContentCheck =
    std::function<std::optional<std::string>(std::string_view key, const nlohmann::json& value)>;

// The store's keys as one document; the keys that could not be written are added to `leftOut`
// (with the reason) when it is given.
nlohmann::json ExportSaveDocument(const engine::SaveStore& store,
                                  std::vector<std::string>* leftOut = nullptr);
// Why `document` cannot be imported, or nullopt when it can.
std::optional<std::string> CheckSaveDocument(const nlohmann::json& document,
                                             const ContentCheck& checkContent = {});
// Reads a save document from its text, refusing what no save holds (a key given twice,
// nesting deeper than the game nests, a number beyond a double); nullopt with `error` set then.
std::optional<nlohmann::json> ParseSaveDocument(std::string_view text, std::string& error);
// Replaces the whole store by the document (after CheckSaveDocument), in one transaction.
bool ReplaceWithDocument(engine::SaveStore& store, const nlohmann::json& document);

// The two actions; false with `error` set when they fail (nothing changed then). An export that
// left keys out still writes the file, returns true and lists them in `leftOut`.
bool ExportSave(const engine::SaveStore& store, const std::filesystem::path& file,
                std::string& error, std::vector<std::string>* leftOut = nullptr);
bool ImportSave(engine::SaveStore& store, const std::filesystem::path& file, std::string& error,
                const ContentCheck& checkContent = {});

}  // namespace pixling
