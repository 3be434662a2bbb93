/*
 * Each frame hands the throttle edges and the revolutions to SnowSprayStep, turns its cue into a
 * call on the emitter, and sets the start speed from the same reading of the revolutions.
 */
#include "sled/effects/SnowBlow.h"

#include "platform/core/Engine.h"
#include "platform/core/OwnPart.h"
#include "platform/core/Reflect.h"

namespace kelkka {

// None leaves the emitter alone, so a playing spray runs on between cues.
void ApplySprayCue(platform::ParticleSystem& emitter, SprayCue cue) {
    if (cue == SprayCue::Play) {
        emitter.Play();
    } else if (cue == SprayCue::Stop) {
        emitter.Stop();
    }
}

void SnowBlow::Reflect(platform::Reflector& r) {
    r.Field("previusSound", previusSound);
    r.Field("tyhjaKaynti", tyhjaKaynti);
    r.Field("keyUp", keyUp);
    r.Field("Vauhti", Vauhti);
    r.Field("particleSystem1", particleSystem1);
}

void SnowBlow::Start() {
    input_ = engine().GetSystem<platform::VirtualInput>();
    particleSystem1 = platform::OwnPart<platform::ParticleSystem>(*this, "ParticleSystem");
    particleSystem1->Stop();
}

void SnowBlow::Update() {
    Vauhti = Vauhti1();
    const float rpm = RPM();
    ApplySprayCue(*particleSystem1, SnowSprayStep(platform::ReadPedal(*input_, "Accelerator"), rpm,
                                                  previusSound, tyhjaKaynti, keyUp));
    // Outside the bands there is no value and the last speed stays, so 4999.5 revolutions reached
    // from 4900 keep 20.
    if (const auto speed = SprayStartSpeed(rpm)) particleSystem1->startSpeed = *speed;
}

}  // namespace kelkka
