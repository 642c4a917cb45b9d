/*
 * Runs objects and their components from creation to release. A component passes through
 * WakeComponent (OnCreate), Enliven (OnEnable) and RunStarts (OnStart), then hears the phases of
 * Frame, and leaves through Quiet (OnDisable) and EndObject (OnDestroy). Destroy only marks and
 * unlinks; Flush frees the memory later. The listener lists hold plain pointers, so code that
 * walks them raises dispatchDepth_ to make Destroy put off that release.
 */
#include "platform/core/scene.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/guarded_call.h"

namespace engine {

Scene::Scene(Content& content, WallClock& clock, uint64_t seed)
    : content_(content), clock_(clock), random_(seed) {}

Scene::~Scene() {
    // Roots() is a snapshot of plain pointers, and one root's OnDestroy may destroy another;
    // holding the depth up keeps them all in memory until the loop is done.
    ++dispatchDepth_;
    for (Object* root : Roots()) Destroy(root);
    --dispatchDepth_;
    objects_.clear();
    systems_.clear();
}

void Scene::Build(const std::function<void()>& build) {
    ++buildDepth_;
    try {
        build();
    } catch (...) {
        --buildDepth_;
        throw;
    }
    // An inner Build, such as an Instantiate within a template, only adds to building_; the
    // outermost one wakes the whole batch.
    if (--buildDepth_ > 0) return;
    // Take the whole batch in before any call, so OnCreate sees a complete tree.
    std::vector<Object*> batch;
    // Emptied before any callback runs, so an Instantiate from OnCreate starts a batch of its own.
    batch.swap(building_);
    for (Object* o : batch) {
        if (o->destroyed_) continue;
        o->awake_ = true;
        // Reads the parent's flag, so a parent from the same batch must come earlier in it;
        // passing the parent to CreateObject gives that order.
        o->activeInHierarchy_ = o->activeSelf_ && (!o->parent_ || o->parent_->activeInHierarchy_);
    }
    for (Object* o : batch) {
        for (size_t i = 0; i < o->components_.size() && !o->destroyed_; ++i) {
            WakeComponent(*o->components_[i]);
        }
    }
    // OnEnable has its own pass after the OnCreate pass; Enliven skips components that a callback
    // has already made live.
    for (Object* o : batch) {
        if (o->destroyed_ || !o->activeInHierarchy_) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.enabled_ && !c.destroyed_) Enliven(c);
        }
    }
    if (dispatchDepth_ == 0) Flush();
}

Object* Scene::CreateObject(std::string name, Object* parent) {
    objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
    Object* object = objects_.back().get();
    if (parent) object->SetParent(parent);
    if (buildDepth_ > 0) {
        building_.push_back(object);
    } else {
        // Outside a build the object is awake at once, so each AddComponent on it runs OnCreate,
        // and OnEnable if active, before returning. Setting this after SetParent keeps that call
        // from sending active changes.
        object->awake_ = true;
        object->activeInHierarchy_ = !parent || parent->activeInHierarchy_;
    }
    return object;
}

Object* Scene::Instantiate(std::string_view templatePath, Object* parent) {
    const Content::TemplateBuilder* builder = content_.FindTemplate(templatePath);
    if (!builder) throw std::invalid_argument("no template at '" + std::string(templatePath) + "'");
    // Keeps what follows the last slash: "Prefabs/RelicPopup" gives "RelicPopup". Without a slash
    // npos + 1 wraps to 0 and the whole path is the name.
    std::string name(templatePath.substr(templatePath.find_last_of('/') + 1));
    Object* root = nullptr;
    Build([&] {
        root = CreateObject(name, parent);
        (*builder)(*root);
    });
    return root;
}

void Scene::WakeComponent(Component& c) {
    if (c.created_ || c.destroyed_) return;
    // Set before OnCreate, because a component added in there makes Wake walk this object again.
    c.created_ = true;
    components_.push_back(&c);
    // A set quiet bit keeps the component off that phase's list, so the phase spends no time on
    // it.
    if ((c.quietHooks_ & Component::kQuietFrame) == 0) frameListeners_.push_back(&c);
    if ((c.quietHooks_ & Component::kQuietPhysicsStep) == 0) physicsStepListeners_.push_back(&c);
    if ((c.quietHooks_ & Component::kQuietLateFrame) == 0) lateFrameListeners_.push_back(&c);
    CallGuarded(c, "OnCreate", [&] { c.OnCreate(); });
}

void Scene::Enliven(Component& c) {
    if (c.live_ || c.destroyed_ || !c.created_) return;
    c.live_ = true;
    // Switching off and on before the first start queues the component twice; RunStarts skips the
    // second entry by started_.
    if (!c.started_) pendingStart_.push_back(&c);
    CallGuarded(c, "OnEnable", [&] { c.OnEnable(); });
}

