/*
 * Runs posted jobs on a fixed set of threads that share one queue, begun in the order posted.
 */
#include "platform/core/LoadWorkers.h"

namespace platform {

LoadWorkers::LoadWorkers(int threads) {
#ifndef __EMSCRIPTEN__
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Run(); });
#else
    (void)threads;
#endif
}

LoadWorkers::~LoadWorkers() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so a worker about to sleep cannot miss the wake-up.
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void LoadWorkers::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void LoadWorkers::Run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs unlocked, so other threads can post and take jobs meanwhile; an exception leaving
        // it would end the program.
        job();
    }
}

}  // namespace platform
