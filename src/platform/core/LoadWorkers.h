// A few threads that load asset files ahead of the main thread (Resources::PrefetchDataFile).
// Jobs are plain reads and parses that touch no engine state. Where the platform has no
// threads (the browser build), there are no workers and nothing is loaded ahead.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class LoadWorkers {
public:
    explicit LoadWorkers(int threads);
    // Jobs not yet begun are dropped; running ones finish first.
    ~LoadWorkers();
    LoadWorkers(const LoadWorkers&) = delete;
    LoadWorkers& operator=(const LoadWorkers&) = delete;

    // false when there are no workers: the caller does the job itself when it needs it.
    bool available() const { return !threads_.empty(); }
    void Post(std::function<void()> job);

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace platform
