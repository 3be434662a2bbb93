// A stand-alone revolution and speed meter for a wheel, with class-wide values of its own
// that nothing else reads; handy on a test rig.
#pragma once

#include "sled/sound/WheelMeter.h"

namespace kelkka {

class Rpm : public WheelMeter {
public:
    static inline float PaskaRpm = 0.0f;
    static inline float ERpm = 0.0f;
    static inline float Vauhti = 0.0f;

    float waitTime = 0.2f;  // read by nothing

    static float Kierrokset() { return PaskaRpm; }
    static void SetKierrokset(float v) { PaskaRpm = v; }
    static float APaskaRpm() { return ERpm; }
    static void SetAPaskaRpm(float v) { ERpm = v; }
    static float Velocity() { return Vauhti; }
    static void SetVelocity(float v) { Vauhti = v; }

    void Reflect(platform::Reflector& r) override;
    void Start() override { FindWheel(); }
    void Update() override;
};

}  // namespace kelkka
