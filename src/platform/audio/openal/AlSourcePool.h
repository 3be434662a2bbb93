// OpenAL sources handed out to sounds while they play and taken back when they end, up to
// a cap, so a scene of many silent audio sources holds few device voices.
#pragma once

#include <AL/al.h>

#include <cstddef>
#include <vector>

namespace platform {

class AlSourcePool {
public:
    explicit AlSourcePool(size_t cap) : cap_(cap) {}
    ~AlSourcePool();
    AlSourcePool(const AlSourcePool&) = delete;
    AlSourcePool& operator=(const AlSourcePool&) = delete;

    // A stopped source without a buffer; 0 when all `cap` are in use or the device has no
    // more.
    ALuint Acquire();
    // Stops the source and takes it back.
    void Release(ALuint source);
    size_t inUse() const { return made_.size() - free_.size(); }
    size_t cap() const { return cap_; }

private:
    size_t cap_;
    std::vector<ALuint> made_;
    std::vector<ALuint> free_;
};

}  // namespace platform
