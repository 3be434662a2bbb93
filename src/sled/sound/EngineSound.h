// The sled's engine voice, and the place where the sled's revolutions and speed are
// measured for everybody else. It sits on a track wheel; every frame it publishes the
// wheel's revolutions and horizontal speed and switches sixteen sources between throttle,
// coasting, idle, brake and air sounds.
#pragma once

#include "platform/core/Routine.h"
#include "platform/input/VirtualInput.h"
#include "racestate/RaceState.h"
#include "sled/sound/AudioBank.h"
#include "sled/sound/EngineVoice.h"
#include "sled/sound/WheelMeter.h"

namespace kelkka {

class EngineSound : public WheelMeter, public RaceMeter {
public:
    bool previusSound = false;
    bool tyhjaKaynti = true;  // the idle sound may be started
    bool ilmassa = false;     // the air sound may be scheduled
    AudioBank Audio{};        // Audio[0] is "Audio1"
    // Dormant fields: kept, but nothing reads them (src/dormant/README.md).
    float waitTime = 0.2f;
    // Copies of the ground sensors, made every frame.
    static inline bool IlmassaVaiEi = false;
    static inline bool IlmassaVaiEiSukset = false;
    static inline bool IlmassaVaiEiPera = false;

    // The revolutions under both of their names: the second was a copy of the first.
    static float Kierrokset() { return RaceState::Current().PaskaRpm; }
    static void SetKierrokset(float v) { RaceState::Current().PaskaRpm = v; }
    static float APaskaRpm() { return RaceState::Current().PaskaRpm; }
    static void SetAPaskaRpm(float v) { RaceState::Current().PaskaRpm = v; }
    static float Velocity() { return RaceState::Current().Vauhti; }
    static void SetVelocity(float v) { RaceState::Current().Vauhti = v; }

    static bool IrroitaOtteesta() { return RaceState::Current().OteKirposi; }
    static bool MaassaVaiEi() { return RaceState::Current().groundCheckMaassa; }
    static bool MaassaVaiEiSukset() { return RaceState::Current().groundCheckSuksetMaassa; }
    static bool MaassaVaiEiPera() { return RaceState::Current().groundCheckPeraMaassa; }
    static bool KelkkaLentaa() { return RaceState::Current().vielaIlmassa; }

    void Reflect(platform::Reflector& r) override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    // The sensing wheel's revolutions and speed, right after each frame's physics steps.
    void MeasureRace(RaceFacts& facts) override;

    // Slow camera zooms; nothing in the game starts them, a button may.
    platform::Routine ZoomIn();
    platform::Routine ZoomOut();

private:
    platform::Routine ToistaAani();
    void Apply(const EngineVoiceCues& cues);

    const platform::VirtualInput* input_ = nullptr;
};

}  // namespace kelkka
