#include "services/save_transfer.h"

#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "pixling_version.h"
#include "platform/store/save_store.h"
#include "services/save_keys.h"

namespace pixling {
namespace {

// Big enough for a save with every sheet; a bigger file was not written by the game.
constexpr std::uintmax_t kMaxDocumentBytes = 16u << 20;

// Names the program that wrote an export; not a save key, so an import passes over it.
constexpr const char* kExportedBy = "exportedBy";

}  // namespace

nlohmann::json ExportSaveDocument(const engine::SaveStore& store) {
    nlohmann::json document = nlohmann::json::object();
    document[kExportedBy] = "pixling " PIXLING_VERSION;
    for (const std::string& key : store.Keys()) {
        if (auto value = store.LoadJson(key)) document[key] = std::move(*value);
    }
    return document;
}

std::optional<std::string> CheckSaveDocument(const nlohmann::json& document,
                                             const SheetCheck& checkSheet) {
    if (!document.is_object()) {
        return "the file must hold one JSON object with a member per save key";
    }
    if (const auto by = document.find(kExportedBy); by != document.end() && !by->is_string()) {
        return "\"" + std::string(kExportedBy) + "\" must be the text naming the program";
    }
    for (const auto& [name, value] : document.items()) {
        if (name == kExportedBy) continue;
        const SaveKey* key = FindSaveKey(name);
        if (!key) return "\"" + name + "\" is not a key of the save";
        if (auto problem = CheckStoredValue(*key, value)) return "\"" + name + "\": " + *problem;
        if (key->form == StoredForm::Sheet && checkSheet) {
            if (auto problem = checkSheet(name, value)) return "\"" + name + "\": " + *problem;
        }
    }
    // The loader reads entry i of every list of a group for row i once the group's first list
    // exists (the exit save writes the others alone): then all of one length.
    for (const auto& group : ParallelSaveLists()) {
        const char* first = group.front();
        if (!document.contains(first)) continue;
        for (const char* name : group) {
            if (!document.contains(name)) {
                return "\"" + std::string(name) + "\" is missing; it goes with \"" + first + "\"";
            }
            if (document[name].size() != document[first].size()) {
                return "\"" + std::string(name) + "\" has " +
                       std::to_string(document[name].size()) + " entries, \"" + first + "\" has " +
                       std::to_string(document[first].size());
            }
        }
    }
    return std::nullopt;
}

bool ReplaceWithDocument(engine::SaveStore& store, const nlohmann::json& document) {
    engine::SaveStore::Batch batch(store);
    store.DeleteAll();
    for (const auto& [name, value] : document.items()) {
        if (name != kExportedBy) store.SaveJson(name, value);
    }
    return batch.Commit();
}

bool ExportSave(const engine::SaveStore& store, const std::filesystem::path& file,
                std::string& error) {
    if (!store.IsOpen()) {
        error = "the save " + store.File().string() + " cannot be opened";
        return false;
    }
    const std::filesystem::path partial = file.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << ExportSaveDocument(store).dump(1) << "\n";
        out.flush();
        if (!out) {
            error = "cannot write " + partial.string();
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return false;
        }
    }
    std::error_code renamed;
    std::filesystem::rename(partial, file, renamed);
    if (renamed) {
        error = "cannot write " + file.string() + ": " + renamed.message();
        return false;
    }
    return true;
}

bool ImportSave(engine::SaveStore& store, const std::filesystem::path& file, std::string& error,
                const SheetCheck& checkSheet) {
    std::error_code sized;
    const std::uintmax_t bytes = std::filesystem::file_size(file, sized);
    if (sized) {
        error = "cannot read " + file.string() + ": " + sized.message();
        return false;
    }
    if (bytes > kMaxDocumentBytes) {
        error = file.string() + " is " + std::to_string(bytes) + " bytes, larger than any save";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    // The non-throwing parse also turns a number beyond a double (1e999) into a refusal.
    const nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    if (document.is_discarded()) {
        error = file.string() + " is not valid JSON (or holds a number too large to read)";
        return false;
    }
    if (auto problem = CheckSaveDocument(document, checkSheet)) {
        error = file.string() + ": " + *problem + "; nothing was changed";
        return false;
    }
    if (!store.IsOpen() || !ReplaceWithDocument(store, document)) {
        error = "the save " + store.File().string() + " could not be written; nothing was changed";
        return false;
    }
    return true;
}

}  // namespace pixling
