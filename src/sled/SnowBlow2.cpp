/*
 * Finds the particle system on its own object at start and stops it, so the effect begins switched
 * off; an object without one raises SceneError.
 */
#include "sled/SnowBlow2.h"

#include "platform/core/Reflect.h"
#include "sled/OwnPart.h"

namespace kelkka {

void SnowBlow2::Reflect(platform::Reflector& r) {
    r.Field("previusSound2", previusSound2);
    r.Field("tyhjaKaynti2", tyhjaKaynti2);
    r.Field("keyUp2", keyUp2);
    r.Field("Vauhti", Vauhti);
    r.Field("particleSystem2", particleSystem2);
}

void SnowBlow2::Start() {
    particleSystem2 = OwnPart<platform::ParticleSystem>(*this, "ParticleSystem");
    particleSystem2->Stop();
}

}  // namespace kelkka