void Scene::Quiet(Component& c) {
    if (!c.live_) return;
    // Cleared before the callback, so an OnDisable that leads back here does not run twice.
    c.live_ = false;
    CallGuarded(c, "OnDisable", [&] { c.OnDisable(); });
    NotifySystems([&](SceneSystem& s) { s.ComponentStopped(c); });
}

template <class Notice>
void Scene::NotifySystems(Notice notice) {
    // By index: a notice may make a new system.
    for (size_t i = 0; i < systems_.size(); ++i) notice(*systems_[i]);
}

void Scene::Wake(Object& object) {
    // Walks all components, not just the new one, and relies on created_ and live_ to pass over
    // those already handled. By index, since a callback may add more.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        WakeComponent(c);
        if (object.activeInHierarchy_ && c.enabled_ && !object.destroyed_) Enliven(c);
    }
}

// Called after the object's activeInHierarchy_ flipped; its children follow.
void Scene::ActiveChanged(Object& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (!c.enabled_ || c.destroyed_) continue;
        if (object.activeInHierarchy_) {
            Enliven(c);
        } else {
            Quiet(c);
        }
        // A callback may have flipped the object again; stop following a stale state.
        if (object.destroyed_) return;
    }
    if (!object.activeInHierarchy_)
        NotifySystems([&](SceneSystem& s) { s.ObjectDeactivated(object); });
    for (Object* child : object.Children()) child->RefreshActive();
}

void Scene::Destroy(Object* object) {
    if (!object || object->destroyed_) return;
    // Held as one step, so the whole subtree stays in memory until every part
    // has ended: a parent's OnDestroy may still touch the children it knows.
    ++dispatchDepth_;
    // A copy: each child takes itself out of the list as it goes.
    const std::vector<Object*> children = object->Children();
    // Children end before their parent, so OnDestroy runs from the leaves up.
    for (Object* child : children) Destroy(child);
    EndObject(*object);
    if (object->parent_) {
        auto& siblings = object->parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
        object->parent_ = nullptr;
    }
    --dispatchDepth_;
    needsFlush_ = true;
    // Inside a dispatch or a build the memory stays until a later Flush.
    if (dispatchDepth_ == 0 && buildDepth_ == 0) Flush();
}

void Scene::EndObject(Object& object) {
    // Marked before the callbacks, so a SetActive or Destroy on this object from within them does
    // nothing, and a component added then is not woken.
    object.destroyed_ = true;
    bool wasActive = object.activeInHierarchy_;
    object.activeInHierarchy_ = false;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (wasActive) Quiet(c);
        // OnDestroy goes only to components that had OnCreate; the others are just marked.
        if (c.created_ && !c.destroyed_) {
            c.destroyed_ = true;
            CallGuarded(c, "OnDestroy", [&] { c.OnDestroy(); });
        }
        c.destroyed_ = true;
    }
    if (wasActive) NotifySystems([&](SceneSystem& s) { s.ObjectDeactivated(object); });
    NotifySystems([&](SceneSystem& s) { s.ObjectDestroyed(object); });
}

Object* Scene::Find(std::string_view name) const {
    // Creation order decides between equal names, and inactive objects are not found.
    for (const auto& o : objects_) {
        if (!o->destroyed_ && o->activeInHierarchy_ && o->name_ == name) return o.get();
    }
    return nullptr;
}

Object* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_) {
        if (!o->destroyed_ && o->activeInHierarchy_ && o->tag_ == tag) return o.get();
    }
    return nullptr;
}

std::vector<Object*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<Object*> found;
    for (const auto& o : objects_) {
        if (!o->destroyed_ && o->activeInHierarchy_ && o->tag_ == tag) found.push_back(o.get());
    }
    return found;
}

std::vector<Object*> Scene::Roots() const {
    std::vector<Object*> roots;
    for (const auto& o : objects_) {
        if (!o->destroyed_ && !o->parent_) roots.push_back(o.get());
    }
    return roots;
}

void Scene::SetTimeScale(float scale) {
    // A negative scale becomes 0, which pauses game time.
    time_.timeScale = std::max(0.0f, scale);
}

void Scene::SetFixedDeltaTime(float seconds) {
    time_.fixedDeltaTime = std::max(0.0f, seconds);
}

template <class Call>
void Scene::Dispatch(const std::vector<Component*>& listeners, Call call) {
    ++dispatchDepth_;
    // Components woken during this phase join it from the next frame on.
    const size_t count = listeners.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = listeners[i];
        // Checked right before each call, so a component switched off by an earlier listener in
        // the same phase is skipped.
        if (!c->live_ || !c->started_) continue;
        call(*c);
    }
    --dispatchDepth_;
}

