/*
 * Gathers a frame's particles from the source callback, finds those buried under later ones and
 * draws the others as quads. Render passes the callback a Sink that writes straight into the
 * renderer's list and picture fields, so the chosen picture lasts from frame to frame. HideCovered
 * must run after the callback and before the drawing loop, because it sizes hidden_ to match
 * drawn_.
 */
#include "platform/video/particle_array_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene.h"
#include "platform/video/display.h"
#include "platform/video/picture.h"

namespace engine {
namespace {

class Sink final : public ParticleSink {
public:
    Sink(Content& content, std::string& path, const Sprite*& picture,
         std::vector<ParticleArrayRenderer::Drawn>& drawn)
        : content_(content), path_(path), picture_(picture), drawn_(drawn) {}

    void SetPicture(const std::string& path) override {
        // Naming the same picture every frame costs no lookup. A failed lookup is remembered as
        // well and is not tried again until the path changes.
        if (path == path_) return;
        path_ = path;
        picture_ = path.empty() ? nullptr : FindSprite(content_, path);
    }

    void Add(Vec2 position, float size, Color color) override {
        if (Missing() || size <= 0) return;  // a missing picture draws nothing (reported once)
        drawn_.push_back({position, size, color});
    }

private:
    // An empty path asks for squares, so only a named picture without a sprite counts as missing.
    bool Missing() const { return !path_.empty() && !picture_; }

    Content& content_;
    std::string& path_;
    const Sprite*& picture_;
    std::vector<ParticleArrayRenderer::Drawn>& drawn_;
};

// The part of a particle's quad (local, y up, size across) that a rectangle of the picture
// (texture rows run down) covers.
Rect PartOf(const Sprite& s, const Rect& onPicture, float size) {
    // With a 16 by 16 rect and size 2, a part at (4, 0) of 8 by 4 pixels becomes x -0.5, y 0.5, 1
    // wide and 0.5 high: the picture's top rows land at the quad's upper edge.
    const float sx = size / s.rect.w, sy = size / s.rect.h;
    return {-size / 2 + (onPicture.x - s.rect.x) * sx,
            -size / 2 + (s.rect.YMax() - onPicture.YMax()) * sy, onPicture.w * sx,
            onPicture.h * sy};
}

}  // namespace

void ParticleArrayRenderer::HideCovered(const Painter& painter) {
    hidden_.assign(drawn_.size(), false);
    // Without a known opaque part no particle can hide another; hidden_ is already filled with
    // false, so Render draws them all.
    if (!picture_ || !picture_->opaque || picture_->opaque->Empty()) return;
    const float screenW = float(Display::Current().Width());
    const float screenH = float(Display::Current().Height());
    const int columns = int(std::ceil(screenW / kCell)), rows = int(std::ceil(screenH / kCell));
    covered_.assign(size_t(columns) * size_t(rows), false);
    const Rect shown = picture_->ink ? *picture_->ink : picture_->rect;
    auto toScreen = [&](Vec2 at, const Rect& local) {
        const Vec2 a = painter.ToScreen(at + Vec2{local.x, local.y});
        const Vec2 b = painter.ToScreen(at + Vec2{local.XMax(), local.YMax()});
        return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                    std::fabs(b.y - a.y)};
    };
    // From the last drawn (on top) down: a particle whose every cell is under the opaque part
    // of particles drawn after it shows nothing.
    for (size_t i = drawn_.size(); i-- > 0;) {
        const Drawn& d = drawn_[i];
        const Rect quad = toScreen(d.position, PartOf(*picture_, shown, d.size));
        const int c0 = std::max(0, int(std::floor(quad.x / kCell)));
        const int r0 = std::max(0, int(std::floor(quad.y / kCell)));
        const int c1 = std::min(columns - 1, int(std::floor(quad.XMax() / kCell)));
        const int r1 = std::min(rows - 1, int(std::floor(quad.YMax() / kCell)));
        // Starting from true makes a quad wholly off the screen count as hidden, since its range
        // of cells is empty.
        bool hidden = true;
        for (int r = r0; r <= r1 && hidden; ++r) {
            for (int c = c0; c <= c1 && hidden; ++c) {
                hidden = covered_[size_t(r) * size_t(columns) + size_t(c)];
            }
        }
        hidden_[i] = hidden;
        // A translucent particle can be hidden but hides nothing itself. A hidden one has no new
        // cells to mark, as all of its own are covered already.
        if (hidden || d.color.a < 1) continue;
        // The cells wholly inside its opaque part now hide what lies under them.
        const Rect core = toScreen(d.position, PartOf(*picture_, *picture_->opaque, d.size));
        // Rounds inwards, where the test above rounds outwards, so a partly covered cell never
        // hides anything: a core from x 5 to 17 marks cells 2 and 3 (pixels 8 to 16), while a quad
        // of that span must find cells 1 to 4 covered.
        const int k0 = std::max(0, int(std::ceil(core.x / kCell)));
        const int q0 = std::max(0, int(std::ceil(core.y / kCell)));
        const int k1 = std::min(columns, int(std::floor(core.XMax() / kCell)));
        const int q1 = std::min(rows, int(std::floor(core.YMax() / kCell)));
        for (int r = q0; r < q1; ++r) {
            for (int c = k0; c < k1; ++c) covered_[size_t(r) * size_t(columns) + size_t(c)] = true;
        }
    }
}

void ParticleArrayRenderer::Render(Painter& painter) {
    lastCount_ = 0;
    if (!source) return;
    drawn_.clear();
    Sink sink(GetScene().GetContent(), picturePath_, picture_, drawn_);
    source(sink);
    HideCovered(painter);
    for (size_t i = 0; i < drawn_.size(); ++i) {
        if (hidden_[i]) continue;
        const Drawn& d = drawn_[i];
        ++lastCount_;
        const float half = d.size / 2;
        // The quad is centred on the position whatever the sprite's pivot is: size 0.5 at x 3
        // spans 2.75 to 3.25.
        const Affine at{1, 0, 0, 1, d.position.x, d.position.y};
        Rect local{-half, -half, d.size, d.size};
        if (picture_) {
            Rect source = picture_->TextureRect();
            if (!NarrowToInk(*picture_, false, local, source)) continue;
            painter.DrawRect(at, local, picture_->texture.get(), source, d.color);
        } else {
            painter.DrawRect(at, local, WhiteTexture().get(), {0, 0, 1, 1}, d.color);
        }
    }
}

}  // namespace engine
