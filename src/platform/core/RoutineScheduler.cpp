#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {

namespace {

// Free blocks by size class (multiples of 64 bytes, up to 4 KiB); bigger frames use the heap.
// Everything runs on the main thread, so the lists need no lock.
constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClasses = 64;

struct FreeBlock {
    FreeBlock* next;
};

FreeBlock*& FreeList(std::size_t sizeClass) {
    static FreeBlock* lists[kClasses] = {};
    return lists[sizeClass];
}

std::size_t ClassOf(std::size_t size) { return (size + kClassBytes - 1) / kClassBytes - 1; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    if (FreeBlock* block = FreeList(c)) {
        FreeList(c) = block->next;
        return block;
    }
    return ::operator new((c + 1) * kClassBytes);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    auto* block = static_cast<FreeBlock*>(frame);
    block->next = FreeList(c);
    FreeList(c) = block;
}

void Routine::promise_type::unhandled_exception() noexcept {
    // Game code raises no errors of its own; a throw ends the routine and is logged.
    LogError("a timed routine ended with an exception");
}

RoutineScheduler::RoutineScheduler() { entries_.reserve(64); }

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_) e.handle.destroy();
}

RoutineId RoutineScheduler::Start(Component* owner, std::string name, Routine routine,
                                  const Time& time) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    const RoutineId id{++lastSerial_};
    if (h.done()) {
        h.destroy();
        return id;
    }
    entries_.push_back(Entry{h, id, owner, std::move(name), pass_, 0, false});
    TakeWait(entries_.back(), time);
    return id;
}

void RoutineScheduler::TakeWait(Entry& e, const Time& time) {
    WaitRequest& w = e.handle.promise().wait;
    e.pass = pass_;
    e.frame = time.frameCount();
    if (w.kind == WaitRequest::Kind::Seconds) {
        w.deadline = time.time() + w.seconds;
    } else if (w.kind == WaitRequest::Kind::SecondsRealtime) {
        w.deadline = time.unscaledTime() + w.seconds;
    }
    w.deadlineSet = true;
}

bool RoutineScheduler::Ready(const Entry& e, Phase phase, const Time& time) const {
    if (e.dead || e.pass >= pass_) return false;  // a wait taken in this pass waits for the next
    const WaitRequest& w = e.handle.promise().wait;
    if (phase == Phase::EndOfFrame) return w.kind == WaitRequest::Kind::EndOfFrame;
    switch (w.kind) {
        case WaitRequest::Kind::Seconds:
        case WaitRequest::Kind::SceneTime: return time.time() >= w.deadline;
        case WaitRequest::Kind::SecondsRealtime: return time.unscaledTime() >= w.deadline;
        case WaitRequest::Kind::NextFrame: return time.frameCount() > e.frame;
        case WaitRequest::Kind::Until: return w.test(w.predicate);
        case WaitRequest::Kind::None: return true;
        case WaitRequest::Kind::EndOfFrame: return false;
    }
    return false;
}

void RoutineScheduler::Resume(Phase phase, const Time& time) {
    ++pass_;
    ++resuming_;
    // Routines started during this pass are appended and wait for a later pass.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!Ready(entries_[i], phase, time)) continue;
        Routine::Handle h = entries_[i].handle;
        h.resume();
        Entry& e = entries_[i];  // the vector may have grown during the resume
        if (h.done()) {
            e.dead = true;
        } else if (!e.dead) {
            TakeWait(e, time);
        }
    }
    --resuming_;
    Compact();
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : entries_) {
        if (e.id == id) e.dead = true;
    }
    Compact();
}

void RoutineScheduler::Stop(const Component* owner, std::string_view name) {
    for (auto& e : entries_) {
        if (e.owner == owner && e.name == name) e.dead = true;
    }
    Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& e : entries_) {
        if (e.owner == owner) e.dead = true;
    }
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return !e.dead && e.id == id; });
}

bool RoutineScheduler::IsRunning(const Component* owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.dead && e.owner == owner && e.name == name;
    });
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

void RoutineScheduler::Compact() {
    // A routine may stop itself while it runs; its frame is destroyed once no resume is on
    // the stack.
    if (resuming_ > 0) return;
    auto dead = std::remove_if(entries_.begin(), entries_.end(), [](Entry& e) {
        if (!e.dead) return false;
        e.handle.destroy();
        return true;
    });
    entries_.erase(dead, entries_.end());
}

}  // namespace platform
