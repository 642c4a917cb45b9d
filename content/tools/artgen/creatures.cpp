#include "creatures.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "creature_parts.h"

namespace artgen {

using namespace creature;

namespace {

Image DrawForm(int line, int stage, Motion motion) {
    const Theme& theme = Themes()[size_t(line)];
    Pose p = MakePose(line, stage, motion);
    Canvas c(kSize, kSize);
    PartsOf(line).back(c, p);
    if (line == 4) {
        GhostBody(c, p);
    } else {
        Feet(c, p);
        Body(c, p);
        Arms(c, p);  // in front of the body so they read as arms
    }
    Belly(c, p);
    PartsOf(line).front(c, p);
    bool visor = line == 8 && stage >= 2;
    Face(c, p, visor ? kEyeGlow : kPupil);
    return c.Render(Materials(theme), OutlineOf(theme.body));
}

std::string SheetPath(int line, int stage) {
    return "Character/char" + std::to_string(line + 1) + "-" + std::to_string(stage + 1);
}

// The body box of a form in world units (16 pixels each), measured on its
// resting frame: offset of the box centre from the pivot (y up) and size.
struct Box {
    float x, y, w, h;
};
Box MeasureBox(const Image& img) {
    int x0 = img.Width(), y0 = img.Height(), x1 = -1, y1 = -1;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x)
            if (img.At(x, y).a > 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    float cx = (float(x0) + float(x1) + 1) / 2, cy = (float(y0) + float(y1) + 1) / 2;
    return Box{(cx - kMid) / 16, (kMid - cy) / 16, float(x1 - x0 + 1) / 16,
               float(y1 - y0 + 1) / 16};
}

}  // namespace

Image CreatureStill(int line, int stage) {
    return DrawForm(line, stage, Motion::kRest);
}

void WriteCreatures(Assets& assets) {
    std::ostringstream boxes;
    boxes << "{\"note\": \"body box of each form by visual id: offset x, offset y, size x, size y "
             "in world units\", \"pos\": [\n";
    for (int line = 0; line < kLines; ++line) {
        std::vector<Blend> blends;
        for (int stage = 0; stage < kStages; ++stage) {
            std::string path = SheetPath(line, stage);
            Image rest = DrawForm(line, stage, Motion::kRest);
            assets.Sheet(path, {{"0", rest},
                                {"1", DrawForm(line, stage, Motion::kSquash)},
                                {"2", DrawForm(line, stage, Motion::kRise)},
                                {"3", DrawForm(line, stage, Motion::kBlink)}});
            // One second per loop at 6 frames per second: bob, then a blink.
            std::vector<std::string> frames;
            for (const char* f : {"0", "1", "0", "2", "0", "3"}) frames.push_back(path + "#" + f);
            blends.push_back({double(stage) / 5.0, frames});

            Box b = MeasureBox(rest);
            char buf[96];
            std::snprintf(buf, sizeof buf, "  [%.6g, %.6g, %.6g, %.6g]", double(b.x), double(b.y),
                          double(b.w), double(b.h));
            boxes << buf << (line == kLines - 1 && stage == kStages - 1 ? "\n" : ",\n");
        }
        assets.AnimationSet("Character" + std::to_string(line), 6, blends);
    }
    boxes << "]}\n";
    assets.Text("Character/boxes.json", boxes.str());

    // The theme colour of each line, for the character record's palette.
    std::ostringstream palette;
    palette << "{\"pallette\": [";
    for (int line = 0; line < kLines; ++line) {
        Color c = Themes()[size_t(line)].tint;
        char buf[16];
        std::snprintf(buf, sizeof buf, "\"#%02x%02x%02x\"", c.r, c.g, c.b);
        palette << (line ? ", " : "") << buf;
    }
    palette << "]}\n";
    assets.Text("Character/palette.json", palette.str());
}

}  // namespace artgen
