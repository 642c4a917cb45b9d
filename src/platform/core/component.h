#pragma once
// Base of every behaviour. A component belongs to one object and receives the
// lifecycle calls from its scene in creation order.

#include <cstdint>
#include <type_traits>

namespace engine {

class Object;
class Scene;
class Transform;
struct Time;
struct Contact;
struct ParticleHitReport;
class ParticleTriggerReport;

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& GetObject() const { return *object_; }
    Scene& GetScene() const;
    Transform& GetTransform() const;
    const Time& GetTime() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool Started() const { return started_; }
    // Ended with its object, which the scene frees at the end of the frame.
    bool Destroyed() const { return destroyed_; }

    // The per-step hooks class T leaves as Component's own empty ones (QuietHook bits): the
    // scene passes over those instead of calling them. A hook that name lookup finds in
    // Component itself is not overridden; an override it cannot reach from here (declared
    // protected or private) counts as one.
    enum QuietHook : uint8_t { kQuietFrame = 1, kQuietPhysicsStep = 2, kQuietLateFrame = 4 };
    template <class T>
    static constexpr uint8_t QuietHooks() {
        using Hook = void (Component::*)();
        uint8_t quiet = 0;
        if constexpr (requires { requires std::is_same_v<decltype(&T::OnFrame), Hook>; })
            quiet |= kQuietFrame;
        if constexpr (requires { requires std::is_same_v<decltype(&T::OnPhysicsStep), Hook>; })
            quiet |= kQuietPhysicsStep;
        if constexpr (requires { requires std::is_same_v<decltype(&T::OnLateFrame), Hook>; })
            quiet |= kQuietLateFrame;
        return quiet;
    }

    // Reports from the physics and particle adapters, delivered outside the world step.
    virtual void OnContactBegin(const Contact&) {}
    virtual void OnTriggerBegin(const Contact&) {}
    virtual void OnParticleHit(const ParticleHitReport&) {}
    virtual void OnParticleTrigger(ParticleTriggerReport&) {}

protected:
    Component() = default;

    // Once, after the object and its components are set up (managers register here).
    virtual void OnCreate() {}
    // Each time it becomes active and enabled.
    virtual void OnEnable() {}
    // Once, before its first frame step.
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnLateFrame() {}
    // Each time it stops being active and enabled.
    virtual void OnDisable() {}
    // Once, when destroyed.
    virtual void OnDestroy() {}
    // The program's window lost (false) or regained (true) the input focus; on a phone, the
    // program went to the background or came back.
    virtual void OnApplicationFocus(bool /*focus*/) {}
    // The program is about to end (window closed, quit asked, signal, run limit); the last
    // moment to keep what must survive. Frames no longer follow.
    virtual void OnApplicationQuit() {}

private:
    friend class Object;
    friend class Scene;
    template <class T>
    friend T* ComponentCast(Component* component);

    uint8_t quietHooks_ = 0;  // QuietHooks of its class, set when it is added

    // ComponentCast's answers for this component: bit 2q says question q was asked, bit 2q + 1
    // holds the answer. A component's complete type never changes, so neither do they.
    uint64_t castAnswers_ = 0;

    Object* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;    // OnCreate ran
    bool live_ = false;       // OnEnable ran without a matching OnDisable
    bool started_ = false;    // OnStart ran
    bool destroyed_ = false;  // removed from every further call
};

}  // namespace engine
