// Sprites, pictures, masks and animation sets, drawn into a recording backend.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/video/animator.h"
#include "platform/video/camera.h"
#include "platform/video/display.h"
#include "platform/video/particle_array_renderer.h"
#include "platform/video/render_system.h"
#include "platform/video/sorting.h"
#include "platform/video/sprite_renderer.h"
#include "recording_video.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A content folder in the temporary directory, removed at the end.
class TempContent {
public:
    // The process id keeps test programs running at the same time out of each other's folder. A
    // folder left behind by a run that never reached the destructor is emptied first, so stale
    // pictures or sidecars cannot be found by a test.
    TempContent() {
        root_ = fs::temp_directory_path() / ("pixling_video_test_" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "assets");
    }
    ~TempContent() { fs::remove_all(root_); }
    const fs::path& Root() const { return root_; }

    // Takes the path as sprites name it, without "assets" or ".png", and makes the folders in
    // between. Every pixel is opaque, so the ink of such a picture is its whole rectangle and the
    // corner checks can use the full size.
    void Picture(const std::string& path, int w, int h) {
        fs::path file = root_ / "assets" / (path + ".png");
        fs::create_directories(file.parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 255));
        IMG_SavePNG(s, file.c_str());
        SDL_FreeSurface(s);
    }
    // A transparent picture with one opaque rectangle (x, y from the top left, in pixels).
    void PictureWithInk(const std::string& path, int w, int h, SDL_Rect ink) {
        fs::path file = root_ / "assets" / (path + ".png");
        fs::create_directories(file.parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
        // A rectangle of zero width leaves the picture wholly transparent, which is how a sprite
        // with no ink at all is made.
        if (ink.w > 0) SDL_FillRect(s, &ink, SDL_MapRGBA(s->format, 200, 100, 50, 255));
        IMG_SavePNG(s, file.c_str());
        SDL_FreeSurface(s);
    }
    // Unlike the picture helpers, this wants the file extension, so it can write sidecars and
    // controllers as well as a ".png" that is no picture. The stream is a temporary: it is closed
    // by the end of the statement, before any content lookup reads the file.
    void Text(const std::string& relative, const std::string& text) {
        fs::path file = root_ / "assets" / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

private:
    fs::path root_;
};

// Gives each test its own content folder, scene and recording display. A test writes its files,
// adds objects, runs scene.Frame and then reads the quads of that frame from drawn.
class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        Display::Install(std::make_unique<RecordingVideo>(&drawn), WindowOptions{});
        // Layers are named from back to front: what is in "Back" is drawn first and "Front" covers
        // the rest.
        SortingLayers::Define({"Back", "Default", "Front"});
        scene.Build([&] {
            Object* cam = scene.CreateObject("Main Camera");
            cam->SetTag(Camera::kMainTag);
            // The view is 2 x 10 units tall on 1280 pixels, hence 64 pixels a unit, and 720 / 64 /
            // 2 = 5.625 units reach to each side. The world's origin lands on pixel (360, 640),
            // the base of the expected corners below.
            cam->AddComponent<Camera>()->orthographicSize = 10;  // 64 pixels per unit
        });
    }
    // The recording backend writes through a pointer to drawn, so it is replaced while the
    // fixture's members still exist.
    void TearDown() override { Display::Shutdown(); }

    // The returned renderer belongs to its object in the scene and is good only until that object
    // is destroyed. Names need not be unique, and the picture may carry a "#frame" ending.
    SpriteRenderer* AddSprite(const std::string& name, const std::string& picture, Vec2 at = {}) {
        SpriteRenderer* r = nullptr;
        scene.Build([&] {
            Object* o = scene.CreateObject(name);
            o->GetTransform().SetPosition(at);
            r = o->AddComponent<SpriteRenderer>();
            r->SetSprite(picture);
        });
        return r;
    }
    // Asks the render system and not the backend, so sprites that were sorted but sent no quad are
    // listed too.
    std::vector<std::string> DrawOrder() {
        std::vector<std::string> names;
        for (Renderer* r : scene.GetSystem<RenderSystem>().DrawOrder()) {
            names.push_back(r->GetObject().Name());
        }
        return names;
    }

    // The order of these members matters: content needs the folder's path when it is built, and
    // scene refers to content and clock. Destruction runs in reverse, so the scene goes before
    // what it uses and the folder is removed after both.
    TempContent files;
    Content content{files.Root()};
    FixedClock clock;
    Scene scene{content, clock};
    // Emptied at each BeginFrame, so it holds the quads of the latest frame, not a running total.
    std::vector<RecordingVideo::Drawn> drawn;
};

