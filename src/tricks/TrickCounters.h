// The trick detector's counting, free of the engine: wheelie and air counters and the six
// flip stages, fed one frame at a time with what the probes saw and the sled's angle.
#pragma once

namespace kelkka {

struct TrickProbes {
    bool rear = false;      // the probe under the rear of the track touches ground
    bool skis = false;      // the probe under the skis
    bool helmet = false;    // the probe at the rider's helmet
    float angle = 0.0f;     // the sled's local rotation, degrees in [0, 360), growing nose up
    float velocity = 0.0f;  // EngineSound::Velocity()
};

// The frame's published flags.
struct TrickFlags {
    bool vielaIlmassa = false;  // no probe touches
    bool ilmaa = false;         // airborne long enough for an air award
    bool keulittaa = false;     // wheelie held long enough for an award
    bool takaVolttaa = false;   // a back flip completed this frame
    bool etuVolttaa = false;    // a front flip completed this frame
};

class TrickCounters {
public:
    int Pisteet = 0;      // wheelie counter, +10 a qualifying frame
    int IlmaPisteet = 0;  // air counter, +10 an airborne frame
    bool over90 = false, over180 = false, over270 = false;  // back-flip stages
    bool ali90 = false, ali180 = false, ali270 = false;     // front-flip stages
    float BackFlip = 0.0f;
    float FrontFlip = 0.0f;

    // One frame. `flags` holds the previous frame's values on entry: the wheelie and air
    // flags keep them while their counters are still climbing.
    void Step(const TrickProbes& probes, TrickFlags& flags);

private:
    void Air(const TrickProbes& p, TrickFlags& flags);
    void Wheelie(const TrickProbes& p, TrickFlags& flags);
    void Flips(const TrickProbes& p, TrickFlags& flags);
};

}  // namespace kelkka
