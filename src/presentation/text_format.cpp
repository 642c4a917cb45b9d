/*
 * Builds display text from numbered templates and from times. PlayerDateTime passes the parts of a
 * date through FormatText into a translated template, so each language picks its own order; the
 * other two use fixed layouts.
 */
#include "presentation/text_format.h"

#include <cstdio>
#include <ctime>
#include <vector>

#include "presentation/text_manager.h"

namespace pixling {

std::string FormatText(std::string_view text, std::initializer_list<std::string_view> values) {
    const std::vector<std::string_view> given(values);
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            size_t close = text.find('}', i + 1);
            std::string_view inside = close == std::string_view::npos
                                          ? std::string_view()
                                          : text.substr(i + 1, close - i - 1);
            // Three digits at most keep stoul in range. Anything else copies just the brace and
            // resumes one character later: "{{0}" with the value "x" gives "{x".
            bool digits = !inside.empty() && inside.size() <= 3 &&
                          inside.find_first_not_of("0123456789") == std::string_view::npos;
            if (digits) {
                size_t index = std::stoul(std::string(inside));
                if (index < given.size()) {
                    out += given[index];
                    i = close + 1;
                    continue;
                }
            }
        }
        out += text[i];
        ++i;
    }
    return out;
}

std::string LocalDateTime(int64_t unixSeconds, bool withSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, withSeconds ? "%Y-%m-%d %H:%M:%S" : "%Y-%m-%d %H:%M", &local);
    return text;
}

std::string PlayerDateTime(int64_t unixSeconds, int64_t localOffsetSeconds) {
    // The offset is added first and the sum read as UTC, so the machine's time zone plays no part.
    const time_t local = static_cast<time_t>(unixSeconds + localOffsetSeconds);
    std::tm t{};
    if (!gmtime_r(&local, &t)) return TextManager::Translate("CloudSavedUnknown");
    char minute[3];
    std::snprintf(minute, sizeof minute, "%02d", t.tm_min);
    const int hour12 = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
    // Translated templates depend on this order: {0} year, {1} month, {2} day, {3} 24-hour, {4}
    // padded minute, {5} 12-hour, {6} AM or PM.
    return FormatText(
        TextManager::Translate("CloudDateTime"),
        {std::to_string(t.tm_year + 1900), std::to_string(t.tm_mon + 1), std::to_string(t.tm_mday),
         std::to_string(t.tm_hour), minute, std::to_string(hour12),
         TextManager::Translate(t.tm_hour < 12 ? "TimeAm" : "TimePm")});
}

std::string ClockString(int64_t time) {
    if (time < 0) time = 0;
    const int64_t minutes = time / 60;
    const int64_t seconds = time % 60;
    // Below 600 the minutes have one digit: 599 gives "09:59", 600 gives "10:00".
    std::string text = time < 600 ? "0" : "";
    text += std::to_string(minutes);
    text += ':';
    if (seconds < 10) text += '0';
    text += std::to_string(seconds);
    return text;
}

}  // namespace pixling
