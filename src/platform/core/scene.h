#pragma once
// A scene owns its objects and drives every lifecycle call: the game never
// runs a loop of its own. One Frame() is: starts, physics steps, frame steps,
// late frame steps, then removal of what was destroyed.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/content.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace engine {

class Scene;

// A scene-wide engine service (physics world, particles, tweens, renderer).
// Made on first use by Scene::GetSystem<T>() and called after the components
// in each phase, in the order the systems were made.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // At the start of each frame, before any component call (input dispatch).
    virtual void BeforeFrame() {}
    virtual void AfterPhysicsStep() {}
    virtual void AfterFrameStep() {}
    virtual void AfterLateFrame() {}
    // A component stopped being active and enabled (disabled, deactivated or destroyed).
    virtual void ComponentStopped(Component&) {}
    // An object stopped being active in the hierarchy (also when it is destroyed).
    virtual void ObjectDeactivated(Object&) {}
    // An object was destroyed; nothing may touch it after this returns.
    virtual void ObjectDestroyed(Object&) {}
};

class Scene {
public:
    static constexpr int kMaxPhysicsStepsPerFrame = 8;
    static constexpr float kMaxFrameSeconds = 1.0f / 3.0f;

    Scene(Content& content, WallClock& clock, uint64_t seed = 12345);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Objects made inside Build() (and by Instantiate) wake together when it
    // returns: first every component's OnCreate in creation order, then OnEnable
    // for the active ones; so references set while building are in place, and
    // every manager has registered before any object becomes active.
    void Build(const std::function<void()>& build);
    Object* CreateObject(std::string name, Object* parent = nullptr);
    // Makes an object from the template registered at path; throws
    // std::invalid_argument naming the path when there is none.
    Object* Instantiate(std::string_view templatePath, Object* parent = nullptr);
    // Ends the object and its descendants now (OnDisable, OnDestroy); memory is
    // released after the current phase, so callers on the stack stay safe.
    void Destroy(Object* object);

    Object* Find(std::string_view name) const;
    Object* FindWithTag(std::string_view tag) const;
    std::vector<Object*> FindAllWithTag(std::string_view tag) const;
    template <class T>
    T* FindComponent(bool includeInactive = false) const;
    std::vector<Object*> Roots() const;

    // Advances one frame by realSeconds of real time.
    void Frame(float realSeconds);
    // Tell every active component that the program lost or regained the focus, or is ending
    // (OnApplicationFocus, OnApplicationQuit). Quit is told once; later calls do nothing.
    void ApplicationFocus(bool focus);
    void ApplicationQuit();
    bool QuitTold() const { return quitTold_; }

    const Time& GetTime() const { return time_; }
    void SetTimeScale(float scale);
    void SetFixedDeltaTime(float seconds);
    Random& GetRandom() { return random_; }
    WallClock& GetClock() const { return clock_; }
    Content& GetContent() const { return content_; }

    template <class T>
    T& GetSystem();
    template <class T>
    T* FindSystem() const;

    size_t ObjectCount() const { return objects_.size(); }

private:
    friend class Object;
    friend class Component;

    void Wake(Object& object);
    void WakeComponent(Component& component);
    void Enliven(Component& component);
    void Quiet(Component& component);
    void ActiveChanged(Object& object);
    void EndObject(Object& object);
    void RunStarts();
    void PhysicsStep();
    // To every live, started component of listeners, in creation order.
    template <class Call>
    void Dispatch(const std::vector<Component*>& listeners, Call call);
    template <class Call>
    void DispatchLive(Call call);
    void Flush();
    template <class Notice>
    void NotifySystems(Notice notice);

    Content& content_;
    WallClock& clock_;
    Random random_;
    Time time_;
    double physicsAccumulator_ = 0;
    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Component*> components_;  // woken components in creation order
    // The woken components whose class overrides each per-step hook, in creation order: the
    // steps walk these, not every component.
    std::vector<Component*> frameListeners_;
    std::vector<Component*> physicsStepListeners_;
    std::vector<Component*> lateFrameListeners_;
    std::vector<Component*> pendingStart_;
    std::vector<Object*> building_;
    int buildDepth_ = 0;
    int dispatchDepth_ = 0;
    bool needsFlush_ = false;
    bool quitTold_ = false;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    std::vector<std::type_index> systemTypes_;
};

template <class T>
T* Scene::FindComponent(bool includeInactive) const {
    for (const auto& object : objects_) {
        if (object->destroyed_ || (!includeInactive && !object->activeInHierarchy_)) continue;
        if (T* c = object->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
T& Scene::GetSystem() {
    if (T* existing = FindSystem<T>()) return *existing;
    auto made = std::make_unique<T>(*this);
    T& ref = *made;
    systems_.push_back(std::move(made));
    systemTypes_.emplace_back(typeid(T));
    return ref;
}

template <class T>
T* Scene::FindSystem() const {
    for (size_t i = 0; i < systems_.size(); ++i) {
        if (systemTypes_[i] == typeid(T)) return static_cast<T*>(systems_[i].get());
    }
    return nullptr;
}

}  // namespace engine
