/*
 * Start puts the light at rest; after that Update passes the brake pedal and the current speed to
 * JarruvaloStep and applies what it returns.
 */
#include "sled/effects/Jarruvalo.h"

#include "platform/core/Engine.h"
#include "platform/core/OwnPart.h"
#include "platform/core/Reflect.h"
#include "sled/effects/SledLightRules.h"

namespace kelkka {

void Jarruvalo::Reflect(platform::Reflector& r) {
    r.Field("JarruvaloPalaa", JarruvaloPalaa);
    r.Field("i", i);
    r.Field("kaynnistys", kaynnistys);
    r.Field("Vauhti", Vauhti);
}

void Jarruvalo::Start() {
    input_ = engine().GetSystem<platform::VirtualInput>();
    JarruvaloPalaa = platform::OwnPart<platform::Light>(*this, "Light");
    Apply(kJarruvaloLepo);
    kaynnistys = true;
    i = 0;
}

void Jarruvalo::Update() {
    ++i;
    // Empty when nothing changes, and the light then keeps its last setting: a press at velocity 0
    // stays at rest even if the sled starts moving under the held brake.
    if (const auto setting = JarruvaloStep(platform::ReadPedal(*input_, "Brake"), Vauhti2())) {
        Apply(*setting);
    }
}

void Jarruvalo::Apply(const LightSetting& setting) {
    JarruvaloPalaa->intensity = setting.intensity;
    JarruvaloPalaa->range = setting.range;
}

}  // namespace kelkka
