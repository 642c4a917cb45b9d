/*
 * Turns the progress into the three rows the backend stores and turns the rows it sends back into
 * a CloudCopy. The two directions differ in shape: the column builders give plain values, while
 * ReadCloudCopy expects each value wrapped in a type tag. Its helpers unwrap one layer each, from
 * row to column to tag to C++ value, and throw a Fault at the first mismatch, which ReadCloudCopy
 * turns into its returned text. Summarise and CloudSavedAt then prepare what the player is shown
 * about a copy.
 */
#include "services/cloud_copy.h"

#include <charconv>
#include <limits>
#include <stdexcept>

#include "numbers/big_integer.h"
#include "services/rest_reward.h"

namespace pixling {
namespace {

using nlohmann::json;

// Its text is what ReadCloudCopy returns to the caller, so each throw names the column or table
// concerned.
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Exactly one tag is required: {"N":"5"} passes, while {} and {"N":"5","S":"x"} are refused. The
// reference points into the row, so the row has to outlive it.
const json& Column(const json& row, const char* name) {
    const auto it = row.find(name);
    if (it == row.end() || !it->is_object() || it->size() != 1) {
        throw Fault(std::string("the column \"") + name + "\" is missing or not tagged");
    }
    return *it;
}

// A list element that is no object at all also ends up here as a Fault, because find on such a
// json value returns end().
const json& Tag(const json& tagged, const char* tag, const std::string& what) {
    const auto it = tagged.find(tag);
    if (it == tagged.end()) throw Fault(what + " is not tagged \"" + tag + "\"");
    return *it;
}

// The whole text has to be used up: "42" gives 42, while "42a", "4.2" and an empty text are
// refused. A value beyond 64 bits is refused through ec.
int64_t Number(const json& tagged, const std::string& what) {
    const json& n = Tag(tagged, "N", what);
    if (!n.is_string()) throw Fault(what + " is no number text");
    const std::string& text = n.get_ref<const std::string&>();
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        throw Fault(what + " is no whole number");
    }
    return value;
}

// Reads 64 bits first so that a value such as 3000000000 is refused by the range check and not cut
// down to a wrong 32-bit number.
int32_t Int(const json& tagged, const std::string& what) {
    const int64_t v = Number(tagged, what);
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
        throw Fault(what + " is out of range");
    }
    return static_cast<int32_t>(v);
}

bool Bool(const json& tagged, const std::string& what) {
    const json& b = Tag(tagged, "BOOL", what);
    if (b.is_boolean()) return b.get<bool>();
    // Some backends send the boolean's text form.
    if (b == "true" || b == "True") return true;
    // Other spellings and numbers fall through to the Fault, so a 1 is not taken as true.
    if (b == "false" || b == "False") return false;
    throw Fault(what + " is no boolean");
}

std::string Text(const json& tagged, const std::string& what) {
    const json& s = Tag(tagged, "S", what);
    if (!s.is_string()) throw Fault(what + " is no text");
    return s.get<std::string>();
}

// A currency: decimal digits of a non-negative amount.
std::string Amount(const json& row, const char* name) {
    std::string text = Text(Column(row, name), name);
    try {
        // The BigInteger is built only to test the text; the amount stays a string, so no digits
        // are lost however large it is.
        if (BigInteger(text) < BigInteger(0)) throw Fault(std::string(name) + " is negative");
    } catch (const Fault&) {
        // Passes the "is negative" Fault on unchanged; without this handler the one below would
        // catch it too and replace its message.
        throw;
    } catch (const std::exception&) {
        // ReadCloudCopy catches Fault alone, so a parsing exception has to be converted here.
        throw Fault(std::string(name) + " is no decimal amount");
    }
    return text;
}

const json& List(const json& row, const char* name) {
    const json& l = Tag(Column(row, name), "L", name);
    if (!l.is_array()) throw Fault(std::string(name) + " is no list");
    return l;
}

// An empty list gives an empty vector and no length is checked. One bad element refuses the whole
// column, and the message names the column, not the position.
std::vector<int32_t> Ints(const json& row, const char* name) {
    std::vector<int32_t> out;
    for (const json& e : List(row, name)) out.push_back(Int(e, name));
    return out;
}

std::vector<bool> Bools(const json& row, const char* name) {
    std::vector<bool> out;
    for (const json& e : List(row, name)) out.push_back(Bool(e, name));
    return out;
}

int32_t IntColumn(const json& row, const char* name) {
    return Int(Column(row, name), name);
}

// Further rows are ignored. The table name goes into the message because an empty answer has no
// column to blame.
const json& FirstRow(const json& rows, const char* table) {
    if (!rows.is_array() || rows.empty() || !rows.front().is_object()) {
        throw Fault(std::string("the table \"") + table + "\" has no row");
    }
    return rows.front();
}

