// A third snow emitter that is only stopped at start; nothing plays it during a run.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/ParticleSystem.h"
#include "sled/sound/EngineSound.h"

namespace kelkka {

class SnowBlow2 : public platform::Component {
public:
    bool previusSound2 = false;
    bool tyhjaKaynti2 = true;
    bool keyUp2 = false;
    platform::Handle<platform::ParticleSystem> particleSystem2;  // on the own object
    // Dormant fields: kept, but nothing reads them (src/dormant/README.md).
    float Vauhti = 0.0f;

    static float Vauhti2() { return EngineSound::Velocity(); }
    static float RPM2() { return EngineSound::APaskaRpm(); }

    void Reflect(platform::Reflector& r) override;
    void Start() override;
};

}  // namespace kelkka
