#pragma once
// The relic identifier. Its clock text is shared by every countdown of the game (boost time,
// skill cooldowns, identification time, ad cooldowns).

#include <cstdint>
#include <string>

namespace pixling {

class RelicIdentifier {
public:
    // Minutes and seconds of a number of seconds: minutes keep at least two digits and are not
    // folded into hours (65 gives "01:05", 7260 gives "121:00"). A countdown that has run past
    // its end shows "00:00" rather than negative digits.
    static std::string ClockString(int64_t time) {
        if (time < 0) time = 0;
        const int64_t minutes = time / 60;
        const int64_t seconds = time % 60;
        std::string text = time < 600 ? "0" : "";
        text += std::to_string(minutes);
        text += ':';
        if (seconds < 10) text += '0';
        text += std::to_string(seconds);
        return text;
    }
};

}  // namespace pixling
