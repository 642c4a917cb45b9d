#pragma once
// Runs the online services' requests off the frame thread, one at a time in the order they
// were asked for, and hands their results back to the frame loop: a job runs on the worker
// and returns the completion that DeliverResults later calls on the main thread.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class ServiceWorker {
public:
    using Completion = std::function<void()>;
    using Job = std::function<Completion()>;

    ServiceWorker();
    // Waits for the running job; jobs not started are dropped, completions not delivered.
    ~ServiceWorker();
    ServiceWorker(const ServiceWorker&) = delete;
    ServiceWorker& operator=(const ServiceWorker&) = delete;

    void Post(Job job);
    // Main thread: calls the completions of the jobs that finished, in their order.
    void DeliverResults();
    // Jobs queued or running (completions not counted).
    size_t Pending() const;
    // Blocks until every posted job has run (tests and shutdown).
    void WaitIdle() const;

private:
    void Run();

    mutable std::mutex mutex_;
    mutable std::condition_variable wake_;
    mutable std::condition_variable idle_;
    std::deque<Job> jobs_;
    std::deque<Completion> done_;
    size_t running_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
