/*
 * Checks which strings are accepted as content paths and which row of a text sheet answers when a
 * key occurs more than once.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "numbers/sheet_loader.h"
#include "presentation/content_path.h"
#include "presentation/general_sheet.h"

namespace pixling {
namespace {

TEST(ContentPath, OnlyPathsBelowTheAssets) {
    for (const char* good : {"Icon/diamond", "Character/char3-1", "Audio/BGM/10", "a"}) {
        EXPECT_TRUE(IsContentPath(good)) << good;
    }
    // Rejected forms are empty, absolute, with a "." or ".." segment, with an empty segment from a
    // double or trailing slash, or containing a backslash or '#'.
    for (const char* bad : {"", "/etc/passwd", "../secret", "Icon/../../x", "Icon/./x", "Icon//x",
                            "Icon/", "Icon\\x", "Icon/x#0", ".."}) {
        EXPECT_FALSE(IsContentPath(bad)) << bad;
    }
}

TEST(General, TheFirstRowOfAKeyWins) {
    nlohmann::json rows = {{{"key", "Hunt"}, {"eng", "Hunt"}, {"kor", "k"}, {"jap", "j"}},
                           {{"key", "Hunt"}, {"eng", "later"}, {"kor", "k"}, {"jap", "j"}},
                           {{"key", "hunt"}, {"eng", "lower"}, {"kor", "k"}, {"jap", "j"}}};
    auto texts = ParseSheet<General>({{"SheetName", "General"}, {"rows", rows}}, "General");
    // Asserted rather than expected, because the next line dereferences the result.
    ASSERT_NE(texts->Find("Hunt"), nullptr);
    EXPECT_EQ(texts->Find("Hunt")->Eng(), "Hunt");
    EXPECT_EQ(texts->Find("hunt")->Eng(), "lower");  // keys match case-sensitively
    EXPECT_EQ(texts->Find("HUNT"), nullptr);
}

}  // namespace
}  // namespace pixling
