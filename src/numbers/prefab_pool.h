#pragma once
// Pools of scene objects made from a content template and reused instead of made anew. An
// instance goes back to its pool by becoming inactive, which takes it out of every update,
// input and physics callback. An instance destroyed by someone else leaves its pool.

#include <string>
#include <vector>

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace pixling {

class PrefabPool {
public:
    PrefabPool(engine::Scene& scene, std::string prefab, engine::Object* parent);
    virtual ~PrefabPool();
    PrefabPool(const PrefabPool&) = delete;
    PrefabPool& operator=(const PrefabPool&) = delete;

    // A ready, active object: the first parked one, else a new one under the parent.
    virtual engine::Object* GetObject();

    // Every instance made by this pool and still alive, in creation order.
    const std::vector<engine::Object*>& Pool() const { return pool; }

protected:
    engine::Object* FirstParkedOrNew();

    std::vector<engine::Object*> pool;
    std::string prefab;
    engine::Object* parent;

private:
    friend class PoolMember;
    void Forget(engine::Object* instance);

    engine::Scene& scene_;
};

// A pool of at most `max` instances; once full it hands them out in turn (round robin),
// taking over an instance even if it is still in use.
class LimitedPrefabPool : public PrefabPool {
public:
    LimitedPrefabPool(engine::Scene& scene, std::string prefab, engine::Object* parent, int max);

    engine::Object* GetObject() override;

    int Max() const { return max; }
    int Pointer() const { return pointer; }

private:
    int max;
    int pointer = 0;
};

}  // namespace pixling