TEST_F(SpriteTest, DrawOrderIsLayerThenOrderThenDepthThenArrival) {
    files.Picture("Icon/dot", 16, 16);
    auto* a = AddSprite("a", "Icon/dot");
    auto* b = AddSprite("b", "Icon/dot");
    auto* c = AddSprite("c", "Icon/dot");
    auto* d = AddSprite("d", "Icon/dot");
    auto* e = AddSprite("e", "Icon/dot");
    a->SetSortingLayer("Front");
    b->SetSortingLayer("Back");
    c->sortingOrder = 2;
    d->sortingOrder = 1;
    e->sortingOrder = 1;
    e->GetTransform().SetDepth(5);  // farther: drawn before d
    scene.Frame(1.0f / 60);
    // The layer outranks the order: a has no order set but is in Front, so it comes after c with
    // order 2. Of the three sprites left in the default layer, d and e share order 1 and precede
    // c, and the depth of 5 puts e before d.
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"b", "e", "d", "c", "a"}));
    EXPECT_EQ(drawn.size(), 5u);
}

TEST_F(SpriteTest, QuadFollowsTransformPivotTintMirrorAndSilhouette) {
    files.Picture("Icon/dot", 16, 16);  // one unit square without a sidecar
    auto* r = AddSprite("s", "Icon/dot", {1, 0});
    r->GetTransform().SetLocalScale({2, 1});
    r->color = {1, 0.5f, 0.5f, 1};
    r->GetMaterial().SetColor("_Color", {0.5f, 1, 1, 0.5f});
    scene.Frame(1.0f / 60);
    ASSERT_EQ(drawn.size(), 1u);
    // This refers into drawn, whose elements are replaced by the next frame. The checks after
    // later frames therefore index drawn afresh instead of using q.
    const DrawQuad& q = drawn[0].quad;
    // Corner 0 has the smallest x and y, corner 2 the largest. The centre is at 360 + 1 x 64 =
    // 424, and a scale of 2 makes the quad 128 pixels wide, 64 to each side.
    EXPECT_FLOAT_EQ(q.corners.p[0].x, 360 + 64 - 64);  // centred, two units wide
    EXPECT_FLOAT_EQ(q.corners.p[2].x, 360 + 64 + 64);
    EXPECT_FLOAT_EQ(q.corners.p[0].y, 640 - 32);
    EXPECT_FLOAT_EQ(q.corners.p[2].y, 640 + 32);
    // The renderer's colour and the material's are multiplied channel by channel: 1 x 0.5, 0.5 x
    // 1, 0.5 x 1 and 1 x 0.5.
    EXPECT_EQ(q.color, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_FALSE(q.silhouette);
    EXPECT_FALSE(q.flipX);

    r->SetSize({0.5f, 2});  // drawn half a unit by two, at scale (2, 1)
    scene.Frame(1.0f / 60);
    // The set size takes the place of the picture's own, and the scale still applies: 0.5 x 2 is
    // one unit or 64 pixels across, 2 x 1 is two units or 128 pixels up.
    EXPECT_FLOAT_EQ(drawn[0].quad.corners.p[2].x - drawn[0].quad.corners.p[0].x, 64);
    EXPECT_FLOAT_EQ(drawn[0].quad.corners.p[2].y - drawn[0].quad.corners.p[0].y, 128);
    r->ClearSize();

    r->flipX = true;
    r->GetMaterial().SetShader(Shader::Find("GUI/Text Shader"));
    scene.Frame(1.0f / 60);
    EXPECT_TRUE(drawn[0].quad.flipX);
    EXPECT_TRUE(drawn[0].quad.silhouette);
    // Going back to the default shader has to clear the silhouette again, so the flag must follow
    // the material's current shader.
    r->GetMaterial().SetShader(Shader::Find("Sprites/Default"));
    scene.Frame(1.0f / 60);
    EXPECT_FALSE(drawn[0].quad.silhouette);
}

TEST_F(SpriteTest, OwnMaterialDoesNotChangeTheSharedOne) {
    files.Picture("Icon/dot", 16, 16);
    auto* a = AddSprite("a", "Icon/dot");
    auto* b = AddSprite("b", "Icon/dot");
    EXPECT_EQ(a->SharedMaterial(), b->SharedMaterial());
    // GetMaterial gives this renderer a material of its own to change, while b goes on using the
    // shared one. Changing the shared material instead would turn both sprites into silhouettes.
    a->GetMaterial().SetShader(Shader::Find("GUI/Text Shader"));
    EXPECT_FALSE(b->SharedMaterial()->GetShader()->silhouette);
}

TEST_F(SpriteTest, AMaskRevealsItsSpriteOnlyInsideTheMaskScaledWidth) {
    files.Picture("Bar/charge", 80, 16);  // five units by one
    auto* bar = AddSprite("bar", "Bar/charge");
    bar->maskInteraction = MaskInteraction::VisibleInsideMask;
    SpriteMask* mask = nullptr;
    scene.Build([&] {
        Object* o = scene.CreateObject("mask");
        o->GetTransform().SetLocalScale({2, 1});  // a unit square widened to two units
        mask = o->AddComponent<SpriteMask>();
    });
    bar->mask = mask;
    scene.Frame(1.0f / 60);
    ASSERT_EQ(drawn.size(), 1u);
    // The bar alone would cover 5 x 64 = 320 pixels. The mask is two units wide and centred on the
    // same spot, so the clip is 128 pixels starting at 360 - 64 = 296.
    EXPECT_FLOAT_EQ(drawn[0].clip.w, 128);
    EXPECT_FLOAT_EQ(drawn[0].clip.x, 360 - 64);
    mask->GetObject().SetActive(false);
    scene.Frame(1.0f / 60);
    EXPECT_TRUE(drawn.empty());  // no mask in force: nothing is revealed
}

TEST_F(SpriteTest, SidecarFramesAddressPartsOfASheet) {
    files.Picture("Character/char1-1", 32, 16);
    files.Text("Character/char1-1.json",
               R"({"ppu": 8, "pivot": [0.5, 0], "frames": [{"name": "0", "rect": [0, 0, 16, 16]},
                   {"name": "1", "rect": [16, 0, 16, 16]}]})");
    // A path without "#" gives the first frame of the sheet; the part after "#" picks another one.
    const Sprite* first = FindSprite(content, "Character/char1-1");
    const Sprite* second = FindSprite(content, "Character/char1-1#1");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->name, "0");
    EXPECT_EQ(second->rect, (Rect{16, 0, 16, 16}));
    // The sidecar's 8 pixels per unit turn the 16 pixel frame into two units. Pivot and scale are
    // given once for the file and hold for its frames.
    EXPECT_EQ(second->WorldSize(), (Vec2{2, 2}));
    EXPECT_EQ(second->pivot, (Vec2{0.5f, 0}));
    EXPECT_EQ(FindSprites(content, "Character/char1-1").size(), 2u);
}

