/*
 * Places the matching pictures left to right in rows, then sizes one page to fit, paints the
 * checkerboard and copies the scaled pictures over it. Layout comes first because the page size is
 * known only after the last picture is placed.
 */
#include "contact_sheet.h"

#include <algorithm>

namespace artgen {

bool WriteContactSheet(const Assets& assets, const std::string& file, const std::string& prefix,
                       int scale) {
    constexpr int kPageWidth = 2400, kGap = 8;
    struct Placed {
        // Points into the list held by assets, which must stay unchanged until the blits are done.
        const Image* image;
        int x, y;
    };
    std::vector<Placed> placed;
    int x = kGap, y = kGap, rowHeight = 0, width = 0;
    std::string group;
    for (const Assets::Written& w : assets.Pictures()) {
        if (w.path.rfind(prefix, 0) != 0) continue;
        // The first path segment is the group; a path without a slash is its own group.
        std::string g = w.path.substr(0, w.path.find('/'));
        int iw = w.image.Width() * scale, ih = w.image.Height() * scale;
        bool newGroup = !group.empty() && g != group;
        if (x + iw + kGap > kPageWidth || newGroup) {
            x = kGap;
            y += rowHeight + kGap * (newGroup ? 4 : 1);
            rowHeight = 0;
        }
        group = g;
        placed.push_back({&w.image, x, y});
        x += iw + kGap;
        width = std::max(width, x);
        rowHeight = std::max(rowHeight, ih);
    }
    int height = y + rowHeight + kGap;
    // With no match, width is 0 and height 16, so the page becomes 1 by 16.
    Image page(std::max(width, 1), std::max(height, 1));
    for (int py = 0; py < page.Height(); ++py)
        for (int px = 0; px < page.Width(); ++px)
            page.Set(px, py, ((px / 8 + py / 8) % 2) ? Hex(0x5a5e6a) : Hex(0x666a76));
    for (const Placed& p : placed) page.Blit(p.image->Scaled(scale), p.x, p.y);
    return page.WritePng(file);
}

}  // namespace artgen
