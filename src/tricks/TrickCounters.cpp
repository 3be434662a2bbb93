/*
 * Turns one frame of probe contacts, angle and speed into trick flags and running counts. Step
 * runs Air before Flips because a contact there wipes the flip stages, so stages reached before a
 * touch cannot finish a flip after it. The stages carry the angles already passed from frame to
 * frame.
 */
#include "tricks/TrickCounters.h"

namespace kelkka {

void TrickCounters::Step(const TrickProbes& probes, TrickFlags& flags) {
    Air(probes, flags);
    Wheelie(probes, flags);
    Flips(probes, flags);
}

void TrickCounters::Air(const TrickProbes& p, TrickFlags& flags) {
    if (!p.rear && !p.skis && !p.helmet) {
        flags.vielaIlmassa = true;
        IlmaPisteet += 10;
        // From zero, the 31st airborne frame is the first to pass, at 310.
        if (IlmaPisteet > 300) flags.ilmaa = true;
        return;
    }
    // Any contact ends the jump and cancels half-done flips.
    flags.ilmaa = false;
    flags.vielaIlmassa = false;
    IlmaPisteet = 0;
    over90 = over180 = over270 = false;
    ali90 = ali180 = ali270 = false;
}

void TrickCounters::Wheelie(const TrickProbes& p, TrickFlags& flags) {
    if (p.angle > 20.0f && p.angle < 110.0f && p.rear && !p.skis && p.velocity > 2.0f) {
        Pisteet += 10;
        // Eleven qualifying frames from zero reach 110; a single frame outside the conditions
        // starts the count again.
        if (Pisteet > 100) flags.keulittaa = true;
    } else {
        flags.keulittaa = false;
        Pisteet = 0;
    }
}

void TrickCounters::Flips(const TrickProbes& p, TrickFlags& flags) {
    flags.etuVolttaa = false;
    flags.takaVolttaa = false;
    const float a = p.angle;
    // Only the rear probe decides whether the sled is off the ground for a flip.
    const bool off = !p.rear;
    if (a > 120.0f && off && !over90) {
        over90 = true;
        ali90 = false;
    }
    if (a > 180.0f && a < 270.0f && off && over90 && !over180) {
        over180 = true;
        ali180 = false;
    }
    if (a > 270.0f && off) {
        if (over90 && over180 && !over270) {
            over270 = true;
            over90 = false;
            over180 = false;
            ali270 = false;
        }
        if (!ali270) ali270 = true;
    }
    if (a > 180.0f && a < 270.0f && off && ali270 && !ali180) {
        ali180 = true;
        // Keeps a swing back from counting: 280, 200, 280 degrees would otherwise complete a back
        // flip.
        over180 = false;
    }
    if (a < 90.0f && off && ali270 && ali180 && !ali90) ali90 = true;
    // Angles of 130, 200 and 280 on successive airborne frames arrive here as a back flip.
    if (over270) {
        BackFlip += 1.0f;
        over90 = over180 = over270 = false;
        flags.takaVolttaa = true;
    }
    // Angles of 280, 200 and 80 arrive here as a front flip.
    if (ali90) {
        FrontFlip += 1.0f;
        ali90 = ali180 = ali270 = false;
        flags.etuVolttaa = true;
    }
}

}  // namespace kelkka
