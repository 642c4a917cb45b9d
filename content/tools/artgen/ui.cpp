/*
 * Generates the interface pictures and registers them under "UI/" names. Box, Bar and Dot set
 * pixels in an Image directly by testing coordinates, while Symbol, AimArrow, Hand and AdGift
 * paint material ids on a Canvas, each with a small table of its own, and let Render colour them.
 * WriteUi calls the helpers and adds the border or pivot that some pictures need, so a change of
 * size or radius in a helper call can require a matching change beside it.
 */
#include "ui.h"

#include <cmath>
#include <string>

#include "canvas.h"
#include "glyphs.h"

namespace artgen {

namespace {

// A rounded box: dark outline, a face colour with a lit top row and a
// shaded bottom rim, the usual look of a pressable pixel button.
Image Box(int w, int h, Color face, int radius = 2, bool rim = true) {
    Image img(w, h);
    Color outline = OutlineOf(face);
    Ramp r = MakeRamp(face);
    // Tells whether a pixel lies in the box shrunk by inset. Corners are tested as quarter
    // circles, and dx and dy are zero along the straight edges. With radius 3 and inset 0, row 0
    // starts at x 3, where 0 + 9 is within 9, since x 2 gives 1 + 9. The radius shrinks with the
    // inset, which keeps the outline following the corner.
    auto inside = [&](int x, int y, int inset) {
        int rr = std::max(0, radius - inset);
        int x0 = inset, y0 = inset, x1 = w - 1 - inset, y1 = h - 1 - inset;
        if (x < x0 || x > x1 || y < y0 || y > y1) return false;
        int dx = x < x0 + rr ? x0 + rr - x : (x > x1 - rr ? x - (x1 - rr) : 0);
        int dy = y < y0 + rr ? y0 + rr - y : (y > y1 - rr ? y - (y1 - rr) : 0);
        return dx * dx + dy * dy <= rr * rr;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!inside(x, y, 0)) continue;
            // A pixel in the full shape but not in the one shrunk by a pixel is outline. That
            // takes the first and last rows, so the rim below shades two rows and the highlight
            // lights rows 1 and 2. The rim is tested first and wins in a very low box.
            if (!inside(x, y, 1)) {
                img.Set(x, y, outline);
            } else if (rim && y >= h - 3) {
                img.Set(x, y, r.shade);
            } else if (y <= 2) {
                img.Set(x, y, r.light);
            } else {
                img.Set(x, y, face);
            }
        }
    return img;
}

Image RankFrame(Color rank) {
    Image img = Box(36, 36, Mix(rank, Hex(0x1c1226), 0.55f), 3, false);
    Image inner = Box(30, 30, Hex(0x2a2340), 2, false);
    // A bright double border in the rank's colour.
    for (int y = 1; y < 35; ++y)
        for (int x = 1; x < 35; ++x)
            if ((x <= 2 || x >= 33 || y <= 2 || y >= 33) && img.At(x, y).a) img.Set(x, y, rank);
    // The inner box covers 3 to 32 and leaves the two-pixel ring of rank colour visible. The
    // corner studs come after it because they lie on its rounded corners and would be overwritten.
    img.Blit(inner, 3, 3);
    img.Set(4, 4, Mix(rank, kWhite, 0.6f));
    img.Set(31, 4, Mix(rank, kWhite, 0.6f));
    img.Set(4, 31, Mix(rank, kWhite, 0.6f));
    img.Set(31, 31, Mix(rank, kWhite, 0.6f));
    return img;
}

Image Bar(int w, int h, Color c) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            img.Set(x, y, edge ? OutlineOf(c) : (y == 1 ? Mix(c, kWhite, 0.35f) : c));
        }
    return img;
}

