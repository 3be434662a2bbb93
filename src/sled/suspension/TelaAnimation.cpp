/*
 * Each frame copies the animator's mode and speed into a plain state, lets TrackAnimationStep
 * change it from the pedals, revolutions and speed, and writes the result back. Start must run
 * first, as it finds the input and the animator.
 */
#include "sled/suspension/TelaAnimation.h"

#include "platform/core/Engine.h"
#include "platform/core/OwnPart.h"
#include "platform/core/Reflect.h"
#include "sled/suspension/TrackAnimationStep.h"

namespace kelkka {

void TelaAnimation::Reflect(platform::Reflector& r) {
    r.Field("anim", anim);
    r.Field("telaLiikkuu", telaLiikkuu);
    r.Field("Vauhti5", Vauhti5);
    r.Field("rpmPrivate", rpmPrivate);
}

void TelaAnimation::Start() {
    input_ = engine().GetSystem<platform::VirtualInput>();
    anim = platform::OwnPart<platform::Animator>(*this, "Animator");
    anim->StopPlayback();
    telaLiikkuu = false;
}

void TelaAnimation::Update() {
    rpmPrivate = RPM();
    TrackAnimationInput in;
    in.rpm = rpmPrivate;
    in.velocity = Vauhti6();
    in.accelerator = platform::ReadPedal(*input_, "Accelerator");
    in.brake = platform::ReadPedal(*input_, "Brake");
    TrackAnimatorState state{anim->recorderMode() == platform::AnimatorRecorderMode::Playback,
                             anim->speed, telaLiikkuu};
    // Rolling at -2 with 300 revolutions, no pedal held or just released, this sets playback on
    // and the speed to -300.
    TrackAnimationStep(in, state);
    if (state.playback) {
        anim->StartPlayback();
    } else {
        anim->StopPlayback();
    }
    anim->speed = state.speed;
    // Kept for the next frame, where it makes the speed follow the revolutions even with no pedal
    // held.
    telaLiikkuu = state.telaLiikkuu;
}

}  // namespace kelkka
