/*
 * Moves work through two queues under one mutex: Post fills the first, the worker thread runs its
 * jobs and puts their completions in the second, and DeliverResults empties that on the caller's
 * thread.
 */
#include "platform/services/service_worker.h"

#include <exception>

#include "platform/core/log.h"

namespace engine {

// The thread may run at once, so thread_ must stay declared after the mutex, conditions and queues
// it uses.
ServiceWorker::ServiceWorker() : thread_([this] { Run(); }) {}

ServiceWorker::~ServiceWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void ServiceWorker::Post(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void ServiceWorker::DeliverResults() {
    std::deque<Completion> ready;
    {
        std::lock_guard lock(mutex_);
        // Taken out under the lock but called without it, so a completion may itself call Post.
        ready.swap(done_);
    }
    for (Completion& c : ready) {
        if (c) c();
    }
}

size_t ServiceWorker::Pending() const {
    std::lock_guard lock(mutex_);
    return jobs_.size() + running_;
}

void ServiceWorker::WaitIdle() const {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return (jobs_.empty() && running_ == 0) || stopping_; });
}

void ServiceWorker::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) break;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Counted under the same lock as the removal, so WaitIdle cannot take a job in progress
        // for an empty worker.
        ++running_;
        lock.unlock();
        Completion completion;
        try {
            completion = job();
        } catch (const std::exception& e) {
            Log::Error(std::string("online services: a request failed: ") + e.what());
        }
        lock.lock();
        --running_;
        if (completion) done_.push_back(std::move(completion));
        if (jobs_.empty() && running_ == 0) idle_.notify_all();
    }
    idle_.notify_all();
}

}  // namespace engine