Image Dot(int size, Color c) {
    Image img(size, size);
    float r = float(size) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distances run from pixel centres, hence the half. At size 6 the radius is 3: the
            // corner pixel is 3.54 away and stays empty, (0, 2) at 2.55 becomes outline and (1, 2)
            // at 1.58 takes the fill.
            float dx = float(x) + 0.5f - r, dy = float(y) + 0.5f - r;
            float d = std::sqrt(dx * dx + dy * dy);
            if (d <= r - 0.9f)
                img.Set(x, y, c);
            else if (d <= r)
                img.Set(x, y, OutlineOf(c));
        }
    return img;
}

Image Symbol(int kind) {
    MaterialTable m{};
    m[1] = {MakeRamp(Hex(0xec4a5c))};
    m[2] = {MakeRamp(kWhite), false};
    m[3] = {MakeRamp(Hex(0xc8d2e0))};
    m[4] = {MakeRamp(Hex(0xffc53a))};
    Canvas c(16, 16);
    switch (kind) {
        case 0:  // exclamation badge
            c.Ellipse(8, 8, 7, 7, 1);
            DrawGlyphs(c, "!", 7, 5, 2);
            break;
        case 1:  // claim badge
            c.Ellipse(8, 8, 7, 7, 4);
            c.Pixel(5, 4, 2);
            break;
        case 2:  // close
            c.Ellipse(8, 8, 7, 7, 1);
            c.Line({5, 5}, {10.5f, 10.5f}, 1.0f, 2);
            c.Line({10.5f, 5}, {5, 10.5f}, 1.0f, 2);
            break;
        case 3:  // ad: a screen with a play mark
            c.Rect(1, 3, 15, 13, 3);
            c.Triangle({6, 5}, {11, 8}, {6, 11}, 1);
            break;
        default:  // lock
            c.Ellipse(8, 6, 4, 4, 3);
            // The hole in the shackle is cut with id 0, which has no ramp, before the body is
            // drawn; in the other order it would bite into the body's top edge.
            c.Ellipse(8, 6, 2, 2, 0);
            c.Rect(3, 7, 13, 15, 4);
            c.Pixel(7, 10, 0);
            c.Pixel(8, 10, 0);
            c.Pixel(7, 11, 0);
            c.Pixel(8, 11, 0);
            break;
    }
    return c.Render(m, kInk);
}

Image AimArrow() {
    MaterialTable m{};
    m[1] = {MakeRamp(kWhite)};
    Canvas c(12, 12);
    c.Triangle({6, 0.5f}, {0.5f, 11}, {11.5f, 11}, 1);
    // Painting with id 0 notches the tail of the arrow.
    c.Triangle({6, 7}, {3, 11.5f}, {9, 11.5f}, 0);
    return c.Render(m, Hex(0x2a2340));
}

// A pointing hand for the tutorial overlays.
Image Hand() {
    MaterialTable m{};
    m[1] = {MakeRamp(Hex(0xffe0c4))};
    m[2] = {MakeRamp(Hex(0x4a8cf0))};
    Canvas c(24, 24);
    c.Rect(8, 1, 12, 12, 1);  // index finger
    c.Ellipse(10, 1.8f, 2, 1.5f, 1);
    c.Rect(6, 9, 19, 19, 1);  // palm and folded fingers
    c.Ellipse(12.5f, 19, 6.5f, 3, 1);
    c.Ellipse(4.5f, 12.5f, 2.0f, 3.5f, 1);  // thumb
    c.Rect(7, 20, 18, 24, 2);               // sleeve
    // Under this clip the gaps between the folded fingers can replace skin only, and other ids are
    // left alone.
    c.ClipTo(1);
    for (int x : {12, 15}) c.Rect(float(x), 11, float(x) + 1, 14, 0);
    c.ClipTo(-1);
    return c.Render(m, kInk);
}

// The falling advertisement gift: a present under a balloon.
Image AdGift() {
    MaterialTable m{};
    m[1] = {MakeRamp(Hex(0xec4a5c))};
    m[2] = {MakeRamp(Hex(0xffd23f))};
    m[3] = {MakeRamp(Hex(0xf4f4f8)), false};
    m[4] = {MakeRamp(Hex(0x5ee0ff))};
    Canvas c(20, 28);
    c.Ellipse(10, 6, 5.5f, 6, 4);
    c.Pixel(8, 3, 3);
    c.Line({10, 12}, {10, 16}, 1.0f, 3);
    c.Rect(4, 16, 16, 27, 1);
    c.Rect(9, 16, 11, 27, 2);
    c.Rect(4, 20, 16, 22, 2);
    return c.Render(m, kInk);
}

}  // namespace

