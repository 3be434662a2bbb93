// The values race components publish for one another: one record for the whole program,
// not one per component. Each value has one writer, its owner class, which offers it
// through static accessors of the names the game uses (LahtoCheck::StartHappened(), …).
// Nothing here is saved: every value starts false or 0 and keeps its last value across
// scene loads until its owner writes it again.
#pragma once

namespace kelkka {

struct RaceFlags {
    // LahtoCheck: a collider left the start area.
    bool lahtoTapahtui = false;
    // FinishLine: the sled touched the finish line.
    bool onkoMaalissa = false;
    // JointBreak: the rider let go of the sled.
    bool OteKirposi = false;
    // WheelieScore, recomputed every frame.
    bool isTouchingGroundKypara = false;  // the helmet touches ground
    bool vielaIlmassa = false;            // the sled touches no ground
    bool ilmaa = false;                   // airborne long enough for an air award
    bool keulittaa = false;               // wheelie held long enough for an award
    bool takaVolttaa = false;             // a back flip completed this frame
    bool etuVolttaa = false;              // a front flip completed this frame
    int loppuPisteet = 0;                 // declared, always 0
    // EngineSound, overwritten every frame.
    float PaskaRpm = 0.0f;  // sensing wheel's revolutions, degrees a second, positive forward
    float Rpm = 0.0f;       // copy of PaskaRpm
    float Vauhti = 0.0f;    // sensing wheel's speed along world x, positive towards the finish
    // Ground sensors, changed only by their own trigger reports.
    bool groundCheckMaassa = false;
    bool groundCheckPeraMaassa = false;
    bool groundCheckSuksetMaassa = false;
};

RaceFlags& SharedRaceFlags();
// Back to the program-start values; for tests, between cases.
void ResetRaceFlags();

}  // namespace kelkka
