#pragma once
// A drop shadow: a child sprite named "Shadow" that copies its owner's sprite and mirroring,
// drawn with its own material below the owner.

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {
class Material;
class SpriteRenderer;
}  // namespace engine

namespace pixling {

class FakeShadow : public engine::Component {
public:
    engine::Vec2 Offset{0, -0.1f};
    std::shared_ptr<engine::Material> material;
    std::string sortLayerName = "Default";
    int sortingOrder = 0;

    engine::SpriteRenderer* Shadow() const { return shadowSprite; }

protected:
    void OnStart() override;
    void OnPhysicsStep() override;

private:
    void Copy();

    engine::SpriteRenderer* originalSprite = nullptr;
    engine::SpriteRenderer* shadowSprite = nullptr;
    engine::Object* shadow = nullptr;
};

}  // namespace pixling
