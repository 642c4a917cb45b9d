#pragma once
// The scene's 2D physics: steps the simulation once per physics step with the
// scene's fixed step, keeps the layer collision matrix and hands contact and
// trigger reports to the touching objects after the step, when handlers may
// change the world freely.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/scene.h"

class b2World;

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld final : public SceneSystem {
public:
    static constexpr int kLayerCount = 32;
    static constexpr Vec2 kDefaultGravity{0, -9.81f};

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Scene& GetScene() const { return scene_; }

    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);
    // Resting bodies fall asleep and cost nothing until touched; on by default.
    void SetAllowSleeping(bool allow);

    // Layers 0..31; every pair collides until told otherwise. Out-of-range
    // layers are ignored here and treated as layer 0 on objects.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    // Bit i set when the layer collides with layer i.
    uint32_t CollisionMask(int layer) const;
    static int ClampLayer(int layer);

    // Every live collider, in the order they joined.
    const std::vector<Collider*>& Colliders() const { return colliders_; }

    void AfterPhysicsStep() override;

    // Milliseconds spent inside the physics engine's own steps since the world was made, as
    // the engine times them (benchmarks tell its share of a frame with it).
    double EngineMilliseconds() const { return engineMilliseconds_; }

private:
    friend class Collider;
    friend class Rigidbody;
    struct Listener;
    struct PendingReport;
    struct LayerFilter;

    b2World& B2() { return *world_; }
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    uint32_t FilterVersion() const { return filterVersion_; }
    bool LayersCollide(const Collider& a, const Collider& b) const;
    void Step(float seconds);
    void Deliver(const PendingReport& report, bool firstSide);

    Scene& scene_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<LayerFilter> filter_;
    std::array<uint32_t, kLayerCount> collides_{};
    uint32_t filterVersion_ = 1;
    double engineMilliseconds_ = 0;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<PendingReport> pending_;
    std::vector<PendingReport> delivering_;
};

}  // namespace engine
