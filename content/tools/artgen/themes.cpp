/*
 * Holds the theme colour table, built on the first call and returned by const reference. The
 * entries are positional, in the field order of Theme: the first row of each ends with eye, and
 * the second holds tint, skyTop, skyBottom and ground.
 */
#include "themes.h"

namespace artgen {

const std::array<Theme, kLines>& Themes() {
    // A function-local static is initialised once, even with several threads, and the reference
    // stays valid until static destruction at exit. Too many entries would not compile; too few
    // would leave themes with empty names at the end.
    static const std::array<Theme, kLines> themes = {{
        {"sprout", Hex(0x7fd65a), Hex(0xeaf7b4), Hex(0x3d9e46), Hex(0xff8fb6), Hex(0x1f1a2e),
         Hex(0x8ee36a), Hex(0x9fe0d0), Hex(0x4f9e6e), Hex(0x2f6b48)},
        {"ember", Hex(0xff7b3a), Hex(0xffd79a), Hex(0xffd23f), Hex(0xe8383d), Hex(0x2a1414),
         Hex(0xff8a3d), Hex(0x5a1e2e), Hex(0xc2473a), Hex(0x3a1620)},
        {"aqua", Hex(0x4ca9ff), Hex(0xc4ecff), Hex(0x2a66d1), Hex(0x7ff3e6), Hex(0x14203a),
         Hex(0x4cc3ff), Hex(0x1b3f7a), Hex(0x2f8fc4), Hex(0x123060)},
        {"volt", Hex(0xffd83a), Hex(0xfff6c6), Hex(0x3b3553), Hex(0x5fd9ff), Hex(0x231e33),
         Hex(0xfff04a), Hex(0x2c2a55), Hex(0x5a4f8c), Hex(0x1e1b3a)},
        {"ghost", Hex(0xb48cff), Hex(0xece0ff), Hex(0x6e4cc8), Hex(0x78fff0), Hex(0x21163d),
         Hex(0xc490ff), Hex(0x1c1236), Hex(0x4b2f78), Hex(0x140c26)},
        {"rock", Hex(0xbf925c), Hex(0xead3a6), Hex(0x7d736c), Hex(0x62d9a3), Hex(0x2a1c14),
         Hex(0xe0a860), Hex(0xe9b47a), Hex(0xb9764a), Hex(0x6a4030)},
        {"frost", Hex(0xa6e9ff), Hex(0xffffff), Hex(0x4aa6e0), Hex(0xff6d8e), Hex(0x1a2440),
         Hex(0xb8f4ff), Hex(0xd6f4ff), Hex(0x8cc4e8), Hex(0x5a86b8)},
        {"bloom", Hex(0xffa8d4), Hex(0xfff0f7), Hex(0xff5fa8), Hex(0xbff0ff), Hex(0x2e1830),
         Hex(0xff9ad2), Hex(0xffd6ec), Hex(0xa8e08a), Hex(0x5fa860)},
        {"mecha", Hex(0xaab6c6), Hex(0xe8eef4), Hex(0x566782), Hex(0xff4d6a), Hex(0x141c2a),
         Hex(0xd0dcea), Hex(0x3a4658), Hex(0x6a7a90), Hex(0x262e3c)},
        {"cosmo", Hex(0x4246a0), Hex(0x8a90e8), Hex(0xffd45a), Hex(0xff80e0), Hex(0xfff2a0),
         Hex(0xffd45a), Hex(0x0c0a24), Hex(0x2a1c5a), Hex(0x060414)},
    }};
    return themes;
}

}  // namespace artgen
