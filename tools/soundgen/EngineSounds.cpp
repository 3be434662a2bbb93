/*
 * Synthesises the sled's sounds from two ingredients: an engine tone driven by a firing-frequency
 * function, and seeded noise shaped by filters and envelopes. Each generator builds its own noise
 * sources and filters, so no state carries over between sounds and equal arguments give equal
 * samples. Peaks are set with Normalise once the parts are summed, and one-shots then fade their
 * ends to avoid clicks. Loops keep their ends at full level, because MakeLoop later crossfades the
 * surplus tail into the head.
 */
#include "tools/soundgen/EngineSounds.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

// The firing rate drifts 1.2% either way, 1.3 times a second, so a held tone is not dead flat: 168
// Hz moves between about 166 and 170.
Samples Constant(double firing, double brightness, double roughness, std::uint32_t seed,
                 double seconds) {
    return EngineTone({[firing](double t) { return firing * (1.0 + 0.012 * Sine(t * 1.3)); },
                       brightness, roughness, seed},
                      seconds);
}

// Noise through a band-pass whose loudness swells and falls in slow gusts.
Samples Gusty(double seconds, double centre, double q, double gustRate, std::uint32_t seed) {
    Noise noise(seed);
    BandPass band(centre, q);
    Samples s(static_cast<size_t>(Frames(seconds)));
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The two swings total at most 0.4, so the level stays between 0.2 and 1.0 and the wind
        // never cuts out.
        const double level =
            0.6 + 0.25 * Sine(t * gustRate * 0.37) + 0.15 * Sine(t * gustRate * 0.61 + 0.2);
        s[i] = static_cast<float>(band.Step(noise.Next()) * level);
    }
    return s;
}

}  // namespace

Samples EngineTone(const Engine& engine, double seconds) {
    Noise noise(engine.seed);
    LowPass tone(engine.brightness);
    LowPass tone2(engine.brightness * 1.6);
    LowPass dc(18.0);
    Samples s(static_cast<size_t>(Frames(seconds)));
    double phase = 0.0;
    double cycleGain = 1.0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = engine.firingAt(t);
        // Passing a whole number marks a new firing, the only moment the gain is redrawn. At
        // roughness 0.65 it can fall to about 0.71.
        const double before = std::floor(phase);
        // Phase counts firings and is accumulated, because t * f would give the wrong pitch while
        // f sweeps.
        phase += f / kRate;
        // Each firing burns a little differently: that unevenness is the two-stroke sound.
        if (std::floor(phase) != before)
            cycleGain = 1.0 - engine.roughness * 0.45 * std::abs(noise.Next());
        const double p = phase - std::floor(phase);
        const int harmonics = HarmonicsBelow(f, 4000.0);
        // The mean of exp(-6p) over a cycle is about 0.166, so the pulse is centred before the
        // gain scales it and uneven firings barely shift the level.
        const double pulse = (std::exp(-6.0 * p) - 0.166) * cycleGain;
        // The half-rate sine spans two firings, so it needs the running phase; p restarts at each
        // firing and would cut it short.
        const double body = 0.7 * pulse + 0.25 * Saw(phase, harmonics) + 0.3 * Sine(phase * 0.5);
        const double hiss = noise.Next() * std::exp(-10.0 * p) * engine.roughness * 0.6;
        const double x = tone2.Step(tone.Step(body + hiss));
        // Subtracting the 18 Hz low-pass takes out any slow offset left in the tone.
        s[i] = static_cast<float>(x - dc.Step(x));
    }
    Normalise(s, 0.8);
    return s;
}

// From 34 to 265 Hz the tone gets brighter and less ragged, and each role has its own seed so
// their noise differs.
Samples Idle(double seconds) { return Constant(34.0, 700.0, 0.65, 11, seconds); }
Samples Coasting(double seconds) { return Constant(88.0, 1100.0, 0.55, 12, seconds); }
Samples Throttle(double seconds) { return Constant(168.0, 2600.0, 0.3, 13, seconds); }
Samples FullRevs(double seconds) { return Constant(265.0, 3400.0, 0.2, 14, seconds); }

Samples Airborne(double seconds) {
    // The track spins free: higher revs and the whine of the drive.
    Samples s = Constant(228.0, 3000.0, 0.2, 15, seconds);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        s[i] += static_cast<float>(0.12 * Sine(t * 228.0 * 4.0));
    }
    // The whine can lift the peak from 0.8 to as much as 0.92, so the level is set again.
    Normalise(s, 0.8);
    return s;
}

Samples Layer(double firing, double seconds) {
    // Brighter and smoother as the revolutions rise, as a real engine sounds.
    const double brightness = 700.0 + firing * 11.0;
    // At 42 Hz this gives 0.595; from 220 Hz upwards it rests at the 0.15 floor, so some
    // unevenness remains.
    const double roughness = std::clamp(0.7 - firing / 400.0, 0.15, 0.7);
    // The pitch has no drift here, unlike Constant, since neighbouring layers must agree in pitch
    // where they crossfade.
    return EngineTone({[firing](double) { return firing; }, brightness, roughness,
                       static_cast<std::uint32_t>(100 + firing)},
                      seconds);
}

