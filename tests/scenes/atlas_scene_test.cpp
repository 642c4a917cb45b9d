// The game's pictures share texture pages: the main scene, drawn into a backend that keeps every
// texture's pixels, shows each picture's own pixels wherever it draws it.
#include <gtest/gtest.h>

#include <string>

#include "common/pixel_video.h"
#include "platform/video/picture.h"
#include "scenes/game_scene.h"

namespace pixling {
namespace {

using engine::Rect;
using engine::Sprite;
using engine::testing::PixelVideo;

// The picture's own pixels under `onPicture`, as the file holds them, equal the texture's under
// the same rectangle moved to where the sprite's picture lies.
::testing::AssertionResult ShowsItsFile(const PixelVideo::Shared& video, engine::Content& content,
                                        const std::string& path, const Sprite& sprite) {
    int w = 0, h = 0;
    std::vector<uint32_t> file;
    if (!engine::DecodePicture(content.AssetFile(path, ".png").string(), w, h, file)) {
        return ::testing::AssertionFailure() << path << " cannot be read";
    }
    const auto texture = video.textures.find(sprite.texture->Id());
    if (texture == video.textures.end()) {
        return ::testing::AssertionFailure() << path << " has no texture on the display";
    }
    const Rect on = sprite.TextureRect();
    for (int y = 0; y < int(sprite.rect.h); ++y) {
        for (int x = 0; x < int(sprite.rect.w); ++x) {
            const uint32_t want =
                file[size_t(sprite.rect.y + y) * size_t(w) + size_t(sprite.rect.x + x)];
            const uint32_t got = texture->second.At(int(on.x) + x, int(on.y) + y);
            if (want != got) {
                return ::testing::AssertionFailure()
                       << path << "#" << sprite.name << " differs at (" << x << ", " << y << ")";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(AtlasSceneTest, TheFieldsPicturesShareAPageAndEachDrawsItsOwnPixels) {
    testing::ScratchSave save("atlas");
    const auto shared = std::make_shared<PixelVideo::Shared>();
    const PixelVideo::Shared& video = *shared;
    testing::GameScene game(save, BuildMainScene, 12345, std::make_unique<PixelVideo>(shared));
    const Sprite* background = nullptr;
    engine::Content& content = game.Scene().GetContent();
    for (int frame = 0; frame < 600 && !background; ++frame) {
        game.Frames(1);
        background = engine::FindSprite(content, "Background/1");
    }
    ASSERT_NE(background, nullptr);

    // The background, the buttons, the counters' icons and the coins and pixels of the field.
    const char* paths[] = {"Background/1", "UI/buttonBlue", "UI/button",        "Icon/diamond",
                           "Icon/coin0",   "Icon/pixel0",   "Character/char1-1"};
    for (const char* path : paths) {
        for (const Sprite& s : engine::FindSprites(content, path)) {
            EXPECT_EQ(s.texture, background->texture) << path << " is on the background's page";
            EXPECT_TRUE(ShowsItsFile(video, content, path, s));
        }
    }
    // Pictures of one page lie apart.
    const Rect a = engine::FindSprites(content, "UI/buttonBlue").front().placed;
    const Rect b = engine::FindSprites(content, "UI/button").front().placed;
    EXPECT_TRUE(Rect::Intersect(a, b).Empty());

    // The field's background is drawn from its place on the page, over the whole screen.
    bool drawn = false;
    for (const engine::DrawQuad& q : video.frame) {
        if (q.texture != background->texture->Id() || q.source != background->TextureRect()) {
            continue;
        }
        drawn = q.corners.p[0].x <= 0 && q.corners.p[0].y <= 0 && q.corners.p[2].x >= 720 &&
                q.corners.p[2].y >= 1280;
    }
    EXPECT_TRUE(drawn) << "the background is drawn over the screen from its own pixels";
}

}  // namespace
}  // namespace pixling