void WriteUi(Assets& assets) {
    // Frames by the sprite index the buttons switch between: 0 ready, 1 off, 2 selected.
    assets.SlicedSheet("UI/button",
                       {{"0", Box(24, 16, Hex(0xffb23a), 3)},
                        {"1", Box(24, 16, Hex(0x8a8a9e), 3)},
                        {"2", Box(24, 16, Hex(0x5fcf6a), 3)}},
                       Border{6, 5, 6, 6});
    // The borders are wider than the corner radius, so nine-slice stretching keeps the corners in
    // shape; a larger radius needs larger borders.
    assets.Sliced("UI/buttonBlue", Box(24, 16, Hex(0x4a8cf0), 3), Border{6, 5, 6, 6});
    assets.Sliced("UI/buttonRed", Box(24, 16, Hex(0xec4a5c), 3), Border{6, 5, 6, 6});
    assets.Sliced("UI/panel", Box(32, 32, Hex(0xf6ead2), 4, false), Border{8, 8, 8, 8});
    assets.Sliced("UI/panelDark", Box(32, 32, Hex(0x3a3058), 4, false), Border{8, 8, 8, 8});
    assets.Sliced("UI/cell", Box(32, 24, Hex(0xfff8ea), 3), Border{6, 6, 6, 6});
    assets.Sliced("UI/slot", Box(32, 32, Hex(0x2a2340), 3, false), Border{6, 6, 6, 6});
    const Color ranks[4] = {Hex(0x9ad07a), Hex(0x4aa8ff), Hex(0xb06aff), Hex(0xffc53a)};
    for (int r = 0; r < 4; ++r)
        assets.Sliced("UI/relicFrame" + std::to_string(r), RankFrame(ranks[r]), Border{8, 8, 8, 8});
    assets.Sliced("UI/barBack", Bar(16, 6, Hex(0x2a2340)), Border{2, 2, 2, 2});
    // Fills are pivoted on their left edge so a shorter bar keeps its start.
    assets.Sliced("UI/barFill", Bar(16, 6, kWhite), Border{2, 2, 2, 2}, 0.0f);
    assets.Sliced("UI/hpBar", Bar(16, 4, Hex(0xec4a5c)), Border{1, 1, 1, 1}, 0.0f);
    assets.Sliced("UI/timeBar", Bar(16, 4, Hex(0xffd23f)), Border{1, 1, 1, 1}, 0.0f);
    // The charge bar is revealed through its mask, whose x scale runs 0 to 5.
    assets.Sheet("UI/chargeBar", {{"0", Bar(40, 6, Hex(0x5fe08a))}}, 16, 0.0f, 0.5f);
    // Scaled by 5, the 8-pixel mask is 40 pixels wide, exactly the charge bar. Both use the same
    // pivot, so the mask grows from the bar's left edge.
    assets.Sheet("UI/chargeMask", {{"0", Image(8, 6, kWhite)}}, 16, 0.0f, 0.5f);
    assets.Picture("UI/aimDot", Dot(6, kWhite));
    assets.Picture("UI/aimArrow", AimArrow());
    assets.Picture("UI/sliderKnob", Dot(12, Hex(0xffb23a)));
    assets.Picture("UI/exclamation", Symbol(0));
    assets.Picture("UI/claimBadge", Symbol(1));
    assets.Picture("UI/close", Symbol(2));
    assets.Picture("UI/adIcon", Symbol(3));
    assets.Picture("UI/lock", Symbol(4));
    assets.Picture("UI/hand", Hand());
    assets.Picture("UI/adGift", AdGift());
}

}  // namespace artgen
