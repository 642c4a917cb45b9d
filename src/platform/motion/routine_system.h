#pragma once
// Keeps the scene's running routines and resumes them after the frame steps.

#include <cstdint>
#include <vector>

#include "platform/core/scene.h"
#include "platform/motion/routine.h"

namespace engine {

class RoutineSystem final : public SceneSystem {
public:
    explicit RoutineSystem(Scene& scene) : scene_(scene) {}
    ~RoutineSystem() override;

    RoutineHandle Start(Object& object, Component* component, Routine routine);
    bool IsRunning(uint32_t slot, uint32_t generation) const;
    void Stop(uint32_t slot, uint32_t generation);
    void StopOwnedBy(const Object* object, const Component* component);
    size_t RunningCount() const { return slots_.size() - free_.size(); }

    void AfterFrameStep() override;
    void ComponentStopped(Component& component) override;
    void ObjectDeactivated(Object& object) override;

private:
    struct Slot {
        Routine::Handle handle;
        const Object* object = nullptr;        // owner when no component owns it
        const Component* component = nullptr;  // owner, when a component
        uint32_t generation = 0;
        double until = 0;        // game or real time, or frame index, that ends the wait
        uint64_t armedPass = 0;  // the resume pass during which the wait began
        bool resuming = false;   // inside its own body right now
        bool stopping = false;   // stop asked while resuming
    };

    // Runs the routine to its next wait; frees the slot when it ends.
    void Resume(uint32_t index);
    void ArmWait(Slot& slot);
    bool WaitOver(Slot& slot);
    void Free(uint32_t index);

    Scene& scene_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    uint32_t generationCounter_ = 0;
    uint64_t pass_ = 0;  // resume passes so far
};

}  // namespace engine
