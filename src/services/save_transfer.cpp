/*
 * Moves a whole save to and from one JSON file. Export collects every writable key into a
 * document, writes it to a partial file and renames that over the target. Import runs the other
 * way: size limit, read, ParseSaveDocument, CheckSaveDocument, and only then ReplaceWithDocument,
 * so the store is not touched until the whole document has passed. ReplaceWithDocument checks
 * nothing itself and relies on that order.
 */
#include "services/save_transfer.h"

#include <fstream>
#include <set>
#include <sstream>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "pixling_version.h"
#include "platform/store/json_fit.h"
#include "platform/store/save_store.h"
#include "services/save_keys.h"

namespace pixling {
namespace {

// Big enough for a save with every sheet; a bigger file was not written by the game.
constexpr std::uintmax_t kMaxDocumentBytes = 16u << 20;

// Names the program that wrote an export; not a save key, so an import passes over it.
constexpr const char* kExportedBy = "exportedBy";

// Whether the text can be written into a JSON document as it is (valid UTF-8).
bool Writable(const nlohmann::json& value) {
    // With its default settings dump throws on invalid UTF-8, so a trial dump is the test and its
    // text is thrown away.
    try {
        (void)value.dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

// A key as a message shows it: bytes that are not UTF-8 become U+FFFD.
std::string ShownKey(const std::string& key) {
    // Dumping the key as a JSON string also puts quotes around it and escapes control characters,
    // so it can stand in a message as it is.
    return nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

nlohmann::json ExportSaveDocument(const engine::SaveStore& store,
                                  std::vector<std::string>* leftOut) {
    nlohmann::json document = nlohmann::json::object();
    document[kExportedBy] = "pixling " PIXLING_VERSION;
    auto leave = [leftOut](const std::string& key, const char* why) {
        if (leftOut) leftOut->push_back(ShownKey(key) + " (" + why + ")");
    };
    for (const std::string& key : store.Keys()) {
        // The name is tested before it enters the document: a single bad name would make the final
        // dump of the whole export throw.
        if (!Writable(nlohmann::json(key))) {
            leave(key, "its name is not UTF-8 text");
            continue;
        }
        std::optional<nlohmann::json> value = store.LoadJson(key);
        if (!value) {
            leave(key, "its stored value is not readable");
        } else if (!Writable(*value)) {
            leave(key, "it holds text that is not UTF-8");
        } else {
            document[key] = std::move(*value);
        }
    }
    return document;
}

std::optional<nlohmann::json> ParseSaveDocument(std::string_view text, std::string& error) {
    // This runs on the raw text, before any JSON tree is built from it.
    if (engine::detail::NestsTooDeep(text)) {
        error = "it nests values deeper than a save does";
        return std::nullopt;
    }
    // Each open object's keys so far; the first key met twice, with the save key it is under.
    std::vector<std::set<std::string>> open;
    std::string saveKey, twice;
    auto callback = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        // Only objects push a set; arrays do not. Two objects in one array may therefore both have
        // a member "id", while one object may not have it twice.
        if (event == Event::object_start) open.emplace_back();
        if (event == Event::object_end && !open.empty()) open.pop_back();
        if (event == Event::key && !open.empty()) {
            const std::string& key = parsed.get_ref<const std::string&>();
            // Depth 1 is a member of the outermost object, that is, a save key. It is remembered
            // so that a repeat further down can name the save key it lies under.
            if (depth == 1) saveKey = key;
            // insert reports false for a key already in the set. For {"a":{"b":1,"b":2}} the
            // message becomes "a": "b" is given twice. Later repeats leave the first message
            // alone.
            if (!open.back().insert(key).second && twice.empty()) {
                twice = depth == 1 ? "\"" + key + "\" is given twice"
                                   : "\"" + saveKey + "\": \"" + key + "\" is given twice";
            }
        }
        // Returning true keeps every value. The parser itself lets a repeated key silently
        // overwrite the earlier one, which is why the repeats are noted here.
        return true;
    };
    // The non-throwing parse also turns a number beyond a double (1e999) into a refusal.
    nlohmann::json document = nlohmann::json::parse(text, callback, false);
    // Tested before the repeats, so text that is both broken and repetitive is reported as invalid
    // JSON.
    if (document.is_discarded()) {
        error = "it is not valid JSON (or holds a number too large to read)";
        return std::nullopt;
    }
    if (!twice.empty()) {
        error = twice;
        return std::nullopt;
    }
    return document;
}

std::optional<std::string> CheckSaveDocument(const nlohmann::json& document,
                                             const ContentCheck& checkContent) {
    if (!document.is_object()) {
        return "the file must hold one JSON object with a member per save key";
    }
    // The member may be absent, but when present it has to be a string.
    if (const auto by = document.find(kExportedBy); by != document.end() && !by->is_string()) {
        return "\"" + std::string(kExportedBy) + "\" must be the text naming the program";
    }
    for (const auto& [name, value] : document.items()) {
        if (name == kExportedBy) continue;
        const SaveKey* key = FindSaveKey(name);
        if (!key) return "\"" + name + "\" is not a key of the save";
        // The key's own form is checked before checkContent sees the value, so the callback need
        // not handle values of the wrong form.
        if (auto problem = CheckStoredValue(*key, value)) return "\"" + name + "\": " + *problem;
        if (checkContent) {
            if (auto problem = checkContent(name, value)) return "\"" + name + "\": " + *problem;
        }
    }
    // The loader reads entry i of every list of a group for row i once the group's first list
    // exists (the exit save writes the others alone): then all of one length.
    for (const auto& group : ParallelSaveLists()) {
        const char* first = group.front();
        if (!document.contains(first)) continue;
        for (const char* name : group) {
            // The presence test has to come before the size comparison, which indexes the const
            // document by this name. If the first list has 3 entries and another has 2, the import
            // is refused with both counts in the message.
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
    // Deleting first means a key absent from the document ends up absent from the store instead of
    // keeping its old value. The deletion and the new values share one batch, so they take effect
    // together at the commit.
    store.DeleteAll();
    for (const auto& [name, value] : document.items()) {
        if (name != kExportedBy) store.SaveJson(name, value);
    }
    return batch.Commit();
}

bool ExportSave(const engine::SaveStore& store, const std::filesystem::path& file,
                std::string& error, std::vector<std::string>* leftOut) {
    if (!store.IsOpen()) {
        error = "the save " + store.File().string() + " cannot be opened";
        return false;
    }
    // The partial file lies next to the target (save.json.partial for save.json), so the rename
    // stays within one directory and a failed write leaves an earlier export whole.
    const std::filesystem::path partial = file.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << ExportSaveDocument(store, leftOut).dump(1) << "\n";
        // Buffered bytes are pushed out now, so that a full disk shows in the stream's state
        // before it is tested.
        out.flush();
        if (!out) {
            error = "cannot write " + partial.string();
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return false;
        }
    }
    // The block above has closed the stream by now; Windows can refuse to rename a file that is
    // still open.
    std::error_code renamed;
    std::filesystem::rename(partial, file, renamed);
    if (renamed) {
        error = "cannot write " + file.string() + ": " + renamed.message();
        return false;
    }
    return true;
}

bool ImportSave(engine::SaveStore& store, const std::filesystem::path& file, std::string& error,
                const ContentCheck& checkContent) {
    std::error_code sized;
    const std::uintmax_t bytes = std::filesystem::file_size(file, sized);
    if (sized) {
        error = "cannot read " + file.string() + ": " + sized.message();
        return false;
    }
    // The limit is 16 * 1,048,576 = 16,777,216 bytes, and a file of exactly that size still
    // passes. Testing it here keeps a huge file from being loaded into memory.
    if (bytes > kMaxDocumentBytes) {
        error = file.string() + " is " + std::to_string(bytes) + " bytes, larger than any save";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // This catches a file that could not be opened. An empty file sets the fail state on text, not
    // on in, so it goes on and is refused as a document.
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    std::string why;
    const std::optional<nlohmann::json> document = ParseSaveDocument(text.str(), why);
    if (!document) {
        error = file.string() + ": " + why + "; nothing was changed";
        return false;
    }
    if (auto problem = CheckSaveDocument(*document, checkContent)) {
        error = file.string() + ": " + *problem + "; nothing was changed";
        return false;
    }
    // The store is looked at last, so faults in the file are reported even when the save cannot be
    // opened.
    if (!store.IsOpen() || !ReplaceWithDocument(store, *document)) {
        error = "the save " + store.File().string() + " could not be written; nothing was changed";
        return false;
    }
    return true;
}

}  // namespace pixling
