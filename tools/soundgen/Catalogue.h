// Every sound the game ships, by its path under data/sounds, and how to make it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace soundgen {

struct SoundFile {
    std::string path;   // "engine/throttle" is written to data/sounds/engine/throttle.wav
    bool loop = false;  // its last sample runs on into its first
    std::function<Samples()> make;
};

const std::vector<SoundFile>& Catalogue();

}  // namespace soundgen
