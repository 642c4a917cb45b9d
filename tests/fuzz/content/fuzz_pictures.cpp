// Picture sidecars and animation sets: a malformed file is refused with a reason (an
// exception the loaders log), and an accepted one keeps every sprite inside its picture and a
// frame rate above zero.

#include <cmath>
#include <string>
#include <string_view>

#include "fuzz/content/fuzz_check.h"
#include "fuzz/content/fuzz_targets.h"
#include "platform/video/animator.h"
#include "platform/video/picture.h"

namespace pixling {

int FuzzPictureSidecar(const uint8_t* data, size_t size) {
    // A fixed picture size gives the rectangles bounds to be checked against, without loading a
    // picture.
    constexpr int kWidth = 128, kHeight = 64;
    engine::Picture picture;
    try {
        engine::ReadPictureSidecar(std::string_view(reinterpret_cast<const char*>(data), size),
                                   picture, kWidth, kHeight);
    } catch (const std::exception&) {
        // A refusal is a good outcome. Anything thrown that is not a std::exception escapes and
        // counts as a failure.
        return 0;
    }
    FUZZ_CHECK(!picture.sprites.empty());
    for (const engine::Sprite& sprite : picture.sprites) {
        // Infinity is above zero, so the finite test is needed as well; NaN already fails the
        // comparison.
        FUZZ_CHECK(sprite.pixelsPerUnit > 0 && std::isfinite(sprite.pixelsPerUnit));
        FUZZ_CHECK(sprite.rect.x >= 0 && sprite.rect.y >= 0 && sprite.rect.w > 0 &&
                   sprite.rect.h > 0);
        FUZZ_CHECK(sprite.rect.x + sprite.rect.w <= kWidth &&
                   sprite.rect.y + sprite.rect.h <= kHeight);
    }
    return 0;
}

int FuzzAnimationSet(const uint8_t* data, size_t size) {
    // Static, so that pointers to it in a parsed set stay valid from one input to the next.
    static const engine::Sprite known{"0", nullptr, {0, 0, 1, 1}, 16, {0.5f, 0.5f}};
    std::shared_ptr<engine::AnimationSet> set;
    try {
        // The lookup finds frame names of odd length and returns null for the others, so the input
        // itself decides whether a frame is known: "7" is, "10" is not.
        set = engine::ParseAnimationSet(
            std::string_view(reinterpret_cast<const char*>(data), size),
            [](const std::string& frame) { return frame.size() % 2 ? &known : nullptr; });
    } catch (const std::exception&) {
        return 0;
    }
    FUZZ_CHECK(set->fps > 0 && std::isfinite(set->fps));
    for (const engine::AnimationSet::Entry& entry : set->entries) {
        FUZZ_CHECK(!entry.frames.empty() && std::isfinite(entry.at));
    }
    // A null result is accepted; an entry that is returned must have frames to show.
    if (const engine::AnimationSet::Entry* nearest = set->Nearest(0.5f))
        FUZZ_CHECK(!nearest->frames.empty());
    return 0;
}

}  // namespace pixling
