/*
 * Turns sprites and rectangles into screen quads and queues them in the batcher; the backend sees
 * none of them until Finish flushes the queue. DrawSprite works out a sprite's size, texture and
 * source rectangle and hands over to DrawRect, which maps the corners to the screen and skips
 * quads that cannot show. World or screen mode and the clip are state: each quad takes what is set
 * when it is drawn, so both must be chosen before the drawing calls they are meant for.
 */
#include "platform/video/painter.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/video/camera.h"
#include "platform/video/display.h"
#include "platform/video/picture.h"

namespace engine {

Painter::Painter(VideoBackend& backend, const Camera* camera)
    : backend_(backend),
      camera_(camera),
      white_(WhiteTexture()),
      screenWidth_(float(Display::Current().Width())),
      screenHeight_(float(Display::Current().Height())) {
    if (camera_) {
        // The camera's mapping is a scale and a shift; worked out once per frame.
        Vec2 origin = camera_->WorldToScreen({0, 0});
        // Mapping two points is enough for a scale and a shift: if (0, 0) lands on (400, 300) and
        // (1, 1) on (432, 332), the scale is 32 and world (2, 1) lands on (464, 332).
        Vec2 unit = camera_->WorldToScreen({1, 1}) - origin;
        worldToScreen_ = {unit.x, 0, 0, unit.y, origin.x, origin.y};
        view_ = camera_->PixelRect();
    }
}

Vec2 Painter::ToScreen(Vec2 p) const {
    return world_ && camera_ ? worldToScreen_.Apply(p) : p;
}

void Painter::SetClip(const Rect& screenRect) {
    clipped_ = true;
    clip_ = screenRect;
    ApplyClip();
}

void Painter::ClearClip() {
    // Until ApplyClip has run once, appliedClip_ does not hold the camera's viewport, so the first
    // call goes on even when no clip was set.
    if (!clipped_ && applied_) return;
    clipped_ = false;
    ApplyClip();
}

void Painter::ApplyClip() {
    Rect r;
    bool any = clipped_;
    if (clipped_) r = clip_;
    if (world_ && camera_) {
        r = any ? Rect::Intersect(r, view_) : view_;
        any = true;
    }
    // The batcher takes an empty rectangle to mean no clip, so having no clip and having a clip
    // with nothing in it must stay apart here.
    if (!any) {
        r = {};
    } else if (r.Empty()) {
        r = {-10, -10, 1, 1};  // an empty clip shows nothing: clip to a pixel off screen
    }
    // The batcher sets the backend's clip for each group of quads it sends.
    applied_ = true;
    appliedClip_ = r;
}

void Painter::DrawSprite(const SpriteDraw& d) {
    if (!d.sprite) return;
    const Sprite& s = *d.sprite;
    Vec2 size = s.WorldSize();
    if (!world_) size = {s.rect.w, s.rect.h};  // screen sprites are given a matrix in pixels
    // Mirroring turns the picture about its pivot: with pivot.x 0.25 and a width of 2, local x
    // runs from -0.5 to 1.5, and flipped from -1.5 to 0.5.
    float px = d.flipX ? 1 - s.pivot.x : s.pivot.x;
    Rect local{-px * size.x, -s.pivot.y * size.y, size.x, size.y};
    const Texture* texture = d.texture ? d.texture : s.texture.get();
    Rect source = s.TextureRect();
    if (d.texture && s.texture && s.texture.get() != d.texture) {
        // A swapped texture is addressed by the sprite's rectangle on its picture in proportion.
        const float w = s.placed.Empty() ? float(s.texture->Width()) : s.placed.w;
        const float h = s.placed.Empty() ? float(s.texture->Height()) : s.placed.h;
        float kx = float(d.texture->Width()) / std::max(1.0f, w);
        float ky = float(d.texture->Height()) / std::max(1.0f, h);
        // A frame at x 16, 16 wide, on a picture 64 wide reads x 32, width 32, from a texture 128
        // wide. The ink is not used here, since it was measured on the sprite's own pixels.
        source = {s.rect.x * kx, s.rect.y * ky, s.rect.w * kx, s.rect.h * ky};
    } else if (!NarrowToInk(s, d.flipX, local, source)) {
        return;
    }
    DrawRect(d.matrix, local, texture, source, d.color, d.silhouette, d.flipX);
}

void Painter::DrawRect(const Affine& matrix, Rect local, const Texture* texture, Rect source,
                       Color color, bool silhouette, bool flipX) {
    if (color.a <= 0) return;
    if (world_ && !camera_) return;  // nothing shows the world
    DrawQuad q;
    q.texture = texture ? texture->Id() : kNoTexture;
    q.source = source;
    q.color = color;
    q.silhouette = silhouette;
    q.flipX = flipX;
    const Vec2 corners[4] = {{local.x, local.y},
                             {local.XMax(), local.y},
                             {local.XMax(), local.YMax()},
                             {local.x, local.YMax()}};
    const Affine toScreen = world_ ? worldToScreen_ * matrix : matrix;
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (int i = 0; i < 4; ++i) {
        Vec2 p = toScreen.Apply(corners[i]);
        q.corners.p[i] = p;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Quads wholly off the screen cost the backend but show nothing.
    if (hi.x < 0 || hi.y < 0 || lo.x > screenWidth_ || lo.y > screenHeight_) return;
    // Flat colour without transparency hides what it covers.
    const bool opaque = color.a >= 1 && !silhouette &&
                        (!texture || (texture == white_.get() && source == Rect{0, 0, 1, 1}));
    // An opaque quad lets the batcher drop or trim earlier quads beneath it, so the flag may be
    // set only when every pixel of the quad is solid.
    batcher_.Add(q, appliedClip_, opaque);
    ++quads_;
}

void Painter::Finish() {
    batcher_.Flush(backend_);
}

// Takes all four corners because the matrix may rotate: a unit square turned by 45 degrees needs a
// box about 1.41 wide. The result follows the current world or screen mode.
Rect Painter::ScreenBounds(const Affine& matrix, Rect local) const {
    const Vec2 corners[4] = {{local.x, local.y},
                             {local.XMax(), local.y},
                             {local.XMax(), local.YMax()},
                             {local.x, local.YMax()}};
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vec2& c : corners) {
        Vec2 p = ToScreen(matrix.Apply(c));
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
