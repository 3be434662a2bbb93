// The sled's engine voice, and the place where the sled's revolutions and speed are
// measured for everybody else. It sits on a track wheel; every frame it publishes the
// wheel's revolutions and horizontal speed and switches sixteen sources between throttle,
// coasting, idle, brake and air sounds.
#pragma once

#include "platform/core/Routine.h"
#include "platform/input/VirtualInput.h"
#include "race/RaceFlags.h"
#include "sled/sound/AudioBank.h"
#include "sled/sound/EngineVoice.h"
#include "sled/sound/WheelMeter.h"

namespace kelkka {

class EngineSound : public WheelMeter {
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

    static float Kierrokset() { return SharedRaceFlags().PaskaRpm; }
    static void SetKierrokset(float v) { SharedRaceFlags().PaskaRpm = v; }
    static float APaskaRpm() { return SharedRaceFlags().Rpm; }
    static void SetAPaskaRpm(float v) { SharedRaceFlags().Rpm = v; }
    static float Velocity() { return SharedRaceFlags().Vauhti; }
    static void SetVelocity(float v) { SharedRaceFlags().Vauhti = v; }

    static bool IrroitaOtteesta() { return SharedRaceFlags().OteKirposi; }
    static bool MaassaVaiEi() { return SharedRaceFlags().groundCheckMaassa; }
    static bool MaassaVaiEiSukset() { return SharedRaceFlags().groundCheckSuksetMaassa; }
    static bool MaassaVaiEiPera() { return SharedRaceFlags().groundCheckPeraMaassa; }
    static bool KelkkaLentaa() { return SharedRaceFlags().vielaIlmassa; }

    void Reflect(platform::Reflector& r) override;
    void Start() override;
    void Update() override;

    // Slow camera zooms; nothing in the game starts them, a button may.
    platform::Routine ZoomIn();
    platform::Routine ZoomOut();

private:
    platform::Routine ToistaAani();
    void Apply(const EngineVoiceCues& cues);

    const platform::VirtualInput* input_ = nullptr;
};

}  // namespace kelkka
