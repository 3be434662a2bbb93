// A second snow spray that starts and stops with the main one, at the start speed its
// emitter was given.
#pragma once

#include "platform/core/Component.h"
#include "platform/input/VirtualInput.h"
#include "platform/render/ParticleSystem.h"
#include "sled/sound/EngineSound.h"

namespace kelkka {

class SnowBlow1 : public platform::Component {
public:
    bool previusSound1 = false;
    bool tyhjaKaynti1 = true;
    bool keyUp1 = false;
    platform::Handle<platform::ParticleSystem> particleSystem2;  // on the own object

    static float RPM1() { return EngineSound::APaskaRpm(); }

    void Reflect(platform::Reflector& r) override;
    void Start() override;
    void Update() override;

private:
    const platform::VirtualInput* input_ = nullptr;
};

}  // namespace kelkka