Samples BrakeScrape(double seconds) {
    // Grains of snow under the brake: short crunches over a steady hiss.
    Noise noise(21);
    Noise grains(22);
    BandPass band(1900.0, 1.4);
    LowPass body(500.0);
    Samples s(static_cast<size_t>(Frames(seconds)));
    const int grain = Frames(0.018);
    double level = 0.5;
    for (size_t i = 0; i < s.size(); ++i) {
        // A new loudness between 0.35 and 1.0 is drawn every 18 ms, from a separate generator so
        // the hiss sequence is undisturbed.
        if (i % static_cast<size_t>(grain) == 0) level = 0.35 + 0.65 * std::abs(grains.Next());
        const double n = noise.Next();
        s[i] = static_cast<float>(level * band.Step(n) + 0.3 * body.Step(n));
    }
    Normalise(s, 0.7);
    return s;
}

Samples Wind(double seconds) {
    Samples s = Gusty(seconds, 420.0, 0.9, 0.6, 31);
    Normalise(s, 0.5);
    return s;
}

Samples WindRush(double seconds) {
    Samples s = Gusty(seconds, 900.0, 0.6, 2.0, 32);
    Normalise(s, 0.6);
    return s;
}

Samples SnowSpray(double seconds) {
    Noise noise(41);
    LowPass low(3500.0);
    LowPass under(1200.0);
    Samples s(static_cast<size_t>(Frames(seconds)));
    for (float& v : s) {
        // Taking the 1200 Hz low-pass away from the 3500 Hz one leaves mainly the band between
        // them.
        const double x = low.Step(noise.Next());
        v = static_cast<float>(x - under.Step(x));  // a high, airy hiss
    }
    Normalise(s, 0.55);
    return s;
}

Samples TrackClatter(double seconds) {
    // The track's cleats strike the rollers: 30 soft knocks a second.
    Noise noise(51);
    BandPass knock(700.0, 4.0);
    Samples s(static_cast<size_t>(Frames(seconds)));
    // The catalogue's 1.0 s loop holds exactly 30 knocks, so the overlapping tail lines up with
    // the head; a fractional count would double the knocks at the seam.
    const double rate = 30.0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double p = t * rate - std::floor(t * rate);
        // The envelope shapes the noise before the filter, so the band-pass rings on after each
        // burst instead of being cut off.
        s[i] = static_cast<float>(knock.Step(noise.Next() * std::exp(-40.0 * p)));
    }
    Normalise(s, 0.6);
    return s;
}

// Climbs from 60 to 250 Hz in 0.6 s, then fades during the 0.2 s it holds there.
Samples RevUp() {
    Samples s = EngineTone(
        {[](double t) { return 60.0 + 190.0 * std::min(t / 0.6, 1.0); }, 2400.0, 0.35, 61}, 0.8);
    FadeOut(s, 0.2);
    FadeEnds(s, 0.01);
    return s;
}

// Falls from 250 to 60 Hz in 0.7 s; the fade starts at 0.55 s, while the pitch is still dropping.
Samples RevDown() {
    Samples s = EngineTone(
        {[](double t) { return 250.0 - 190.0 * std::min(t / 0.7, 1.0); }, 2000.0, 0.45, 62}, 0.8);
    FadeOut(s, 0.25);
    FadeEnds(s, 0.01);
    return s;
}

Samples Landing() {
    Noise noise(71);
    LowPass snow(1800.0);
    Samples s(static_cast<size_t>(Frames(0.5)));
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The thump drops from 102 Hz towards 42 Hz, so its phase is accumulated like the
        // engine's.
        phase += (42.0 + 60.0 * std::exp(-t * 20.0)) / kRate;
        const double thump = Sine(phase) * AttackDecay(t, 0.004, 0.09);
        const double crunch = snow.Step(noise.Next()) * AttackDecay(t, 0.002, 0.06);
        s[i] = static_cast<float>(0.9 * thump + 0.6 * crunch);
    }
    Normalise(s, 0.85);
    FadeEnds(s, 0.005);
    return s;
}

// At 0.55 s the rate jumps from 9 to 94 Hz, then decays to about 36 Hz by the end, close to Idle's
// 34.
Samples EngineStart() {
    // The starter cranks three times, then the engine catches and settles to idle.
    Samples s = EngineTone(
        {[](double t) { return t < 0.55 ? 9.0 : 34.0 + 60.0 * std::exp(-(t - 0.55) * 4.0); }, 900.0,
         0.6, 81},
        1.4);
    // Cranking is turned down after EngineTone has set the overall peak, so the catch stands out.
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        if (t < 0.55) s[i] *= 0.55f;
    }
    FadeEnds(s, 0.03);
    return s;
}

Samples EngineStop() {
    // Starts at Idle's 34 Hz and slows to 8 Hz by 0.8 s.
    Samples s = EngineTone(
        {[](double t) { return 34.0 - 26.0 * std::min(t / 0.8, 1.0); }, 700.0, 0.7, 82}, 0.9);
    FadeOut(s, 0.9);  // dies away over its whole length
    FadeEnds(s, 0.01);
    return s;
}

Samples Backfire() {
    Noise noise(91);
    LowPass pop(1400.0);
    Samples s(static_cast<size_t>(Frames(0.35)));
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double bang = pop.Step(noise.Next()) * AttackDecay(t, 0.001, 0.03);
        // The pitch is fixed, so t * 55 serves as the phase directly. The boom outlasts the bang,
        // with a 70 ms decay against 30.
        const double boom = Sine(t * 55.0) * AttackDecay(t, 0.002, 0.07);
        s[i] = static_cast<float>(bang + 0.8 * boom);
    }
    Normalise(s, 0.9);
    FadeEnds(s, 0.004);
    return s;
}

}  // namespace soundgen
