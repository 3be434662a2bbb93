// The main snow spray from the track: it starts with the throttle, runs while the throttle
// is held and, once it is released, stops when the revolutions fall below 8000. The start
// speed of the snow follows the revolutions.
#pragma once

#include "platform/core/Component.h"
#include "platform/input/VirtualInput.h"
#include "platform/render/ParticleSystem.h"
#include "sled/effects/SnowSprayStep.h"
#include "sled/sound/EngineSound.h"

namespace kelkka {

class SnowBlow : public platform::Component {
public:
    bool previusSound = false;
    bool tyhjaKaynti = true;
    bool keyUp = false;
    platform::Handle<platform::ParticleSystem> particleSystem1;  // on the own object
    // Dormant fields: kept, but nothing reads them (src/dormant/README.md).
    float Vauhti = 0.0f;  // last EngineSound::Velocity()

    static float Vauhti1() { return EngineSound::Velocity(); }
    static float RPM() { return EngineSound::APaskaRpm(); }

    void Reflect(platform::Reflector& r) override;
    void Start() override;
    void Update() override;

private:
    const platform::VirtualInput* input_ = nullptr;
};

// Plays or stops an emitter as the spray rule says.
void ApplySprayCue(platform::ParticleSystem& emitter, SprayCue cue);

}  // namespace kelkka
