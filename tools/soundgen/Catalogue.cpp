#include "tools/soundgen/Catalogue.h"

#include <cmath>
#include <cstdio>

#include "tools/soundgen/Effects.h"
#include "tools/soundgen/EngineSounds.h"
#include "tools/soundgen/Music.h"

namespace soundgen {

namespace {

constexpr double kOverlap = 0.1;

// The backup voice's revolution bands: each layer sounds at pitch 1 at its band's normal
// revolutions (degrees per second of wheel turn).
constexpr double kLayerNormalRpm[16] = {720,  930,  1559, 2028, 2670, 3145, 3774, 4239,
                                        4721, 5194, 5823, 6313, 6808, 7294, 7788, 8261};

// The firing frequency that a layer's revolutions stand for.
double LayerFiring(double rpm) { return std::round(22.0 + rpm * 0.028); }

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
    for (int i = 0; i < 16; ++i) {
        char path[32];
        std::snprintf(path, sizeof path, "enginelayers/layer%02d", i);
        const double firing = LayerFiring(kLayerNormalRpm[i]);
        files.push_back(
            {path, true, [firing] { return MakeLoop(Layer(firing, 1.0 + kOverlap), kOverlap); }});
    }
    files.push_back(Shot("fx/coin", Coin));
    files.push_back(Shot("fx/purchase", Purchase));
    files.push_back(Shot("fx/refusal", Refusal));
    files.push_back(Shot("fx/click", Click));
    files.push_back(Shot("fx/camera_shutter", CameraShutter));
    files.push_back({"music/menu", true, MenuMusic});
    files.push_back({"music/race", true, RaceMusic});
    return files;
}

}  // namespace

const std::vector<SoundFile>& Catalogue() {
    static const std::vector<SoundFile> files = Build();
    return files;
}

}  // namespace soundgen
