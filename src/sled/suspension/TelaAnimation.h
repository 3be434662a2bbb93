// Drives the track's animator from the pedals: recorded-playback mode on and off, and the
// animator's speed from the engine's revolutions, so the tread runs with the sprocket.
#pragma once

#include "platform/core/Component.h"
#include "platform/input/VirtualInput.h"
#include "platform/render/Animator.h"
#include "sled/sound/EngineSound.h"

namespace kelkka {

class TelaAnimation : public platform::Component {
public:
    platform::Handle<platform::Animator> anim;  // on the own object
    bool telaLiikkuu = false;            // the track's speed follows the revolutions
    float rpmPrivate = 0.0f;             // this frame's revolutions
    // Dormant fields: kept, but nothing reads them (src/dormant/README.md).
    float Vauhti5 = 0.0f;

    static float Vauhti6() { return EngineSound::Velocity(); }
    static float RPM() { return EngineSound::APaskaRpm(); }

    void Reflect(platform::Reflector& r) override;
    void Start() override;
    void Update() override;

private:
    const platform::VirtualInput* input_ = nullptr;
};

}  // namespace kelkka
