#pragma once
// Timed sequences written as coroutines:
//
//   engine::Routine Spawn() {
//       for (int i = 0; i < 3; ++i) {
//           SpawnOne();
//           co_await engine::WaitSeconds(2.5f);
//       }
//   }
//   engine::StartRoutine(*this, Spawn());
//
// A routine runs at once up to its first wait and is then resumed after the
// frame steps of the frame in which its wait is over. It belongs to a component
// or an object and is stopped, never to resume, when that owner stops being
// active (a component also when it is disabled) or is destroyed.
//
// A coroutine lambda keeps its captures in the lambda object, not in the
// routine: prefer member functions or functions taking their data as
// parameters, which are copied into the routine.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Component;
class Object;
class RoutineSystem;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { GameTime, RealTime, Frames, Until };
    Kind kind = Kind::Frames;
    double amount = 0;  // seconds, or frames
    std::function<bool()> until;
};

// The return type of a routine function. Hand it to StartRoutine; a routine
// that is never started is discarded without running.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr failure;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Gives up ownership of the coroutine frame.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// The awaitable that every wait below returns.
class RoutineAwaiter {
public:
    explicit RoutineAwaiter(RoutineWait wait) : wait_(std::move(wait)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) { handle.promise().wait = std::move(wait_); }
    void await_resume() const noexcept {}

private:
    RoutineWait wait_;
};

// Seconds of game time (slowed, sped and paused by the time scale).
inline RoutineAwaiter WaitSeconds(float seconds) {
    return RoutineAwaiter({RoutineWait::Kind::GameTime, seconds, {}});
}
// Seconds of real time, whatever the time scale.
inline RoutineAwaiter WaitRealSeconds(float seconds) {
    return RoutineAwaiter({RoutineWait::Kind::RealTime, seconds, {}});
}
// Resumes after the frame steps of the frame n frames after the current one
// (between frames, the next frame to run counts as the current one).
inline RoutineAwaiter WaitFrames(int frames = 1) {
    return RoutineAwaiter({RoutineWait::Kind::Frames, static_cast<double>(frames), {}});
}
// Checked once per frame, from the next frame on, until it holds.
inline RoutineAwaiter WaitUntil(std::function<bool()> condition) {
    return RoutineAwaiter({RoutineWait::Kind::Until, 0, std::move(condition)});
}

// Names one started routine; stays safe to use after the routine ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    // Ends the routine without resuming it again; its locals are destroyed.
    void Stop();

private:
    friend class RoutineSystem;
    RoutineHandle(RoutineSystem* system, uint32_t slot, uint32_t generation)
        : system_(system), slot_(slot), generation_(generation) {}
    RoutineSystem* system_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// Starting on an owner that is not active (or a component not enabled) logs
// an error and discards the routine, returning a handle that is not running.
RoutineHandle StartRoutine(Component& owner, Routine routine);
RoutineHandle StartRoutine(Object& owner, Routine routine);
void StopAllRoutines(Component& owner);
// The routines owned by the object itself, not those of its components.
void StopAllRoutines(Object& owner);

}  // namespace engine
