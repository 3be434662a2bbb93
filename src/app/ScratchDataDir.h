// A player folder of its own for a run that must leave the player's store alone (an
// autoplay without --data-dir, a replay's re-run, which writes its header's choices and
// levels to the store), removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <string>

namespace kelkka {

class ScratchDataDir {
public:
    explicit ScratchDataDir(const std::string& purpose);
    ~ScratchDataDir();
    ScratchDataDir(const ScratchDataDir&) = delete;
    ScratchDataDir& operator=(const ScratchDataDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace kelkka