void Scene::RunStarts() {
    ++dispatchDepth_;
    std::vector<Component*> starting;
    // A component made live by an OnStart lands in the emptied queue and starts on the next frame.
    starting.swap(pendingStart_);
    for (Component* c : starting) {
        if (c->started_ || c->destroyed_) continue;
        if (!c->live_) continue;  // re-queued when it becomes active again
        c->started_ = true;
        CallGuarded(*c, "OnStart", [&] { c->OnStart(); });
    }
    --dispatchDepth_;
}

void Scene::PhysicsStep() {
    time_.inPhysicsStep = true;
    // Callbacks read the fixed step as deltaTime during the step; the frame's own value is put
    // back afterwards.
    const float frameDelta = time_.deltaTime;
    time_.deltaTime = time_.fixedDeltaTime;
    Dispatch(physicsStepListeners_,
             [](Component& c) { CallGuarded(c, "OnPhysicsStep", [&] { c.OnPhysicsStep(); }); });
    ++dispatchDepth_;
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterPhysicsStep();
    --dispatchDepth_;
    time_.fixedTime += time_.fixedDeltaTime;
    ++time_.physicsStepCount;
    time_.deltaTime = frameDelta;
    time_.inPhysicsStep = false;
}

void Scene::Frame(float realSeconds) {
    // A long stall counts as kMaxFrameSeconds at most, so game time does not leap after it.
    const float real = std::clamp(realSeconds, 0.0f, kMaxFrameSeconds);
    time_.unscaledDeltaTime = real;
    time_.deltaTime = real * time_.timeScale;
    time_.unscaledTime += real;
    time_.time += time_.deltaTime;

    ++dispatchDepth_;
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeforeFrame();
    --dispatchDepth_;

    RunStarts();

    // Fixed steps of game time: with the step kept at 0.02 x the time scale this
    // is 50 steps per real second at any speed, and none while paused.
    physicsAccumulator_ += time_.deltaTime;
    int steps = 0;
    constexpr double kSlack = 1e-7;
    // With a step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over; the next 0.05
    // makes 0.06 and runs three. kSlack lets a step run when rounding leaves the sum a hair short.
    while (time_.fixedDeltaTime > 0 && physicsAccumulator_ + kSlack >= time_.fixedDeltaTime &&
           steps < kMaxPhysicsStepsPerFrame) {
        physicsAccumulator_ -= time_.fixedDeltaTime;
        PhysicsStep();
        ++steps;
    }
    if (steps == kMaxPhysicsStepsPerFrame) {
        // At the cap the backlog is cut to one step at most, so a slow frame does not burden the
        // following ones.
        physicsAccumulator_ = std::min<double>(physicsAccumulator_, time_.fixedDeltaTime);
    }
    // With steps switched off no time is saved up, so switching them on again brings no burst.
    if (time_.fixedDeltaTime <= 0) physicsAccumulator_ = 0;
    // A step taken on kSlack can leave the sum slightly below zero.
    if (physicsAccumulator_ < 0) physicsAccumulator_ = 0;

    Dispatch(frameListeners_,
             [](Component& c) { CallGuarded(c, "OnFrame", [&] { c.OnFrame(); }); });
    ++dispatchDepth_;
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterFrameStep();
    --dispatchDepth_;

    Dispatch(lateFrameListeners_,
             [](Component& c) { CallGuarded(c, "OnLateFrame", [&] { c.OnLateFrame(); }); });
    ++dispatchDepth_;
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterLateFrame();
    --dispatchDepth_;

    ++time_.frameCount;
    Flush();
}

// Also to components that have not had their first frame yet: a quit right after start must
// still reach them.
template <class Call>
void Scene::DispatchLive(Call call) {
    ++dispatchDepth_;
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c->live_) call(*c);
    }
    --dispatchDepth_;
    if (dispatchDepth_ == 0) Flush();
}

void Scene::ApplicationFocus(bool focus) {
    DispatchLive([focus](Component& c) {
        CallGuarded(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(focus); });
    });
}

void Scene::ApplicationQuit() {
    // Components hear of the quit once, however often this is called.
    if (quitTold_) return;
    quitTold_ = true;
    DispatchLive(
        [](Component& c) { CallGuarded(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); }); });
}

void Scene::Flush() {
    if (!needsFlush_) return;
    needsFlush_ = false;
    const auto ended = [](Component* c) { return c->destroyed_; };
    // The pointer lists are cleared before objects_, because ended reads each component and
    // erasing an object frees its components.
    std::erase_if(components_, ended);
    std::erase_if(frameListeners_, ended);
    std::erase_if(physicsStepListeners_, ended);
    std::erase_if(lateFrameListeners_, ended);
    std::erase_if(pendingStart_, ended);
    std::erase_if(building_, [](Object* o) { return o->destroyed_; });
    std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o->destroyed_; });
}

}  // namespace engine
