#include "tools/soundgen/Catalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/soundgen/Effects.h"
#include "tools/soundgen/EngineSounds.h"
#include "tools/soundgen/Music.h"

namespace soundgen {

namespace {

constexpr double kOverlap = 0.1;

// The backup voice's revolution bands (degrees per second of wheel turn) and how far it
// bends each layer's pitch across its band.
struct Band {
    double min, normal, max, pitching;
};
constexpr Band kBands[16] = {
    {500, 720, 920, 0.12},     {750, 930, 1360, 0.12},   {1120, 1559, 1829, 0.12},
    {1669, 2028, 2474, 0.12},  {2224, 2670, 2943, 0.11}, {2783, 3145, 3575, 0.10},
    {3335, 3774, 4036, 0.09},  {3882, 4239, 4525, 0.08}, {4355, 4721, 4993, 0.06},
    {4833, 5194, 5625, 0.06},  {5384, 5823, 6123, 0.06}, {5943, 6313, 6616, 0.06},
    {6436, 6808, 7088, 0.06},  {6928, 7294, 7589, 0.06}, {7419, 7788, 8060, 0.06},
    {7900, 8261, 10000, 0.06},
};
constexpr double kIdleFiring = 42.0;  // layer 0 at its normal revolutions, Hz

// The pitch the voice plays a layer at, at revolutions r within or above its band.
double Bend(const Band& b, double r) {
    if (r < b.normal) return 1.0 - b.pitching + b.pitching * (r - b.min) / (b.normal - b.min);
    return 1.0 + b.pitching * std::min(1.0, (r - b.normal) / (b.max - b.normal));
}

// Each layer's firing frequency. Where two layers crossfade they should sound at one pitch,
// so each steps up from the last by the mean ratio of their bends over the overlap.
std::vector<double> LayerFirings() {
    std::vector<double> firing = {kIdleFiring};
    for (int i = 0; i + 1 < 16; ++i) {
        const Band& low = kBands[i];
        const Band& high = kBands[i + 1];
        double sum = 0.0;
        int n = 0;
        for (double r = high.min; r <= std::min(low.max, high.normal); r += 5.0, ++n) {
            sum += std::log(Bend(low, r)) - std::log(Bend(high, r));
        }
        firing.push_back(firing.back() * std::exp(sum / n));
    }
    return firing;
}

SoundFile Loop(std::string path, Samples (*make)(double), double seconds) {
    return {std::move(path), true,
            [make, seconds] { return MakeLoop(make(seconds + kOverlap), kOverlap); }};
}

SoundFile Shot(std::string path, Samples (*make)()) { return {std::move(path), false, make}; }

std::vector<SoundFile> Build() {
    // The engine voice's sixteen sources, in the order of their Audio1 … Audio16 fields.
    std::vector<SoundFile> files = {
        Loop("engine/released", Coasting, 1.5),
        Loop("engine/idle", Idle, 1.5),
        Shot("engine/rev_up", RevUp),
        Shot("engine/rev_down", RevDown),
        Loop("engine/track_clatter", TrackClatter, 1.0),
        Loop("engine/brake", BrakeScrape, 1.2),
        Shot("engine/landing", Landing),
        Loop("engine/snow_spray", SnowSpray, 1.2),
        Shot("engine/start", EngineStart),
        Shot("engine/stop", EngineStop),
        Loop("engine/air", Airborne, 1.0),
        Loop("engine/wind_rush", WindRush, 2.0),
        Loop("engine/throttle", Throttle, 1.5),
        Shot("engine/backfire", Backfire),
        Loop("engine/full_revs", FullRevs, 1.0),
        Loop("engine/ambient", Wind, 6.0),
    };
    const std::vector<double> firings = LayerFirings();
    for (int i = 0; i < 16; ++i) {
        char path[32];
        std::snprintf(path, sizeof path, "enginelayers/layer%02d", i);
        const double firing = firings[static_cast<size_t>(i)];
        files.push_back(
            {path, true, [firing] { return MakeLoop(Layer(firing, 1.0 + kOverlap), kOverlap); }});
    }
    files.push_back(Shot("fx/coin", Coin));
    files.push_back(Shot("fx/purchase", Purchase));
    files.push_back(Shot("fx/refusal", Refusal));
    files.push_back(Shot("fx/click", Click));
    files.push_back(Shot("fx/camera_shutter", CameraShutter));
    files.push_back({"music/menu", true, MenuMusic, WavCoding::ImaAdpcm});
    files.push_back({"music/race", true, RaceMusic, WavCoding::ImaAdpcm});
    files.push_back({"music/valley", true, ValleyMusic, WavCoding::ImaAdpcm});
    files.push_back({"music/quarry", true, QuarryMusic, WavCoding::ImaAdpcm});
    files.push_back({"music/fell", true, FellMusic, WavCoding::ImaAdpcm});
    return files;
}

}  // namespace

const std::vector<SoundFile>& Catalogue() {
    static const std::vector<SoundFile> files = Build();
    return files;
}

}  // namespace soundgen
