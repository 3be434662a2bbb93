/*
 * Looks up the emitter on its own object and stops it in Start; the latches are exposed through
 * Reflect but take no part in any decision here.
 */
#include "sled/effects/SnowBlow2.h"

#include "platform/core/OwnPart.h"
#include "platform/core/Reflect.h"

namespace kelkka {

void SnowBlow2::Reflect(platform::Reflector& r) {
    r.Field("previusSound2", previusSound2);
    r.Field("tyhjaKaynti2", tyhjaKaynti2);
    r.Field("keyUp2", keyUp2);
    r.Field("Vauhti", Vauhti);
    r.Field("particleSystem2", particleSystem2);
}

void SnowBlow2::Start() {
    particleSystem2 = platform::OwnPart<platform::ParticleSystem>(*this, "ParticleSystem");
    particleSystem2->Stop();
}

}  // namespace kelkka