TEST_F(SpriteTest, BadPicturesAreReportedOnceWithTheirPathAndDrawNothing) {
    files.Picture("Icon/sheet", 16, 16);
    files.Text("Icon/broken.png", "not a picture");
    files.Picture("Icon/badside", 16, 16);
    files.Text("Icon/badside.json", R"({"frames": [{"name": "0", "rect": [8, 8, 16, 16]}]})");
    struct Case {
        std::string path;
        std::string reported;  // expected in the log line
    };
    // In order: no file, a file that is no picture, a frame reaching to pixel 8 + 16 = 24 of a 16
    // pixel picture, and a good picture asked for a frame it lacks.
    const Case cases[] = {{"Icon/absent", "Icon/absent"},
                          {"Icon/broken", "Icon/broken"},
                          {"Icon/badside", "outside the picture"},
                          {"Icon/sheet#7", "no frame '7'"}};
    for (const Case& c : cases) {
        Log::Capture(true);
        auto* r = AddSprite("s", c.path);
        // A second sprite with the same bad path gives the loader a chance to report it twice.
        AddSprite("again", c.path);
        scene.Frame(1.0f / 60);
        std::string log = Log::Captured();
        Log::Capture(false);
        EXPECT_EQ(r->GetSprite(), nullptr) << c.path;
        size_t at = log.find(c.reported);
        EXPECT_NE(at, std::string::npos) << c.path << ": " << log;
        // Looks for another error from the end of the reporting line onwards. If that line is the
        // last one, the search starts at npos and finds nothing, which also passes.
        EXPECT_EQ(log.find("error", log.find('\n', at)), std::string::npos) << "twice: " << log;
        EXPECT_TRUE(drawn.empty()) << c.path;
        for (Object* o : scene.Roots()) {
            if (o->Name() == "s" || o->Name() == "again") scene.Destroy(o);
        }
    }
}

