// Texture uploads of a frame happen before its first quad: a texture changed after quads that
// use it were issued makes a GPU driver finish drawing those quads first.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/fonts.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/display.h"
#include "platform/video/video_backend.h"

namespace engine {
namespace {

// Keeps the order of uploads ('u') and draws ('d') of the last frame.
class OrderVideo final : public VideoBackend {
public:
    explicit OrderVideo(std::string* events) : events_(events) {}
    bool Windowed() const override { return true; }
    bool PresentsFrames() const override { return true; }
    TextureId CreateTexture(int, int, const uint32_t*) override { return ++last_; }
    void UpdateTexture(TextureId, int, int, const uint32_t*) override { *events_ += 'u'; }
    void UpdateTextureRegion(TextureId, int, int, int, int, const uint32_t*) override {
        *events_ += 'u';
    }
    void DestroyTexture(TextureId) override {}
    void BeginFrame(Color) override { events_->clear(); }
    void SetClip(const Rect&) override {}
    void Draw(const DrawQuad&) override { *events_ += 'd'; }
    bool EndFrame(const std::string&) override { return true; }
    void PollEvents(std::vector<InputEvent>&) override {}
    int LastFrameBatches() const override { return 0; }

private:
    std::string* events_;
    TextureId last_ = 0;
};

TEST(FrameUploads, LabelsOfEveryCanvasUploadBeforeTheFirstQuad) {
    if (!std::filesystem::exists(FontConfig::kNotoCjk)) GTEST_SKIP() << "fonts-noto-cjk missing";
    Fonts::Configure(FontConfig{});
    std::string events;
    Display::Install(std::make_unique<OrderVideo>(&events), WindowOptions{});
    Content content{"/nonexistent"};
    FixedClock clock;
    Scene scene{content, clock};
    std::vector<Label*> labels;
    scene.Build([&] {
        // Two canvases, drawn one after the other, each with a label that changes every frame.
        for (int order : {0, 1}) {
            Object* canvas = scene.CreateObject("Canvas");
            canvas->AddComponent<RectTransform>();
            canvas->AddComponent<Canvas>()->sortingOrder = order;
            labels.push_back(MakeUIObject(*canvas, "Label", {300, 60})->AddComponent<Label>());
        }
    });
    for (int frame = 0; frame < 3; ++frame) {
        for (Label* label : labels) label->SetText("frame " + std::to_string(frame));
        scene.Frame(1.0f / 60);
        EXPECT_EQ(events, "uudd") << "frame " << frame;
    }
    Display::Shutdown();
}

}  // namespace
}  // namespace engine
