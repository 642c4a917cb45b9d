// Label pictures on a windowed display (a fake one that keeps the textures' sizes).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/fonts.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_atlas.h"
#include "platform/video/display.h"
#include "platform/video/video_backend.h"

namespace engine {
namespace {

// Width and height in pixels of one whole texture; part updates are kept as Upload instead.
struct Size {
    int width, height;
};

// Pixels written into part of a texture (an atlas room).
struct Upload {
    Rect region;
    // Row by row from the top left of the region, region.w values to a row, with no padding
    // between rows.
    std::vector<uint32_t> pixels;
};

// Shows nothing and writes what it is asked to do into containers owned by the test. Only the list
// of sizes is required; a null pointer for one of the others turns that record off.
class WindowedVideo final : public VideoBackend {
public:
    explicit WindowedVideo(std::vector<Size>* made, int* live = nullptr,
                           std::vector<DrawQuad>* drawn = nullptr,
                           std::vector<Upload>* uploads = nullptr)
        : made_(made), live_(live), drawn_(drawn), uploads_(uploads) {}
    bool Windowed() const override { return true; }
    bool PresentsFrames() const override { return true; }
    TextureId CreateTexture(int width, int height, const uint32_t*) override {
        made_->push_back({width, height});
        if (live_) ++*live_;
        // Ids count up from 1 and are not reused after DestroyTexture, so equal ids in two quads
        // mean the same texture.
        return ++last_;
    }
    void UpdateTexture(TextureId, int width, int height, const uint32_t*) override {
        // A full update carries a size of its own, so it is recorded like a creation. That lets a
        // size check cover pictures that are replaced as well as new ones.
        made_->push_back({width, height});
    }
    void UpdateTextureRegion(TextureId, int x, int y, int width, int height,
                             const uint32_t* rgba) override {
        if (uploads_) {
            // The pixels are copied, so a test can still read them after the frame, when the
            // caller's buffer may be gone or reused.
            uploads_->push_back({{float(x), float(y), float(width), float(height)},
                                 {rgba, rgba + size_t(width) * size_t(height)}});
        }
    }
    void DestroyTexture(TextureId) override {
        if (live_) --*live_;
    }
    void BeginFrame(Color) override {}
    void SetClip(const Rect&) override {}
    void Draw(const DrawQuad& quad) override {
        if (drawn_) drawn_->push_back(quad);
    }
    bool EndFrame(const std::string&) override { return true; }
    void PollEvents(std::vector<InputEvent>&) override {}
    int LastFrameBatches() const override { return 0; }

private:
    std::vector<Size>* made_;
    int* live_;
    std::vector<DrawQuad>* drawn_;
    std::vector<Upload>* uploads_;
    TextureId last_ = 0;
};

class LabelPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip leaves SetUp here, and GoogleTest still runs TearDown afterwards, so TearDown
        // has to cope with a display that was not installed.
        if (!std::filesystem::exists(FontConfig::kNotoCjk))
            GTEST_SKIP() << "fonts-noto-cjk missing";
        Fonts::Configure(FontConfig{});
        // The backend keeps pointers to the fixture's members. TearDown shuts the display down
        // while those members still exist.
        Display::Install(std::make_unique<WindowedVideo>(&made, &liveTextures, &drawn, &uploads),
                         WindowOptions{});
        scene.Build([&] {
            canvas = scene.CreateObject("Canvas");
            canvas->AddComponent<RectTransform>();
            canvas->AddComponent<Canvas>();
            label = MakeUIObject(*canvas, "Label", {300, 60})->AddComponent<Label>();
        });
    }
    void TearDown() override { Display::Shutdown(); }

    std::vector<Size> made;
    std::vector<DrawQuad> drawn;
    std::vector<Upload> uploads;
    // Textures created minus textures destroyed, so it shows leaks that the list of sizes cannot.
    int liveTextures = 0;
    Object* canvas = nullptr;
    Content content{"/nonexistent"};
    FixedClock clock;
    // Members are built in the order they are declared, so content and clock must stay above the
    // scene that takes them.
    Scene scene{content, clock};
    Label* label = nullptr;
};

TEST_F(LabelPictureTest, AnOverlongLineGetsAPictureNoLargerThanTheLimit) {
    // With wrapping on, the line would be broken to fit the 300 wide label and would not reach the
    // limit.
    label->wordWrap = false;
    label->SetText("<size=300>" + std::string(30, 'W'));  // some 8000 pixels wide
    scene.Frame(1.0f / 60);
    ASSERT_FALSE(made.empty());
    for (const Size& s : made) {
        EXPECT_LE(s.width, Label::kMaxPicturePixels);
        EXPECT_LE(s.height, Label::kMaxPicturePixels);
    }
    // Equality shows that the picture is cut at the limit, not dropped or made much smaller.
    EXPECT_EQ(made.back().width, Label::kMaxPicturePixels);
}

