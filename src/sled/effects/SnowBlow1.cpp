/*
 * Runs the same spray rule as SnowBlow on the same pedal and revolutions, but with latches of its
 * own, so the two emitters decide alike without either component calling the other.
 */
#include "sled/effects/SnowBlow1.h"

#include "platform/core/Engine.h"
#include "platform/core/OwnPart.h"
#include "platform/core/Reflect.h"
#include "sled/effects/SnowBlow.h"
#include "sled/effects/SnowSprayStep.h"

namespace kelkka {

void SnowBlow1::Reflect(platform::Reflector& r) {
    r.Field("previusSound1", previusSound1);
    r.Field("tyhjaKaynti1", tyhjaKaynti1);
    r.Field("keyUp1", keyUp1);
    r.Field("particleSystem2", particleSystem2);
}

void SnowBlow1::Start() {
    input_ = engine().GetSystem<platform::VirtualInput>();
    particleSystem2 = platform::OwnPart<platform::ParticleSystem>(*this, "ParticleSystem");
    // Keeps the emitter quiet until the first throttle press brings a Play cue.
    particleSystem2->Stop();
}

void SnowBlow1::Update() {
    ApplySprayCue(*particleSystem2, SnowSprayStep(platform::ReadPedal(*input_, "Accelerator"),
                                                  RPM1(), previusSound1, tyhjaKaynti1, keyUp1));
}

}  // namespace kelkka
