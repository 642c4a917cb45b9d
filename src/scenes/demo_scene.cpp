#include "scenes/demo_scene.h"

#include <cmath>

namespace pixling {
namespace {

// Swings its object back and forth along x.
class Swing : public engine::Component {
public:
    explicit Swing(float speed) : speed_(speed) {}

protected:
    void OnFrame() override {
        phase_ += GetTime().deltaTime * speed_;
        GetTransform().SetLocalPosition(
            {std::sin(phase_) * 2.0f, GetTransform().LocalPosition().y});
    }

private:
    float speed_;
    float phase_ = 0;
};

}  // namespace

void BuildDemoScene(engine::Scene& scene, engine::Application&) {
    scene.Build([&] {
        for (int i = 0; i < 4; ++i) {
            engine::Object* o = scene.CreateObject("Mover" + std::to_string(i));
            o->GetTransform().SetLocalPosition({0, static_cast<float>(i)});
            o->AddComponent<Swing>(1.0f + static_cast<float>(i) * 0.5f);
        }
    });
}

}  // namespace pixling
