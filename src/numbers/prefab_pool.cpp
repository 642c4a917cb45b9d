/*
 * Hands out scene objects, waking an inactive one before instantiating another, and tracks them by
 * raw pointer. A PoolMember component on each instance calls Forget on destruction, so the list
 * drops the pointer before it can dangle.
 */
#include "numbers/prefab_pool.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/scene.h"

namespace pixling {

// Rides on every pooled instance so the pool hears when the instance is destroyed.
class PoolMember : public engine::Component {
public:
    explicit PoolMember(PrefabPool* pool) : pool_(pool) {}
    void Leave() { pool_ = nullptr; }

protected:
    void OnDestroy() override {
        if (pool_) pool_->Forget(&GetObject());
    }

private:
    PrefabPool* pool_;
};

PrefabPool::PrefabPool(engine::Scene& scene, std::string prefab_, engine::Object* parent_)
    : prefab(std::move(prefab_)), parent(parent_), scene_(scene) {}

// Instances can outlive the pool, so each member is cut loose here; otherwise a later OnDestroy
// would call into a dead pool.
PrefabPool::~PrefabPool() {
    for (engine::Object* instance : pool) {
        if (auto* member = instance->GetComponent<PoolMember>()) member->Leave();
    }
}

engine::Object* PrefabPool::GetObject() {
    return FirstParkedOrNew();
}

engine::Object* PrefabPool::FirstParkedOrNew() {
    for (engine::Object* instance : pool) {
        if (!instance->ActiveSelf()) {
            instance->SetActive(true);
            return instance;
        }
    }
    engine::Object* made = nullptr;
    scene_.Build([&] {
        made = scene_.Instantiate(prefab, parent);
        made->AddComponent<PoolMember>(this);
    });
    pool.push_back(made);
    return made;
}

void PrefabPool::Forget(engine::Object* instance) {
    pool.erase(std::remove(pool.begin(), pool.end(), instance), pool.end());
}

LimitedPrefabPool::LimitedPrefabPool(engine::Scene& scene, std::string prefab_,
                                     engine::Object* parent_, int max_)
    : PrefabPool(scene, std::move(prefab_), parent_), max(max_) {
    // A max of 0 would make the modulo in GetObject divide by zero.
    if (max < 1) throw std::invalid_argument("a bounded pool needs a capacity of at least 1");
}

engine::Object* LimitedPrefabPool::GetObject() {
    // A destroyed instance shrinks the list below max, which leads back to FirstParkedOrNew until
    // it is full again; this also keeps pool[pointer] in range.
    if (static_cast<int>(pool.size()) >= max) {
        // Advances before use: with max 3 the turns go 1, 2, 0.
        pointer = (pointer + 1) % max;
        engine::Object* instance = pool[pointer];
        instance->SetActive(true);
        return instance;
    }
    return FirstParkedOrNew();
}

}  // namespace pixling