CloudRowId RowId(const json& row, const char* table) {
    CloudRowId id;
    // The inDate is required, unlike version, which stays 0 when the row has none. A version that
    // is present but malformed still refuses the copy.
    id.inDate = Text(Column(row, "inDate"), std::string(table) + " inDate");
    if (row.contains("version")) id.version = Number(row["version"], "version");
    // Only shown to the player, so a time that does not read leaves the copy usable.
    const auto saved = row.find("savedAt");
    if (saved != row.end() && saved->is_object() && saved->contains("S") &&
        (*saved)["S"].is_string()) {
        id.savedAt = ParseUtcTime((*saved)["S"].get<std::string>());
    }
    return id;
}

}  // namespace

// The keys have to match the names ReadCloudCopy asks for, or a copy written here is refused when
// it is read back.
json CloudCopy::ItemColumns() const {
    // Built one column at a time, in the order the table lists them.
    json c = json::object();
    c["pixel"] = pixel;
    c["whitePixel"] = whitePixel;
    c["crystal"] = crystal;
    c["achieveSheet"] = achieveSheet;
    c["achieveParams"] = achieveParams;
    c["tutorialCleared"] = tutorialCleared;
    c["abilitySheet"] = abilitySheet;
    c["skillSheet"] = skillSheet;
    c["objectInfoSheet"] = objectInfoSheet;
    c["relicSheet"] = relicSheet;
    c["lastCooked"] = lastCooked;
    c["unidentifiedRelics"] = unidentifiedRelics;
    c["cookStarted"] = cookStarted;
    return c;
}

json CloudCopy::StageColumns() const {
    return {{"currentWave", currentWave}, {"bossLevel", bossLevel}};
}

json CloudCopy::CharacterColumns() const {
    json c = json::object();
    c["characterId"] = characterId;
    // This spelling is the stored column name and is used the same way in ReadCloudCopy, so
    // changing it on one side alone breaks the read.
    c["characterViusalFlag"] = characterViusalFlag;
    c["characterVisualId"] = characterVisualId;
    c["characterExpLevel"] = characterExpLevel;
    c["opened"] = opened;
    c["collected"] = collected;
    return c;
}

std::optional<std::string> ReadCloudCopy(const json& itemRows, const json& stageRows,
                                         const json& characterRows, CloudCopy& out,
                                         CloudRowId ids[3]) {
    try {
        const json& item = FirstRow(itemRows, "item");
        const json& stage = FirstRow(stageRows, "stage");
        const json& character = FirstRow(characterRows, "character");
        // Filled separately from out, so a Fault halfway through leaves the caller's copy as it
        // was.
        CloudCopy c;
        c.pixel = Amount(item, "pixel");
        c.whitePixel = Amount(item, "whitePixel");
        c.crystal = Amount(item, "crystal");
        c.achieveSheet = Ints(item, "achieveSheet");
        c.achieveParams = Ints(item, "achieveParams");
        c.tutorialCleared = Bools(item, "tutorialCleared");
        c.abilitySheet = Ints(item, "abilitySheet");
        c.skillSheet = Ints(item, "skillSheet");
        c.objectInfoSheet = Ints(item, "objectInfoSheet");
        c.relicSheet = Ints(item, "relicSheet");
        c.lastCooked = IntColumn(item, "lastCooked");
        c.unidentifiedRelics = Ints(item, "unidentifiedRelics");
        c.cookStarted = IntColumn(item, "cookStarted");
        c.currentWave = IntColumn(stage, "currentWave");
        c.bossLevel = IntColumn(stage, "bossLevel");
        c.characterId = IntColumn(character, "characterId");
        c.characterViusalFlag = IntColumn(character, "characterViusalFlag");
        c.characterVisualId = IntColumn(character, "characterVisualId");
        c.characterExpLevel = IntColumn(character, "characterExpLevel");
        c.opened = Bools(character, "opened");
        c.collected = Ints(character, "collected");
        // The ids are written directly, so after a refusal some may already be replaced; use them
        // only when nullopt came back.
        ids[0] = RowId(item, "item");
        ids[1] = RowId(stage, "stage");
        ids[2] = RowId(character, "character");
        // Comes last, once all three rows and their ids have been read without a Fault.
        out = std::move(c);
        return std::nullopt;
    } catch (const Fault& fault) {
        return std::string(fault.what());
    }
}

std::optional<int64_t> CloudSavedAt(const CloudRowId ids[3]) {
    std::optional<int64_t> latest;
    for (int i = 0; i < 3; ++i) {
        // Missing times and times of 0 or less are skipped: none, 500 and 700 give 700. With no
        // usable time the result is empty.
        if (ids[i].savedAt && *ids[i].savedAt > 0 && (!latest || *ids[i].savedAt > *latest)) {
            latest = ids[i].savedAt;
        }
    }
    return latest;
}

CopySummary Summarise(const CloudCopy& copy, std::string saved) {
    CopySummary s;
    // Counted from 1, as the game screen shows them.
    s.form = copy.characterId + 1;
    s.wave = copy.currentWave + 1;
    // The copy's amounts have to be decimal text here; Amount has checked that for a copy that was
    // read back.
    s.pixels = BigInteger(copy.pixel).ToShortString();
    s.crystals = BigInteger(copy.crystal).ToShortString();
    s.saved = std::move(saved);
    return s;
}

}  // namespace pixling
