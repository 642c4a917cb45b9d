/*
 * Shows the engine's routines and tweens on visible sprites with captions above them. A spawner
 * drops boxes whose sequences move, punch, fade and finally destroy them, while a diamond pulses
 * and a bomb walks a square without end. The fade works through a small colour component that
 * passes each value on to the sprite. The builder makes the camera, the captions and the moving
 * objects inside one scene build.
 */
#include "scenes/dev/demo_scene.h"

#include <string>

#include "platform/core/log.h"
#include "platform/motion/routine.h"
#include "platform/motion/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/camera.h"
#include "platform/video/sprite_renderer.h"

namespace pixling {
namespace {

using engine::Ease;
using engine::LoopType;

// The colour of an object's sprite, as the fade tween reads and writes it.
class Tint : public engine::Component, public engine::ColorTarget {
public:
    engine::SpriteRenderer* sprite = nullptr;
    // Reads the sprite's own colour, so a fade starts from what is on screen. Without a sprite the
    // stored colour stands in, and the tween still has something to work on.
    engine::Color GetColor() const override { return sprite ? sprite->color : color_; }
    void SetColor(engine::Color color) override {
        color_ = color;
        if (sprite) sprite->color = color;
    }

private:
    engine::Color color_;
};

// Sets the same scale on both axes and returns the renderer, so a caller can link it to other
// components, as the spawner does with its colour component.
engine::SpriteRenderer* AddSprite(engine::Object& object, const std::string& picture, float scale) {
    auto* sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(picture);
    object.GetTransform().SetLocalScale({scale, scale});
    return sprite;
}

// Drops a blob every 2.5 s of game time: it falls, punches on landing,
// fades and is destroyed.
class Spawner : public engine::Component {
protected:
    void OnStart() override { engine::StartRoutine(*this, Spawn()); }

private:
    engine::Routine Spawn() {
        // Endless by design: the routine is suspended at each wait, so the frame goes on.
        for (int n = 0;; ++n) {
            Drop(n);
            co_await engine::WaitSeconds(2.5f);
        }
    }

    void Drop(int n) {
        engine::Scene& scene = GetScene();
        engine::Object* blob = scene.CreateObject("Blob" + std::to_string(n));
        Tint* tint = blob->AddComponent<Tint>();
        // The spawner links the sprite before the fade is built, so the tween acts on the visible
        // colour. The pictures repeat in fours: blob 5 shows box1.
        tint->sprite = AddSprite(*blob, "Enemy/box" + std::to_string(n % 4), 1);
        const float x = GetScene().GetRandom().Range(-2.5f, 2.5f);
        // Starts above the camera's size of 6, so the box falls into view instead of popping up.
        blob->GetTransform().SetLocalPosition({x, 7});
        // A box lives about 3.2 s (1.5 + 0.4 + 0.3 + 1) and a new one comes every 2.5 s, so two
        // can overlap. Destroying must stay the last step, since the earlier ones work on the
        // blob.
        engine::Sequence fall = engine::MakeSequence(*blob);
        fall.Append(engine::MoveLocalY(*blob, -4.5f, 1.5f).SetEase(Ease::InQuad))
            .Append(engine::PunchScale(*blob, {0.4f, 0.4f}, 0.4f, 6, 0.8f))
            .AppendInterval(0.3f)
            .Append(engine::FadeTo(*blob, *tint, 0, 1))
            .AppendCallback([&scene, blob] { scene.Destroy(blob); });
    }
};

void AddPulse(engine::Scene& scene) {
    engine::Object* pulse = scene.CreateObject("Pulse");
    AddSprite(*pulse, "Icon/diamond", 1);
    // -1 repeats without end, and Yoyo runs back to the first scale before growing again.
    engine::ScaleTo(*pulse, 1.5f, 0.8f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

// Walks the corners of a square forever; its clock ignores the time scale.
void AddPatrol(engine::Scene& scene) {
    engine::Object* patrol = scene.CreateObject("Patrol");
    // Equal to the last corner below, so each round ends where the next begins.
    patrol->GetTransform().SetLocalPosition({-2, -2});
    AddSprite(*patrol, "Enemy/bomb0", 1);
    engine::Sequence walk = engine::MakeSequence(*patrol);
    for (engine::Vec2 corner :
         {engine::Vec2{2, -2}, engine::Vec2{2, 2}, engine::Vec2{-2, 2}, engine::Vec2{-2, -2}}) {
        walk.Append(engine::MoveLocal(*patrol, corner, 1).SetEase(Ease::InOutSine));
    }
    walk.SetLoops(-1).SetRealTime();
}

}  // namespace

// What each moving thing shows, for whoever opens the demo.
void AddCaptions(engine::Scene& scene) {
    engine::Object* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    const char* lines[] = {
        "Engine demo",
        "Falling boxes: a routine drops one every 2.5 s;",
        "a tween sequence moves, punches and fades it.",
        "Diamond: a looping yoyo scale tween.",
        "Bomb: a sequence on real time, deaf to the time scale.",
    };
    // This value also marks the title: the line at 560 gets the big font and a step of 56, later
    // ones a step of 36 (504, 468, 432, 396). Moving the start means changing both tests below.
    float y = 560;
    for (const char* line : lines) {
        engine::Object* o = engine::MakeUIObject(*canvas, "Caption", {680, 44}, {0, y});
        auto* label = o->AddComponent<engine::Label>();
        label->fontSize = y == 560 ? 40 : 26;
        label->align = engine::TextAlign::Center;
        label->SetText(line);
        y -= y == 560 ? 56 : 36;
    }
}

void BuildDemoScene(engine::Scene& scene, engine::Application&) {
    scene.Build([&] {
        engine::Object* cam = scene.CreateObject("Main Camera");
        cam->SetTag(engine::Camera::kMainTag);
        cam->AddComponent<engine::Camera>()->orthographicSize = 6;
        AddCaptions(scene);
        scene.CreateObject("Spawner")->AddComponent<Spawner>();
        AddPulse(scene);
        AddPatrol(scene);
    });
    engine::Log::Debug("demo scene ready");
}

}  // namespace pixling