TEST_F(SpriteTest, AnimatorShowsTheNearestBlendAndLoopsItsFrames) {
    files.Picture("Character/char0-0", 48, 16);
    files.Text(
        "Character/char0-0.json",
        R"({"frames": [{"name": "0", "rect": [0, 0, 16, 16]}, {"name": "1", "rect": [16, 0, 16, 16]},
                   {"name": "2", "rect": [32, 0, 16, 16]}]})");
    files.Text("AnimatorController/Test.json",
               R"({"parameter": "Blend", "fps": 10, "blends": [
                   {"at": 0.0, "frames": ["Character/char0-0#0", "Character/char0-0#1"]},
                   {"at": 0.2, "frames": ["Character/char0-0#2"]}]})");
    auto* r = AddSprite("hero", "");
    Animator* animator = nullptr;
    scene.Build([&] { animator = r->GetObject().AddComponent<Animator>(); });
    animator->SetController("AnimatorController/Test");
    ASSERT_NE(animator->Controller(), nullptr);
    // Reads the sprite the animator has put on the renderer beside it. The "-" makes a missing
    // sprite fail the comparison with a readable text rather than follow a null pointer.
    auto frameName = [&] { return r->GetSprite() ? r->GetSprite()->name : "-"; };
    // The first frame shows as soon as the controller is set, with no scene frame in between.
    EXPECT_EQ(frameName(), "0");
    for (int i = 0; i < 6; ++i) scene.Frame(1.0f / 60);  // 0.1 s: the next frame
    EXPECT_EQ(frameName(), "1");
    for (int i = 0; i < 6; ++i) scene.Frame(1.0f / 60);
    // The blend at 0.0 has two frames, so after another 0.1 s it wraps to the first.
    EXPECT_EQ(frameName(), "0");
    // The halfway point between the blends is 0.1. 0.13 is 0.07 away from 0.2 and 0.13 from 0,
    // while the 0.09 below is closer to 0. Both take effect at once, without a scene frame.
    animator->SetFloat("Blend", 0.13f);  // nearer 0.2
    EXPECT_EQ(frameName(), "2");
    animator->SetFloat("Blend", 0.09f);
    EXPECT_NE(frameName(), "2");

    // Played backwards, the frames count down and wrap from the first to the last.
    files.Text("AnimatorController/Back.json",
               R"({"fps": 10, "blends": [{"at": 0, "frames": ["Character/char0-0#0",
                   "Character/char0-0#1", "Character/char0-0#2"]}]})");
    animator->SetController("AnimatorController/Back");
    animator->speed = -1;
    scene.Frame(1.0f / 60);
    // A single step of 1/60 s back from the start of frame 0 already lies in the last frame. Six
    // more steps make 7/60 s, past the next 0.1 s border, so frame 1 follows.
    EXPECT_EQ(frameName(), "2");
    for (int i = 0; i < 6; ++i) scene.Frame(1.0f / 60);
    EXPECT_EQ(frameName(), "1");
    animator->speed = 1;

    Log::Capture(true);
    animator->SetController("AnimatorController/Nothing");
    // A controller that cannot be loaded leaves none in force; the previous one is not kept.
    EXPECT_EQ(animator->Controller(), nullptr);
    EXPECT_NE(Log::Captured().find("AnimatorController/Nothing"), std::string::npos);
    Log::Capture(false);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(SpriteTest, ParticleArraysDrawThroughTheirSource) {
    files.Picture("Icon/pixel2", 4, 4);
    ParticleArrayRenderer* particles = nullptr;
    scene.Build(
        [&] { particles = scene.CreateObject("Rain")->AddComponent<ParticleArrayRenderer>(); });
    const float xs[] = {0, 1, 2};
    std::string picture = "Icon/pixel2";
    // The source holds picture and xs by reference, so assigning to picture later changes what the
    // next frame asks for. Both are locals of the test, so no frame may run after it returns.
    particles->source = [&](ParticleSink& sink) {
        sink.SetPicture(picture);
        for (float x : xs) sink.Add({x, 0}, 0.5f, {1, 0, 0, 1});
    };
    scene.Frame(1.0f / 60);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(particles->LastCount(), 3u);
    // The size given to Add is the full side in units, whatever the picture's pixels: 0.5 x 64 =
    // 32 pixels, so the quad at x = 1 starts 16 left of 424.
    EXPECT_FLOAT_EQ(drawn[1].quad.corners.p[0].x, 360 + 64 - 16);  // half a unit across
    EXPECT_EQ(drawn[1].quad.color, (Color{1, 0, 0, 1}));

    Log::Capture(true);
    picture = "Icon/no-such-pixel";
    scene.Frame(1.0f / 60);
    scene.Frame(1.0f / 60);
    EXPECT_TRUE(drawn.empty());
    EXPECT_NE(Log::Captured().find("Icon/no-such-pixel"), std::string::npos);
    Log::Capture(false);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(SpriteTest, SpritesOffTheScreenAreNotSentToTheBackend) {
    files.Picture("Icon/dot", 16, 16);
    AddSprite("seen", "Icon/dot", {0, 0});
    AddSprite("edge", "Icon/dot", {5.6f, 0});  // overlaps the right edge (5.625 units)
    AddSprite("gone", "Icon/dot", {7, 0});
    scene.Frame(1.0f / 60);
    // The sprite at 5.6 covers 5.1 to 6.1 and crosses the edge at 5.625. The one at 7 begins at
    // 6.5, wholly outside, and sends nothing.
    EXPECT_EQ(drawn.size(), 2u);
    EXPECT_EQ(DrawOrder().size(), 3u);  // still part of the frame's bookkeeping
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(SpriteTest, ADisplayNobodySeesGetsNoFrameBuilt) {
    files.Picture("Icon/dot", 16, 16);
    AddSprite("seen", "Icon/dot", {0, 0});
    scene.Frame(1.0f / 60);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(scene.GetSystem<RenderSystem>().LastQuadCount(), 1);

    // The headless display: the same scene runs on, but no quad is made for it.
    Display::Install(MakeNullVideo(WindowOptions{}), WindowOptions{});
    // The recording backend is no longer installed, so no BeginFrame would empty the list; without
    // this the first frame's quad would still be in it.
    drawn.clear();
    AddSprite("later", "Icon/dot", {1, 0});
    scene.Frame(1.0f / 60);
    EXPECT_TRUE(drawn.empty());
    // Time advanced for both frames, including the one that built no quads.
    EXPECT_EQ(scene.GetTime().frameCount, 2);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Only the part of a picture with visible pixels is sent: the transparent rest costs the
// display's fill rate and shows nothing.
TEST_F(SpriteTest, OnlyTheInkOfASpriteIsDrawnAndASpriteWithNoneIsNotSent) {
    files.PictureWithInk("Icon/left", 16, 16, {2, 0, 6, 14});  // columns 2-7, rows 0-13
    files.PictureWithInk("Icon/empty", 16, 16, {0, 0, 0, 0});
    auto* r = AddSprite("s", "Icon/left");  // 64 pixels a side, centred at (360, 640)
    AddSprite("nothing", "Icon/empty");
    scene.Frame(1.0f / 60);
    ASSERT_EQ(drawn.size(), 1u);
    const DrawQuad& q = drawn[0].quad;
    // The picture lies somewhere on a shared page: the source is its ink there.
    EXPECT_EQ(q.source, FindSprite(content, "Icon/left")->OnTexture({2, 0, 6, 14}));
    EXPECT_FLOAT_EQ(q.corners.p[0].x, 328 + 2 * 4);
    EXPECT_FLOAT_EQ(q.corners.p[2].x, 328 + 8 * 4);
    EXPECT_FLOAT_EQ(q.corners.p[0].y, 608 + 2 * 4);  // the two bottom rows are empty
    EXPECT_FLOAT_EQ(q.corners.p[2].y, 672);

    r->flipX = true;  // the ink moves to the mirrored place
    scene.Frame(1.0f / 60);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_FLOAT_EQ(drawn[0].quad.corners.p[0].x, 328 + 8 * 4);
    EXPECT_FLOAT_EQ(drawn[0].quad.corners.p[2].x, 328 + 14 * 4);
    EXPECT_TRUE(drawn[0].quad.flipX);
}

TEST_F(SpriteTest, ASpriteIsCulledByItsInkNotByItsRectangle) {
    files.PictureWithInk("Icon/left", 16, 16, {2, 0, 6, 14});  // ink in the left half
    // The screen ends 5.625 units right of the centre; each sprite is a unit wide.
    struct Case {
        float x;
        bool sent;
    };
    // The ink runs from x - 0.375 to x. At 5.9 it starts at 5.525, inside the edge at 5.625; at
    // 6.05 it starts at 5.675, outside, although the full rectangle starts at 5.55.
    for (const Case& c : {Case{5.3f, true},       // ink on the screen
                          Case{5.9f, true},       // ink reaches over the edge
                          Case{6.05f, false}}) {  // rect overlaps the screen, ink does not
        auto* r = AddSprite("s", "Icon/left", {c.x, 0});
        scene.Frame(1.0f / 60);
        EXPECT_EQ(drawn.size(), c.sent ? 1u : 0u) << c.x;
        // Each case must have the scene to itself, or an earlier visible sprite would add to the
        // next count.
        scene.Destroy(&r->GetObject());
    }
}

TEST_F(SpriteTest, ParticlesDrawTheInkOfTheirPicture) {
    files.PictureWithInk("Icon/pixel2", 4, 4, {1, 1, 2, 2});
    ParticleArrayRenderer* particles = nullptr;
    scene.Build(
        [&] { particles = scene.CreateObject("Rain")->AddComponent<ParticleArrayRenderer>(); });
    particles->source = [&](ParticleSink& sink) {
        sink.SetPicture("Icon/pixel2");
        sink.Add({0, 0}, 1, {1, 1, 1, 1});  // 64 pixels, the middle half of it has ink
    };
    scene.Frame(1.0f / 60);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].quad.source, FindSprite(content, "Icon/pixel2")->OnTexture({1, 1, 2, 2}));
    EXPECT_FLOAT_EQ(drawn[0].quad.corners.p[2].x - drawn[0].quad.corners.p[0].x, 32);
    EXPECT_FLOAT_EQ(drawn[0].quad.corners.p[0].x, 360 - 16);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Particles hidden under the opaque middle of those drawn after them are not sent; any that
// shows a pixel is, and a translucent one hides nothing.
TEST_F(SpriteTest, ParticlesWhollyUnderOpaqueOnesDrawnLaterAreNotSent) {
    files.Picture("Icon/coin9", 8, 8);  // opaque throughout
    ParticleArrayRenderer* particles = nullptr;
    scene.Build(
        [&] { particles = scene.CreateObject("Coins")->AddComponent<ParticleArrayRenderer>(); });
    struct Particle {
        Vec2 at;
        float size;
        float alpha;
    };
    std::vector<Particle> pile;
    particles->source = [&](ParticleSink& sink) {
        sink.SetPicture("Icon/coin9");
        for (const Particle& p : pile) sink.Add(p.at, p.size, {1, 1, 1, p.alpha});
    };
    auto sent = [&] {
        scene.Frame(1.0f / 60);
        return drawn.size();
    };
    // A small particle, then a large one over it (drawn later, so on top): only the top shows.
    pile = {{{0, 0}, 0.25f, 1}, {{0, 0}, 1, 1}};
    EXPECT_EQ(sent(), 1u);
    EXPECT_EQ(particles->LastCount(), 1u);
    // Reaching out from under it by a little: it shows, so it is sent.
    pile = {{{0.45f, 0}, 0.25f, 1}, {{0, 0}, 1, 1}};
    EXPECT_EQ(sent(), 2u);
    // Under a translucent one it shows through.
    pile = {{{0, 0}, 0.25f, 1}, {{0, 0}, 1, 0.5f}};
    EXPECT_EQ(sent(), 2u);
    // Drawn after the large one, it lies on top.
    pile = {{{0, 0}, 1, 1}, {{0, 0}, 0.25f, 1}};
    EXPECT_EQ(sent(), 2u);
}

}  // namespace
}  // namespace engine
