#include "tools/soundgen/Effects.h"

#include <cmath>

namespace soundgen {

namespace {

// A struck-bell tone: a sine lit by a decaying inharmonic partial.
Samples Bell(double frequency, double seconds, double decay) {
    Samples s(static_cast<size_t>(Frames(seconds)));
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double modulation = 1.8 * std::exp(-t * 18.0) * Sine(t * frequency * 2.76);
        s[i] = static_cast<float>(Sine(t * frequency + modulation / (2.0 * kPi)) *
                                  AttackDecay(t, 0.002, decay));
    }
    return s;
}

// A soft pulse tone, its partials kept low so it chimes rather than buzzes.
Samples Chip(double frequency, double seconds, double decay, double duty) {
    const int harmonics = HarmonicsBelow(frequency, 5000.0);
    Samples s(static_cast<size_t>(Frames(seconds)));
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        s[i] = static_cast<float>(Pulse(t * frequency, duty, harmonics) *
                                  AttackDecay(t, 0.003, decay));
    }
    return s;
}

Samples NoiseBurst(std::uint32_t seed, double centre, double q, double seconds, double decay) {
    Noise noise(seed);
    BandPass band(centre, q);
    Samples s(static_cast<size_t>(Frames(seconds)));
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        s[i] = static_cast<float>(band.Step(noise.Next()) * AttackDecay(t, 0.0005, decay));
    }
    return s;
}

Samples Finish(Samples s, double peak, double fade = 0.004) {
    Normalise(s, peak);
    FadeEnds(s, fade);
    return s;
}

}  // namespace

Samples Coin() {
    // The classic two-note pickup: B5 then E6.
    Samples s;
    Mix(s, Chip(987.77, 0.08, 0.05, 0.5), 0, 0.5);
    Mix(s, Chip(1318.51, 0.36, 0.12, 0.5), Frames(0.07), 0.5);
    Mix(s, Bell(2637.02, 0.36, 0.1), Frames(0.07), 0.2);
    return Finish(s, 0.75);
}

Samples Purchase() {
    // A quick rising C major arpeggio and a till's ring.
    Samples s;
    const double notes[] = {1046.50, 1318.51, 1567.98, 2093.00};
    for (int i = 0; i < 4; ++i) Mix(s, Bell(notes[i], 0.5, 0.18), Frames(0.065 * i), 0.35);
    Mix(s, NoiseBurst(3, 5200.0, 3.0, 0.3, 0.06), Frames(0.26), 0.5);
    Mix(s, Bell(4186.01, 0.45, 0.2), Frames(0.26), 0.25);
    return Finish(s, 0.8);
}

Samples Refusal() {
    // Two low buzzes falling a third: "no".
    Samples s;
    Mix(s, Chip(164.81, 0.16, 0.12, 0.3), 0, 0.6);
    Mix(s, Chip(130.81, 0.26, 0.14, 0.3), Frames(0.17), 0.6);
    return Finish(s, 0.7);
}

Samples Click() {
    Samples s;
    Mix(s, Bell(1800.0, 0.05, 0.008), 0, 0.6);
    Mix(s, NoiseBurst(5, 4000.0, 2.0, 0.05, 0.004), 0, 0.4);
    return Finish(s, 0.6, 0.001);  // a click lives in its attack
}

Samples CameraShutter() {
    // The shutter opens and closes: two mechanical clicks and a short whirr between.
    Samples s;
    Mix(s, NoiseBurst(7, 3200.0, 2.5, 0.08, 0.012), 0, 0.8);
    Mix(s, NoiseBurst(8, 900.0, 1.5, 0.12, 0.05), Frames(0.02), 0.25);
    Mix(s, NoiseBurst(9, 2200.0, 2.5, 0.12, 0.016), Frames(0.13), 0.9);
    return Finish(s, 0.8);
}

}  // namespace soundgen
