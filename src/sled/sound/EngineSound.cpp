/*
 * Turns the race state and the pedals into engine sounds. MeasureRace, registered through
 * AddMeter, writes the revolutions and speed into the shared facts; Update reads them back with
 * the ground flags, lets DecideEngineVoice choose the cues, and Apply carries them out on the
 * audio bank. The latches are copied in and out around that decision, and the delayed air sound
 * also changes one of them. The zoom routines are separate operations on the main camera.
 */
#include "sled/sound/EngineSound.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/render/Camera.h"

namespace kelkka {

namespace {
// Roles of the sources, by index into the bank.
constexpr int kCoasting = 0;   // "Audio1": throttle released
constexpr int kIdle = 1;       // "Audio2"
constexpr int kBraking = 5;    // "Audio6"
constexpr int kAir = 10;       // "Audio11"
constexpr int kThrottle = 12;  // "Audio13"
constexpr int kAlways = 15;    // "Audio16": started once and left playing

constexpr float kZoomStep = 0.001f;
constexpr double kZoomWait = 0.03;
}  // namespace

void EngineSound::Reflect(platform::Reflector& r) {
    r.Field("waitTime", waitTime);
    WheelMeter::Reflect(r);
    r.Field("previusSound", previusSound);
    r.Field("tyhjaKaynti", tyhjaKaynti);
    r.Field("ilmassa", ilmassa);
    ReflectAudioBank(r, Audio);
    r.Operation("ZoomIn", [this] { StartRoutine("ZoomIn", ZoomIn()); });
    r.Operation("ZoomOut", [this] { StartRoutine("ZoomOut", ZoomOut()); });
}

void EngineSound::Start() {
    input_ = engine().GetSystem<platform::VirtualInput>();
    FindWheel();
    ResolveAudioBank(Audio);
    // Everything is stopped first, so kAlways must be started after this loop or it would be
    // silenced with the rest.
    for (int i = 0; i < kAudioBankSize; ++i) StopVoice(Audio, i);
    SetVoiceVolume(Audio, kThrottle, 0.0f);
    SetVoiceVolume(Audio, kCoasting, 0.0f);
    PlayVoice(Audio, kAlways);
    RaceState::Of(engine()).AddMeter(*this);
}

// Undoes the AddMeter of Start.
void EngineSound::OnDestroy() { RaceState::Of(engine()).RemoveMeter(*this); }

void EngineSound::MeasureRace(RaceFacts& facts) {
    // A disabled voice measures nothing, as it plays nothing.
    if (!isActiveAndEnabled()) return;
    // The previous revolutions go into the measurement, so they must be read before the new ones
    // overwrite them below.
    const WheelReading reading = Measure(facts.PaskaRpm);
    facts.PaskaRpm = reading.rpm;
    facts.Vauhti = reading.vauhti;
}

void EngineSound::Update() {
    RaceFacts& shared = RaceState::Of(*this);
    IlmassaVaiEi = shared.groundCheckMaassa;
    IlmassaVaiEiSukset = shared.groundCheckSuksetMaassa;
    IlmassaVaiEiPera = shared.groundCheckPeraMaassa;

    const platform::VirtualInput& input = *input_;
    EngineVoiceInput in;
    in.released = shared.OteKirposi;
    in.airborne = shared.vielaIlmassa;
    in.accelerator = platform::ReadPedal(input, "Accelerator");
    in.brake = platform::ReadPedal(input, "Brake");
    in.rpm = shared.PaskaRpm;
    in.vauhti = shared.Vauhti;
    EngineVoiceLatches latches{tyhjaKaynti, ilmassa, previusSound};
    const EngineVoiceCues cues = DecideEngineVoice(in, latches);
    tyhjaKaynti = latches.tyhjaKaynti;
    ilmassa = latches.ilmassa;
    previusSound = latches.previusSound;
    Apply(cues);
}

void EngineSound::Apply(const EngineVoiceCues& cues) {
    // A released rider silences everything at the start of every frame; a later cue of the
    // same frame may still raise one source until the next frame.
    if (cues.silenceAll) {
        // Only the volume drops; the sources are not stopped, and a cue further down can raise one
        // again.
        for (int i = 0; i < kAudioBankSize; ++i) SetVoiceVolume(Audio, i, 0.0f);
    }
    if (cues.scheduleAirSound) StartRoutine("toistaAani", ToistaAani());
    // Handled after the scheduling above, so if both cues came in one frame the wait would be
    // cancelled.
    if (cues.groundAirSound) {
        StopRoutine("toistaAani");
        StopVoice(Audio, kAir);
    }
    auto on = [this](int i) {
        SetVoiceVolume(Audio, i, 1.0f);
        PlayVoice(Audio, i);
    };
    auto off = [this](int i) {
        SetVoiceVolume(Audio, i, 0.0f);
        StopVoice(Audio, i);
    };
    // The order of the cues below settles clashes, as the later one wins on a shared source:
    // throttleUp with idleIn in one frame starts kCoasting and then stops it, leaving kIdle
    // playing.
    if (cues.throttleUp) {
        on(kCoasting);
        off(kThrottle);
    }
    if (cues.brakeOn) PlayVoice(Audio, kBraking);
    if (cues.brakeOff) StopVoice(Audio, kBraking);
    if (cues.throttleDown) {
        on(kThrottle);
        off(kCoasting);
    }
    if (cues.idleIn) {
        on(kIdle);
        off(kCoasting);
    }
    if (cues.idleOut) off(kIdle);
}

platform::Routine EngineSound::ToistaAani() {
    // Only a flight longer than this gets the air sound: every grounded frame stops the wait.
    co_await platform::WaitForSeconds{0.15};
    PlayVoice(Audio, kAir);
    // Cleared here rather than by a cue, so the next Update passes the changed latch to
    // DecideEngineVoice.
    ilmassa = false;
}

// Shrinks the view by 0.001 per step until its size is 18.1 or less; from 22.1 that is about 4000
// steps, or two minutes at 0.03 s each. Without a main camera it ends at once.
platform::Routine EngineSound::ZoomIn() {
    auto* camera = platform::Camera::main(engine());
    platform::Every steps(engine().time().time(), kZoomWait);
    while (camera && camera->orthographicSize > 18.1f) {
        co_await steps.Next();
        camera->orthographicSize -= kZoomStep;
    }
}

// The reverse of ZoomIn, growing the view at the same pace until it reaches 22.1; a view already
// that large is left alone.
platform::Routine EngineSound::ZoomOut() {
    auto* camera = platform::Camera::main(engine());
    platform::Every steps(engine().time().time(), kZoomWait);
    while (camera && camera->orthographicSize < 22.1f) {
        co_await steps.Next();
        camera->orthographicSize += kZoomStep;
    }
}

}  // namespace kelkka
