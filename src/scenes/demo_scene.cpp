/*
 * Builds a small scene of moving objects that carry no drawing component. A routine drops a blob
 * at fixed intervals, and each blob's tween sequence ends by destroying it, so blobs do not pile
 * up. Two more objects run endless tweens, one on its scale and one around a square.
 */
#include "scenes/demo_scene.h"

#include <string>

#include "platform/core/log.h"
#include "platform/motion/routine.h"
#include "platform/motion/tween.h"

namespace pixling {
namespace {

using engine::Ease;
using engine::LoopType;

// The colour a sprite would have; here only tweens read and write it.
class Tint : public engine::Component, public engine::ColorTarget {
public:
    engine::Color GetColor() const override { return color_; }
    void SetColor(engine::Color color) override { color_ = color; }

private:
    engine::Color color_;
};

// Drops a blob every 2.5 s of game time: it falls, punches on landing,
// fades and is destroyed.
class Spawner : public engine::Component {
protected:
    void OnStart() override { engine::StartRoutine(*this, Spawn()); }

private:
    engine::Routine Spawn() {
        // The loop has no end, but each co_await hands control back until the wait is over.
        for (int n = 0;; ++n) {
            Drop(n);
            co_await engine::WaitSeconds(2.5f);
        }
    }

    void Drop(int n) {
        engine::Scene& scene = GetScene();
        engine::Object* blob = scene.CreateObject("Blob" + std::to_string(n));
        Tint* tint = blob->AddComponent<Tint>();
        const float x = GetScene().GetRandom().Range(-3.0f, 3.0f);
        blob->GetTransform().SetLocalPosition({x, 8});
        // The steps run one after another for about 3.2 s (1.5 + 0.4 + 0.3 + 1), longer than the
        // 2.5 s between drops, so two blobs can be alive at once.
        engine::Sequence fall = engine::MakeSequence(*blob);
        fall.Append(engine::MoveLocalY(*blob, 0, 1.5f).SetEase(Ease::InQuad))
            .Append(engine::PunchScale(*blob, {0.4f, 0.4f}, 0.4f, 6, 0.8f))
            .AppendInterval(0.3f)
            .Append(engine::FadeTo(*blob, *tint, 0, 1))
            .AppendCallback([&scene, blob] { scene.Destroy(blob); });
    }
};

void AddPulse(engine::Scene& scene) {
    engine::Object* pulse = scene.CreateObject("Pulse");
    // With -1 the loop has no end, and Yoyo plays every second pass backwards, so the scale
    // returns smoothly instead of jumping.
    engine::ScaleTo(*pulse, 1.5f, 0.8f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

// Walks the corners of a square forever; its clock ignores the time scale.
void AddPatrol(engine::Scene& scene) {
    engine::Object* patrol = scene.CreateObject("Patrol");
    // The start is also the last corner of the list, so the path closes and a new loop begins
    // without a jump.
    patrol->GetTransform().SetLocalPosition({-2, -2});
    engine::Sequence walk = engine::MakeSequence(*patrol);
    for (engine::Vec2 corner :
         {engine::Vec2{2, -2}, engine::Vec2{2, 2}, engine::Vec2{-2, 2}, engine::Vec2{-2, -2}}) {
        walk.Append(engine::MoveLocal(*patrol, corner, 1).SetEase(Ease::InOutSine));
    }
    walk.SetLoops(-1).SetRealTime();
}

}  // namespace

void BuildDemoScene(engine::Scene& scene, engine::Application&) {
    scene.Build([&] {
        scene.CreateObject("Spawner")->AddComponent<Spawner>();
        AddPulse(scene);
        AddPatrol(scene);
    });
    engine::Log::Debug("demo scene ready");
}

}  // namespace pixling
