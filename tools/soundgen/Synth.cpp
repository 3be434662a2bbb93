/*
 * Supplies the oscillators, noise, filters, envelopes and buffer operations that the sound
 * generators combine. Oscillators take phase in cycles, not radians. Noise and filters carry state
 * from sample to sample, so each voice needs its own and must step it once per sample, in order.
 * Buffer operations then mix, level, fade or loop the result.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

int Frames(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

namespace {
// Using floor keeps negative phases in range: -0.25 becomes 0.75.
double Fraction(double phase) { return phase - std::floor(phase); }
}  // namespace

double Sine(double phase) { return std::sin(2.0 * kPi * phase); }

double Triangle(double phase) {
    const double p = Fraction(phase);
    return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
}

// Sums a limited Fourier series to avoid aliasing. The constant term is left out, so the mean is
// zero: a duty of 0.25 swings between about 0.75 and -0.25.
double Pulse(double phase, double duty, int harmonics) {
    double sum = 0.0;
    for (int k = 1; k <= harmonics; ++k) {
        sum += std::sin(kPi * k * duty) / k * std::cos(2.0 * kPi * k * (phase - duty / 2.0));
    }
    return sum * (4.0 / kPi) * 0.5;
}

int HarmonicsBelow(double frequency, double ceiling) {
    // With a 4000 Hz ceiling, 265 Hz gets 15 harmonics and 34 Hz is capped at 40. The inner max
    // prevents division by zero.
    return std::clamp(static_cast<int>(ceiling / std::max(frequency, 1.0)), 1, 40);
}

double Saw(double phase, int harmonics) {
    double sum = 0.0;
    for (int k = 1; k <= harmonics; ++k) sum += Sine(phase * k) / k;
    return sum * (2.0 / kPi);
}

double Noise::Next() {
    // xorshift32: fast, seeded, and the same everywhere.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Maps the 32-bit state onto -1 to 1. The state must start nonzero, since the shifts leave
    // zero unchanged.
    return static_cast<double>(state_) / 2147483647.5 - 1.0;
}

LowPass::LowPass(double cutoff) { SetCutoff(cutoff); }

void LowPass::SetCutoff(double cutoff) { a_ = 1.0 - std::exp(-2.0 * kPi * cutoff / kRate); }

double LowPass::Step(double x) {
    y_ += a_ * (x - y_);
    return y_;
}

BandPass::BandPass(double centre, double q) : damping_(1.0 / q) { SetCentre(centre); }

void BandPass::SetCentre(double centre) {
    // The cap holds f_ to at most 1, as the filter becomes unstable when it grows too large.
    f_ = 2.0 * std::sin(kPi * std::min(centre, kRate / 6.0) / kRate);
}

double BandPass::Step(double x) {
    low_ += f_ * band_;
    // Uses the low_ just updated but the previous band_; this order is part of the filter. Gain at
    // the centre grows with q.
    const double high = x - low_ - damping_ * band_;
    band_ += f_ * high;
    return band_;
}

double AttackDecay(double t, double attack, double decay) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

void FadeEnds(Samples& s, double seconds) {
    // Limiting each ramp to half the buffer stops the two from overlapping in short sounds.
    const int n = std::min(Frames(seconds), static_cast<int>(s.size()) / 2);
    for (int i = 0; i < n; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(n);
        s[static_cast<size_t>(i)] *= w;
        s[s.size() - 1 - static_cast<size_t>(i)] *= w;
    }
}

void FadeOut(Samples& s, double seconds) {
    const double n = seconds * kRate;
    for (size_t i = 0; i < s.size(); ++i) {
        // The last sample keeps a gain of 1/n, not zero, so callers follow with FadeEnds.
        s[i] *= static_cast<float>(std::min(1.0, static_cast<double>(s.size() - i) / n));
    }
}

void Normalise(Samples& s, double peak) {
    float top = 0.0f;
    for (float v : s) top = std::max(top, std::abs(v));
    // Silent or empty buffers stay as they are, avoiding division by zero.
    if (top <= 0.0f) return;
    const float k = static_cast<float>(peak) / top;
    for (float& v : s) v *= k;
}

Samples MakeLoop(const Samples& s, double overlap) {
    const size_t fade = static_cast<size_t>(Frames(overlap));
    // The input must be at least twice the overlap long, or the head fade would run past out. An
    // input of 1.6 s with 0.1 s overlap yields 1.5 s.
    const size_t length = s.size() - fade;
    Samples out(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(length));
    // Equal-power crossfade: the head fades in while the tail that follows the loop's end
    // fades out, so out[length - 1] leads into out[0] as s[length - 1] led into s[length].
    for (size_t i = 0; i < fade; ++i) {
        const double w = static_cast<double>(i) / static_cast<double>(fade);
        out[i] = static_cast<float>(s[i] * std::sin(w * kPi / 2) +
                                    s[length + i] * std::cos(w * kPi / 2));
    }
    // Where head and tail agree the crossfade adds up louder; keep the original peak.
    float before = 0.0f;
    float after = 0.0f;
    for (float v : s) before = std::max(before, std::abs(v));
    for (float v : out) after = std::max(after, std::abs(v));
    if (after > before) Normalise(out, before);
    return out;
}

void Mix(Samples& into, const Samples& from, int at, double gain) {
    // Grows the buffer with silence as needed, so mixing can start from an empty one; at must not
    // be negative.
    if (into.size() < static_cast<size_t>(at) + from.size()) into.resize(at + from.size());
    for (size_t i = 0; i < from.size(); ++i) {
        into[static_cast<size_t>(at) + i] += static_cast<float>(from[i] * gain);
    }
}

}  // namespace soundgen
