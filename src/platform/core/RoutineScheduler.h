// Keeps the running timed routines and resumes each when its wait is over.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Routine.h"

namespace platform {

class Component;
class Time;

class RoutineScheduler {
public:
    enum class Phase { Frame, EndOfFrame };

    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Takes a routine that has run to its first wait (or to its end: its id is then over).
    RoutineId Start(Component* owner, std::string name, Routine routine, const Time& time);
    void Stop(RoutineId id);
    // Every routine of the owner started under this name.
    void Stop(const Component* owner, std::string_view name);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineId id) const;
    bool IsRunning(const Component* owner, std::string_view name) const;
    size_t Count() const;

    // Resumes every routine whose wait is over in this phase.
    void Resume(Phase phase, const Time& time);

private:
    struct Entry {
        Routine::Handle handle;
        RoutineId id;
        Component* owner;
        std::string name;
        std::uint64_t pass;   // the pass in which the routine took its current wait
        std::uint64_t frame;  // and the frame
        bool dead;
    };
    void TakeWait(Entry& e, const Time& time);
    bool Ready(const Entry& e, Phase phase, const Time& time) const;
    void Compact();

    std::vector<Entry> entries_;
    std::uint64_t pass_ = 0;
    std::uint64_t lastSerial_ = 0;
    int resuming_ = 0;
};

}  // namespace platform
