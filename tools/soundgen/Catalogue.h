// Every sound the game ships, by its path under data/sounds, and how to make it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/soundgen/Synth.h"
#include "tools/soundgen/Wav.h"

namespace soundgen {

struct SoundFile {
    std::string path;   // "engine/throttle" is written to data/sounds/engine/throttle.wav
    bool loop = false;  // its last sample runs on into its first
    std::function<Samples()> make;
    // Long files (the music) are stored as ADPCM, a quarter of their 16-bit size: they are
    // most of the data a browser downloads before the game starts.
    WavCoding coding = WavCoding::Pcm16;
};

const std::vector<SoundFile>& Catalogue();

}  // namespace soundgen
