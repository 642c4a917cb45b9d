/*
 * Converts small value records to and from JSON and keeps a big number together with its display
 * text. Readers fetch fields through Field and check integers through ReadInt32, so a bad one
 * raises a FormatError naming record and field. Each reader finishes its checks before it assigns,
 * so a failed read leaves the target as it was.
 */
#include "numbers/value_assets.h"

#include <nlohmann/json.hpp>

#include "numbers/column_types.h"
#include "numbers/errors.h"

namespace pixling {
namespace {

// The returned reference points into `json` and is valid only as long as that value lives.
const nlohmann::json& Field(const nlohmann::json& json, const char* record, const char* name) {
    if (!json.is_object()) throw FormatError(std::string(record) + ": expected a record");
    auto it = json.find(name);
    if (it == json.end()) {
        throw FormatError(std::string(record) + ": field \"" + name + "\" is missing");
    }
    return *it;
}

// Read returns an empty text on success and otherwise the description of the problem, which is put
// behind `where`.
int32_t ReadInt32(const nlohmann::json& value, const std::string& where) {
    int32_t read = 0;
    std::string problem = ColumnType<int32_t>::Read(value, read);
    if (!problem.empty()) throw FormatError(where + ": " + problem);
    return read;
}

int32_t IntField(const nlohmann::json& json, const char* record, const char* name) {
    return ReadInt32(Field(json, record, name), std::string(record) + "." + name);
}

}  // namespace

void BigIntegerVariable::SetValue(BigInteger amount) {
    value = std::move(amount);
    // Set before the callback runs, since SValue would otherwise hand it the text of the previous
    // amount.
    isDrity = true;
    if (toShow && showText) showText(SValue());
}

// Formats on the first read after a change and returns the kept text afterwards. The reference is
// to the member, so a later recomputation changes what the caller sees.
const std::string& BigIntegerVariable::SValue() {
    if (isDrity) {
        sValue = value.ToShortString();
        isDrity = false;
    }
    return sValue;
}

void to_json(nlohmann::json& json, const BigIntegerVariable& asset) {
    json = nlohmann::json::object();
    // The asset is const here, so the kept text is written as it stands, without bringing it up to
    // date with the value.
    json["sValue"] = asset.sValue;
    json["value"] = asset.value;
}

void from_json(const nlohmann::json& json, BigIntegerVariable& asset) {
    const nlohmann::json& text = Field(json, "BigIntegerVariable", "sValue");
    if (!text.is_string()) throw FormatError("BigIntegerVariable.sValue: expected a text");
    BigInteger amount;
    // Read into a local first: if the number is malformed, neither text nor value has been
    // touched.
    from_json(Field(json, "BigIntegerVariable", "value"), amount);
    asset.sValue = text.get<std::string>();
    asset.value = std::move(amount);
    // The stored text may be stale against the stored number; the next read recomputes it.
    asset.isDrity = true;
}

void to_json(nlohmann::json& json, const IntegerVariable& asset) {
    // A braced list of pairs that begin with a string becomes a JSON object, here {"value": n},
    // not an array.
    json = {{"value", asset.value}};
}

void from_json(const nlohmann::json& json, IntegerVariable& asset) {
    asset.value = IntField(json, "IntegerVariable", "value");
}

void to_json(nlohmann::json& json, const IntegerList& asset) {
    json = {{"list", asset.list}};
}

void from_json(const nlohmann::json& json, IntegerList& asset) {
    const nlohmann::json& items = Field(json, "IntegerList", "list");
    if (!items.is_array()) throw FormatError("IntegerList.list: expected a list");
    std::vector<int32_t> list;
    list.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        // The index goes into the error, so a bad third item is reported as "IntegerList.list[2]".
        list.push_back(ReadInt32(items[i], "IntegerList.list[" + std::to_string(i) + "]"));
    }
    asset.list = std::move(list);
}

void to_json(nlohmann::json& json, const Timer& asset) {
    json = {{"currentTime", asset.currentTime}};
}

void from_json(const nlohmann::json& json, Timer& asset) {
    asset.currentTime = IntField(json, "Timer", "currentTime");
}

void to_json(nlohmann::json& json, const GenTimer& record) {
    json = {{"activatedStage", record.activatedStage},
            {"lastGen", record.lastGen},
            {"nextGen", record.nextGen},
            {"genGap", record.genGap}};
}

// Fills a fresh record and copies it at the end; a missing genGap therefore cannot leave the new
// lastGen beside the old gap.
void from_json(const nlohmann::json& json, GenTimer& record) {
    GenTimer read;
    read.activatedStage = IntField(json, "GenTimer", "activatedStage");
    read.lastGen = IntField(json, "GenTimer", "lastGen");
    read.nextGen = IntField(json, "GenTimer", "nextGen");
    read.genGap = IntField(json, "GenTimer", "genGap");
    record = read;
}

}  // namespace pixling
