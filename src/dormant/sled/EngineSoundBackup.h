// An alternative engine voice: sixteen looping layers crossfaded over bands of the wheel's
// revolutions, each bending its pitch across its band. It publishes nothing.
#pragma once

#include <vector>

#include "sled/sound/AudioBank.h"
#include "sled/sound/WheelMeter.h"

namespace kelkka {

class EngineSoundBackup : public WheelMeter {
public:
    std::vector<float> MinRpmTable;
    std::vector<float> NormalRpmTable;
    std::vector<float> MaxRpmTable;
    std::vector<float> PitchingTable;
    float RangeDivider = 4.0f;
    float PaskaRpm = 0.0f;
    AudioBank Audio{};  // Audio[0] is "Audio1"

    EngineSoundBackup();

    void Reflect(platform::Reflector& r) override;
    void Start() override;
    void Update() override;
};

}  // namespace kelkka