// An outlined label draws its picture in black on eight sides, then the text itself on top.
TEST_F(LabelPictureTest, AnOutlineIsTheTextInBlackOnEightSidesUnderIt) {
    label->SetText("+12");
    label->color = {1, 1, 0, 1};
    scene.Frame(1.0f / 60);
    ASSERT_EQ(drawn.size(), 1u);
    // A copy, because drawn is cleared below and a reference into it would dangle.
    const DrawQuad plain = drawn[0];

    label->outlineWidth = 2;
    // Without this the plain quad of the first frame would be counted among the nine.
    drawn.clear();
    scene.Frame(1.0f / 60);
    ASSERT_EQ(drawn.size(), 9u);
    EXPECT_EQ(drawn.back().corners.p[0], plain.corners.p[0]);  // the text on top, in place
    EXPECT_EQ(drawn.back().color.a, 1);
    // The bound leaves out the last quad, which is the text itself.
    for (size_t i = 0; i + 1 < drawn.size(); ++i) {
        const DrawQuad& edge = drawn[i];
        // The edges reuse the label's own picture tinted black, so an outline costs quads but no
        // further texture.
        EXPECT_EQ(edge.texture, plain.texture);
        EXPECT_EQ(edge.color.r + edge.color.g + edge.color.b, 0) << i;
        EXPECT_FLOAT_EQ(edge.color.a, label->outlineAlpha) << i;
        const Vec2 shift = edge.corners.p[0] - plain.corners.p[0];
        // For a width of 2, a shift of (2, 0) passes with a maximum of 2 and a sum of 2, and so
        // does (2, 2) with a sum of 4. An edge left in place at (0, 0) fails the second check.
        EXPECT_LE(std::max(std::abs(shift.x), std::abs(shift.y)), 2.001f) << i;
        EXPECT_GT(std::abs(shift.x) + std::abs(shift.y), 1.99f) << i;
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(LabelPictureTest, ChangingTextsKeepTheirPicturesWithinTheAtlasBound) {
    // A hundred labels whose texts change size every frame, some of them replaced now and then,
    // as the counters and damage numbers of a long run do.
    std::vector<Label*> labels;
    scene.Build([&] {
        for (int i = 0; i < 100; ++i) {
            labels.push_back(MakeUIObject(*canvas, "L", {400, 120})->AddComponent<Label>());
        }
    });
    for (int frame = 0; frame < 300; ++frame) {
        for (size_t i = 0; i < labels.size(); ++i) {
            // Sizes run from 16 to 95. Label 2 in frame 1 gets 16 + (7 + 26) % 80 = 49. As 7 and
            // 80 share no factor, a label goes through 80 different sizes before one returns.
            int size = 16 + int((frame * 7 + i * 13) % 80);
            labels[i]->SetText("<size=" + std::to_string(size) + ">" +
                               std::to_string(frame * 1000003 + int(i)));
        }
        if (frame % 30 == 29) {
            scene.Destroy(&labels.back()->GetObject());
            scene.Build([&] {
                // The new label takes the place of the destroyed one, so the loop above does not
                // touch a dead pointer.
                labels.back() = MakeUIObject(*canvas, "L", {400, 120})->AddComponent<Label>();
            });
        }
        scene.Frame(1.0f / 60);
        TextAtlas& atlas = TextAtlas::Current();
        ASSERT_LE(atlas.PageCount(), TextAtlas::kMaxPages);
        // The hundred labels made here and the fixture's own.
        ASSERT_LE(atlas.LiveSlots(), 101);  // one room per label at most
        // The worst case is a full set of pages plus a separate texture for each label. A texture
        // that is not given back would push the count past this within the 300 frames.
        ASSERT_LE(liveTextures, int(TextAtlas::kMaxPages) + 101) << "frame " << frame;
    }
}

// A text that shrinks in its room writes the whole room, so nothing of the longer text stays
// beside it; what it draws from keeps a transparent gutter to the next room.
TEST_F(LabelPictureTest, AShorterTextClearsItsWholeRoomAndKeepsAGutter) {
    // Both texts stay on one line, so the second differs from the first in width and not in the
    // number of lines.
    label->wordWrap = false;
    label->SetText("캐릭터 도감 업적 교환소");
    scene.Frame(1.0f / 60);
    label->SetText("캐릭");
    drawn.clear();
    scene.Frame(1.0f / 60);
    ASSERT_GE(uploads.size(), 2u);
    // Uploads are not cleared between the frames, so the last two entries are the long text and
    // the short one. The check above keeps the index from wrapping below zero.
    const Upload& first = uploads[uploads.size() - 2];
    const Upload& last = uploads.back();
    EXPECT_EQ(last.region, first.region) << "the same room, written whole";
    ASSERT_FALSE(drawn.empty());
    const Rect source = drawn.back().source;
    EXPECT_EQ(source.x, last.region.x);
    EXPECT_EQ(source.y, last.region.y);
    // The quad samples a part of the room that starts at its corner and ends at least a gutter
    // before its right and bottom edges.
    EXPECT_GE(last.region.w - source.w, TextAtlas::kGutter);
    EXPECT_GE(last.region.h - source.h, TextAtlas::kGutter);
    const int width = int(last.region.w);
    for (size_t i = 0; i < last.pixels.size(); ++i) {
        // The index is row * width + col: in a room 100 wide, pixel 250 is column 50 of row 2.
        // Pixels outside the sampled part must be zero, which is fully transparent.
        const int col = int(i) % width, row = int(i) / width;
        if (col < int(source.w) && row < int(source.h)) continue;
        ASSERT_EQ(last.pixels[i], 0u) << "left over at " << col << "," << row;
    }
}

}  // namespace
}  // namespace engine
