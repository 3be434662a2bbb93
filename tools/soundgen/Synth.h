// Small deterministic synthesis kit for the game's sounds: oscillators, seeded noise,
// filters, envelopes and seamless loops. Everything is a plain function of its inputs, so
// the same build always writes the same samples.
#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<float>;

int Frames(double seconds);

// Periodic waves of phase in cycles (any real; only the fraction counts), range [-1, 1].
double Sine(double phase);
double Triangle(double phase);
// A pulse of `duty` (0.5 a square), made of its first `harmonics` partials and free of any
// constant offset.
double Pulse(double phase, double duty, int harmonics);
// The partials that fit below `ceiling` Hz for a tone of `frequency` Hz, 1 to 40.
int HarmonicsBelow(double frequency, double ceiling);
// A sawtooth made of its first `harmonics` partials, so low notes do not alias.
double Saw(double phase, int harmonics);

// Seeded white noise in [-1, 1].
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    double Next();

private:
    std::uint32_t state_;
};

// One-pole low-pass: `cutoff` in Hz.
class LowPass {
public:
    explicit LowPass(double cutoff);
    void SetCutoff(double cutoff);
    double Step(double x);

private:
    double a_ = 0.0;
    double y_ = 0.0;
};

// State-variable band-pass with resonance `q`.
class BandPass {
public:
    BandPass(double centre, double q);
    void SetCentre(double centre);
    double Step(double x);

private:
    double f_ = 0.0;
    double damping_ = 0.0;
    double low_ = 0.0;
    double band_ = 0.0;
};

// Attack-decay envelope: rises linearly over `attack` s, then falls exponentially with
// time constant `decay` s.
double AttackDecay(double t, double attack, double decay);

// Fades the first and last `seconds` to silence, so one-shots start and end without a click.
void FadeEnds(Samples& s, double seconds);
// Ramps the last `seconds` down to silence, linearly.
void FadeOut(Samples& s, double seconds);
// Scales so the loudest sample has magnitude `peak`.
void Normalise(Samples& s, double peak);
// Turns `s` (the loop plus `overlap` s more) into a loop of its length minus the overlap:
// the tail is crossfaded into the head, so the last sample runs on into the first.
Samples MakeLoop(const Samples& s, double overlap);
// Adds `from` into `into` starting at frame `at`, scaled by `gain`, growing `into` if needed.
void Mix(Samples& into, const Samples& from, int at, double gain);

}  // namespace soundgen
