#pragma once
// Shared holders of one value. Scene objects hold the same asset, so a change made through one
// holder is seen by all; the save store keeps them in the records written by to_json below.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "numbers/big_integer.h"

namespace pixling {

// Where a big-number asset mirrors its short text on screen; any label can plug in.
using TextSink = std::function<void(const std::string& text)>;

class BigIntegerVariable {
public:
    // When set, every assignment of Value also writes the short text into showText.
    bool toShow = false;
    // The on-screen mirror (empty: none). Whoever connects a label clears it before the label
    // goes away.
    TextSink showText;

    BigIntegerVariable() = default;
    explicit BigIntegerVariable(BigInteger initial, bool show = false)
        : toShow(show), value(std::move(initial)) {}

    const BigInteger& Value() const { return value; }
    void SetValue(BigInteger amount);

    // The short format of Value, cached until the next assignment.
    const std::string& SValue();
    // Stores the text, but the next read still gives the short format of Value: a written text
    // must never stand in for the amount (counters compare SValue to see a change).
    void SetSValue(std::string text) {
        sValue = std::move(text);
        isDrity = true;
    }
    bool IsDirty() const { return isDrity; }

private:
    friend void to_json(nlohmann::json& json, const BigIntegerVariable& asset);
    friend void from_json(const nlohmann::json& json, BigIntegerVariable& asset);

    std::string sValue;
    bool isDrity = true;
    BigInteger value;
};

class IntegerVariable {
public:
    int32_t value = 0;

    int32_t Value() const { return value; }
    void SetValue(int32_t v) { value = v; }
};

class IntegerList {
public:
    std::vector<int32_t> list;
};

// The shared clock: whole seconds, written every frame by the time flow.
class Timer {
public:
    int32_t currentTime = 0;

    int32_t CurrentTime() const { return currentTime; }
    void SetCurrentTime(int32_t seconds) { currentTime = seconds; }
};

// When the wave spawner next brings in one timed enemy kind.
struct GenTimer {
    int32_t activatedStage = 0;  // first wave at which the kind may appear
    int32_t lastGen = 0;         // clock second the schedule was last started
    int32_t nextGen = 0;         // clock second after which the next one is due
    int32_t genGap = 0;          // seconds between two generations

    bool operator==(const GenTimer&) const = default;
};

// Stored forms. The readers throw FormatError naming the field that is missing or of the wrong
// type, and change nothing then.
void to_json(nlohmann::json& json, const BigIntegerVariable& asset);
void from_json(const nlohmann::json& json, BigIntegerVariable& asset);
void to_json(nlohmann::json& json, const IntegerVariable& asset);
void from_json(const nlohmann::json& json, IntegerVariable& asset);
void to_json(nlohmann::json& json, const IntegerList& asset);
void from_json(const nlohmann::json& json, IntegerList& asset);
void to_json(nlohmann::json& json, const Timer& asset);
void from_json(const nlohmann::json& json, Timer& asset);
void to_json(nlohmann::json& json, const GenTimer& record);
void from_json(const nlohmann::json& json, GenTimer& record);

}  // namespace pixling
