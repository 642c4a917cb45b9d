#include "platform/video/particle_array_renderer.h"

#include "platform/core/scene.h"
#include "platform/video/picture.h"

namespace engine {
namespace {

class Sink final : public ParticleSink {
public:
    Sink(Painter& painter, Content& content, std::string& path, const Sprite*& picture)
        : painter_(painter), content_(content), path_(path), picture_(picture) {}

    void SetPicture(const std::string& path) override {
        if (path == path_) return;
        path_ = path;
        picture_ = path.empty() ? nullptr : FindSprite(content_, path);
    }

    void Add(Vec2 position, float size, Color color) override {
        if (Missing() || size <= 0) return;  // a missing picture draws nothing (reported once)
        ++count;
        const float half = size / 2;
        Affine at{1, 0, 0, 1, position.x, position.y};
        Rect local{-half, -half, size, size};
        if (picture_) {
            Rect source = picture_->TextureRect();
            if (!NarrowToInk(*picture_, false, local, source)) return;
            painter_.DrawRect(at, local, picture_->texture.get(), source, color);
        } else {
            painter_.DrawRect(at, local, WhiteTexture().get(), {0, 0, 1, 1}, color);
        }
    }

    size_t count = 0;

private:
    bool Missing() const { return !path_.empty() && !picture_; }

    Painter& painter_;
    Content& content_;
    std::string& path_;
    const Sprite*& picture_;
};

}  // namespace

void ParticleArrayRenderer::Render(Painter& painter) {
    lastCount_ = 0;
    if (!source) return;
    Sink sink(painter, GetScene().GetContent(), picturePath_, picture_);
    source(sink);
    lastCount_ = sink.count;
}

}  // namespace engine
