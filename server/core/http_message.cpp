/*
 * Looks up fields of the request, fills the answer and parses a request target. SplitTarget cuts
 * the target at its first question mark and runs DecodePercent over each key and value after it;
 * one broken escape rejects the whole target.
 */
#include "server/core/http_message.h"

#include <strings.h>

namespace backend {

std::string HttpRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (key.size() == name.size() && ::strncasecmp(key.data(), name.data(), key.size()) == 0)
            return value;
    }
    return {};
}

// A parameter that is absent and one sent empty both give an empty string; HasParam tells them
// apart.
std::string HttpRequest::Param(const std::string& name) const {
    const auto it = query.find(name);
    return it == query.end() ? std::string() : it->second;
}

void HttpResponse::SetHeader(std::string name, std::string value) {
    headers.emplace_back(std::move(name), std::move(value));
}

void HttpResponse::SetContent(std::string text, std::string type) {
    body = std::move(text);
    contentType = std::move(type);
}

namespace {
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool DecodePercent(std::string_view text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%') {
            // Both digits must lie inside the text: "%4A" gives 4 * 16 + 10 = 74, the letter J,
            // while a text ending in "%4" is rejected.
            if (i + 2 >= text.size()) return false;
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) return false;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return true;
}

bool SplitTarget(std::string_view target, std::string& path,
                 std::map<std::string, std::string>& query) {
    const size_t mark = target.find('?');
    // The path keeps its escapes as sent; only the query is decoded.
    path = std::string(target.substr(0, mark));
    if (path.empty() || path.front() != '/') return false;
    if (mark == std::string_view::npos) return true;
    std::string_view rest = target.substr(mark + 1);
    while (!rest.empty()) {
        const size_t amp = rest.find('&');
        const std::string_view pair = rest.substr(0, amp);
        const size_t eq = pair.find('=');
        std::string key, value;
        if (!DecodePercent(pair.substr(0, eq), key)) return false;
        if (eq != std::string_view::npos && !DecodePercent(pair.substr(eq + 1), value))
            return false;
        // emplace keeps the first value of a repeated key, so "a=1&a=2" gives 1. An empty key, as
        // between the signs of "&&", is skipped.
        if (!key.empty()) query.emplace(std::move(key), std::move(value));
        if (amp == std::string_view::npos) break;
        rest = rest.substr(amp + 1);
    }
    return true;
}

}  // namespace backend
