// The sled's brake light: it reaches four times further while the brake is held after a
// press made while moving forward.
#pragma once

#include "platform/core/Component.h"
#include "platform/input/VirtualInput.h"
#include "platform/render/Light.h"
#include "sled/effects/SledLightRules.h"
#include "sled/sound/EngineSound.h"

namespace kelkka {

class Jarruvalo : public platform::Component {
public:
    platform::Handle<platform::Light> JarruvaloPalaa;  // on the own object
    int i = 0;                                  // frames since start
    bool kaynnistys = false;                    // only written
    // Dormant fields: kept, but nothing reads them (src/dormant/README.md).
    float Vauhti = 0.0f;

    static float Vauhti2() { return EngineSound::Velocity(); }

    void Reflect(platform::Reflector& r) override;
    void Start() override;
    void Update() override;

private:
    void Apply(const LightSetting& setting);

    const platform::VirtualInput* input_ = nullptr;
};

}  // namespace kelkka
