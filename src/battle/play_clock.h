#pragma once
// Minutes and seconds of a play time, as the game shows and reports it: "01:05" for 65 s,
// "121:00" for 7260 s. Minutes keep at least two digits and are never folded into hours.

#include <cstdint>
#include <string>

namespace pixling {

inline std::string ClockString(int64_t time) {
    std::string text = time < 600 ? "0" : "";
    text += std::to_string(time / 60) + ":";
    if (time % 60 < 10) text += "0";
    return text + std::to_string(time % 60);
}

}  // namespace pixling
