/*
 * Splits marked-up text into runs that each have one style. ParseRichText walks the string once
 * and gathers plain characters in a pending buffer. When ApplyTag accepts a tag, the buffer is
 * flushed with the styles in force before it, and the changed stacks apply to what follows. Append
 * joins a run to the previous one when their styles match, so a tag that changes nothing leaves no
 * seam. ParseColor reads the colour tag's value and is also open to other callers.
 */
#include "platform/ui/rich_text.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

struct Size {
    // Empty until an absolute size tag is open; TextRun::SizeFor then falls back to the label's
    // size.
    std::optional<float> pixels;
    float factor = 1;
};

// One stack per kind of tag, so "</color>" ends the latest colour whatever opened since.
struct Styles {
    // Each stack starts with an entry for "no tag", which ApplyTag does not pop, so back() is
    // valid at any time.
    std::vector<std::optional<Color>> colors{std::nullopt};
    std::vector<Size> sizes{Size{}};
    std::vector<std::string> fonts{""};
};

// Strips one pair of matching quotes; a lone or mismatched quote stays part of the value.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<float> ParseNumber(std::string_view v) {
    float f = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
    // "inf" and "nan" parse as numbers but are no size.
    if (ec != std::errc() || end != v.data() + v.size() || !(f >= 0) || !std::isfinite(f)) {
        return std::nullopt;
    }
    return f;
}

// Applies one tag; false when it is not a tag we know (it is then shown as text).
bool ApplyTag(std::string_view tag, Styles& st) {
    auto pop = [](auto& stack) {
        if (stack.size() > 1) stack.pop_back();  // an unmatched closing tag does nothing
        return true;
    };
    if (tag == "/color") return pop(st.colors);
    if (tag == "/size") return pop(st.sizes);
    if (tag == "/font") return pop(st.fonts);
    size_t eq = tag.find('=');
    if (eq == std::string_view::npos) return false;
    std::string_view name = tag.substr(0, eq);
    std::string_view value = Unquote(tag.substr(eq + 1));
    if (name == "color") {
        std::optional<Color> c = ParseColor(value);
        if (!c) return false;
        st.colors.push_back(c);
    } else if (name == "size") {
        // Starts from the size in force so that percentages nest: two "<size=50%>" inside
        // "<size=40>" keep 40 pixels and reach a factor of 0.25, which gives 10.
        Size next = st.sizes.back();
        if (!value.empty() && value.back() == '%') {
            std::optional<float> pct = ParseNumber(value.substr(0, value.size() - 1));
            // Failures return before anything is pushed, because the caller goes on with the same
            // stacks and shows the tag as text.
            if (!pct) return false;
            next.factor *= *pct / 100;
        } else {
            std::string_view digits = value;
            if (digits.ends_with("px")) digits.remove_suffix(2);
            std::optional<float> px = ParseNumber(digits);
            if (!px) return false;
            // The factor goes back to 1, so percentages opened outside an absolute size do not
            // scale it.
            next = {*px, 1};
        }
        st.sizes.push_back(next);
    } else if (name == "font") {
        if (value.empty()) return false;
        st.fonts.emplace_back(value);
    } else {
        return false;
    }
    return true;
}

void Append(std::vector<TextRun>& runs, const Styles& s, std::string_view text) {
    if (text.empty()) return;
    TextRun run{std::string(text), s.colors.back(), s.sizes.back().pixels, s.sizes.back().factor,
                s.fonts.back()};
    if (!runs.empty() && runs.back().SameStyle(run)) {
        runs.back().text += run.text;
    } else {
        runs.push_back(std::move(run));
    }
}

}  // namespace

std::optional<Color> ParseColor(std::string_view v) {
    struct Named {
        const char* name;
        Color color;
    };
    static const Named named[] = {
        {"white", {1, 1, 1, 1}},     {"black", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},       {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},      {"yellow", {1, 1, 0, 1}},
        {"orange", {1, 0.5f, 0, 1}}, {"purple", {0.63f, 0.13f, 0.94f, 1}}};
    for (const Named& n : named) {
        // Names match only in this lower-case spelling, while hex digits may be in either case.
        if (v == n.name) return n.color;
    }
    if (v.empty() || v.front() != '#') return std::nullopt;
    v.remove_prefix(1);
    std::vector<int> digits;
    for (char c : v) {
        int h = Hex(c);
        if (h < 0) return std::nullopt;
        digits.push_back(h);
    }
    auto channel = [&](int i, bool doubled) {
        // A short digit stands for itself twice: 8 gives 8 * 17 = 136, the same as "88" with 8 *
        // 16 + 8.
        int byte = doubled ? digits[i] * 17 : digits[2 * i] * 16 + digits[2 * i + 1];
        return float(byte) / 255.0f;
    };
    switch (digits.size()) {
        case 3:
        case 4:
            return Color{channel(0, true), channel(1, true), channel(2, true),
                         digits.size() == 4 ? channel(3, true) : 1.0f};
        case 6:
        case 8:
            return Color{channel(0, false), channel(1, false), channel(2, false),
                         digits.size() == 8 ? channel(3, false) : 1.0f};
        default:
            return std::nullopt;
    }
}

std::vector<TextRun> ParseRichText(std::string_view text) {
    std::vector<TextRun> runs;
    Styles styles;
    std::string pending;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            pending.push_back('\n');
            ++i;
            continue;
        }
        if (c == '<') {
            size_t close = text.find('>', i + 1);
            // Another '<' before the next '>' means this one opens no tag: in "a < b <size=40>"
            // the first stays text and the second is tried.
            size_t nextOpen = text.find('<', i + 1);
            if (close != std::string_view::npos &&
                (nextOpen == std::string_view::npos || close < nextOpen)) {
                // ApplyTag changes the stacks in place, but the pending text was read under the
                // old ones.
                Styles before = styles;
                if (ApplyTag(text.substr(i + 1, close - i - 1), styles)) {
                    Append(runs, before, pending);
                    pending.clear();
                    i = close;
                    continue;
                }
            }
        }
        // Of a rejected tag only the '<' is added here; the loop then reads the rest as ordinary
        // characters.
        pending.push_back(c);
    }
    // A tag left open holds to the end of the text.
    Append(runs, styles, pending);
    return runs;
}

}  // namespace engine
