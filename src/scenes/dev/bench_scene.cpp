/*
 * Loads the renderer with many sprites and labels that all change on every frame. The builder
 * creates them and hands their transforms, start points and labels to one driver component, which
 * moves and rewrites them from the clock and the frame count. The sprite and centre lists run in
 * parallel, so an entry in one needs its partner at the same index in the other.
 */
#include "scenes/dev/bench_scene.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/core/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/camera.h"
#include "platform/video/sprite_renderer.h"
#include "scenes/dev/dev_pictures.h"

namespace pixling {
namespace {

using namespace engine;

// Moves every sprite on its own circle and rewrites every label, each frame.
class BenchDriver : public Component {
public:
    std::vector<Transform*> sprites;
    std::vector<Vec2> centres;
    std::vector<Label*> labels;

protected:
    void OnFrame() override {
        const float t = float(GetTime().time);
        for (size_t i = 0; i < sprites.size(); ++i) {
            // Neighbours are 0.37 radians apart, so they do not move in step; a full circle takes
            // about 3.14 s.
            float phase = t * 2 + float(i) * 0.37f;
            sprites[i]->SetLocalPosition(centres[i] +
                                         Vec2{std::cos(phase), std::sin(phase)} * 0.3f);
        }
        const int64_t frame = GetTime().frameCount;
        char text[64];
        for (size_t i = 0; i < labels.size(); ++i) {
            // Both parts depend on frame and index, so each label gets a new text every frame.
            // Frame 10, label 2 gives (70 + 262) % 1000 = 332 and 12, shown as 332.12K.
            std::snprintf(text, sizeof text, "<color=#f8c53a>%lld</color>.%02dK",
                          static_cast<long long>((frame * 7 + int64_t(i) * 131) % 1000),
                          int((frame + int64_t(i)) % 100));
            labels[i]->SetText(text);
        }
    }
};

}  // namespace

void BuildBenchScene(Scene& scene, Application&) {
    // The pictures go into the content first, because the sprites below are looked up by these
    // names.
    AddDevPictures(scene.GetContent());
    scene.Build([&] {
        Object* cam = scene.CreateObject("Main Camera");
        cam->SetTag(Camera::kMainTag);
        cam->AddComponent<Camera>()->orthographicSize = 10;

        Object* driverObject = scene.CreateObject("BenchDriver");
        auto* driver = driverObject->AddComponent<BenchDriver>();
        Random& random = scene.GetRandom();
        const char* sprites[] = {"Dev/creature#0", "Dev/creature#1"};
        for (int i = 0; i < kBenchSprites; ++i) {
            Object* o = scene.CreateObject("Sprite");
            Vec2 at{random.Range(-5.4f, 5.4f), random.Range(-9.6f, 9.6f)};
            o->GetTransform().SetLocalPosition(at);
            o->GetTransform().SetLocalScale({0.5f, 0.5f});
            auto* r = o->AddComponent<SpriteRenderer>();
            r->SetSprite(sprites[i % 2]);
            r->color = {random.Range(0.5f, 1.0f), random.Range(0.5f, 1.0f), 1, 1};
            driver->sprites.push_back(&o->GetTransform());
            driver->centres.push_back(at);
        }

        Object* ui = scene.CreateObject("Canvas");
        ui->AddComponent<RectTransform>();
        ui->AddComponent<Canvas>();
        for (int i = 0; i < kBenchLabels; ++i) {
            // Five labels to a row: label 7 is in column 2 of row 1, at (0, -540).
            Vec2 at{-300.0f + float(i % 5) * 150, -600.0f + float(i / 5) * 60};
            Object* o = MakeUIObject(*ui, "Label", {140, 50}, at);
            auto* label = o->AddComponent<Label>();
            label->fontSize = 28;
            driver->labels.push_back(label);
        }
    });
}

}  // namespace pixling
