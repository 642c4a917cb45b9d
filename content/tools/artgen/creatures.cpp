#include "creatures.h"

#include <algorithm>
#include <cmath>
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

// The body box of a form in world units (16 pixels each): the resting body
// with its outline and feet, leaving out crests, ears, wings and tails so
// that ornaments do not collide. Offset of the box centre from the pivot
// (y up) and size.
struct Box {
    float x, y, w, h;
};
Box BodyBox(int line, int stage) {
    Pose p = MakePose(line, stage, Motion::kRest);
    float left = std::floor(p.cx - p.rx) - 1, right = std::ceil(p.cx + p.rx) + 1;
    float top = std::floor(p.Top()) - 1;
    float bottom =
        std::ceil(line == 4 ? p.Bottom() + 1.5f : std::max(p.Bottom(), stage ? kGround : 0.0f)) + 1;
    float cx = (left + right) / 2, cy = (top + bottom) / 2;
    return Box{(cx - kMid) / 16, (kMid - cy) / 16, (right - left) / 16, (bottom - top) / 16};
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

            Box b = BodyBox(line, stage);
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
