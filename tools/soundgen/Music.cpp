#include "tools/soundgen/Music.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace soundgen {

namespace {

enum class Instrument { Lead, Bell, Bass, Pad, Kick, Snare, Hat };

struct Note {
    double beat;   // start, in beats from the loop's top
    double beats;  // how long it is held
    int midi;      // pitch, MIDI number (ignored by the drums)
    Instrument instrument;
    double velocity;
};

double Frequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Rises over `attack`, sinks to `sustain` over `decay`, holds until `held`, then fades over
// `release`.
double Gate(double t, double held, double attack, double decay, double sustain, double release) {
    double level =
        t < attack ? t / attack : sustain + (1.0 - sustain) * std::exp(-(t - attack) / decay);
    if (t > held) level *= std::exp(-(t - held) / release);
    return level;
}

Samples Play(const Note& note, double beatSeconds) {
    const double f = Frequency(note.midi);
    const double held = note.beats * beatSeconds;
    const double length = held + (note.instrument == Instrument::Bell ? 1.2 : 0.5);
    Samples s(static_cast<size_t>(Frames(length)));
    Noise noise(static_cast<std::uint32_t>(note.midi * 131 + note.beat * 977 + 1));
    const int harmonics = HarmonicsBelow(f, 6000.0);
    LowPass lowPass(note.instrument == Instrument::Bass ? 900.0 : 4500.0);
    LowPass padFilter(1400.0);
    LowPass hatFloor(6000.0);
    BandPass snareBand(1800.0, 1.2);
    double kickPhase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0.0;
        switch (note.instrument) {
            case Instrument::Lead: {
                const double vibrato = t > 0.12 ? 0.004 * Sine(t * 5.5) : 0.0;
                v = lowPass.Step(Pulse(t * f * (1.0 + vibrato), 0.25, harmonics)) *
                    Gate(t, held, 0.01, 0.1, 0.7, 0.08);
                break;
            }
            case Instrument::Bell: {
                const double modulation = 1.4 * std::exp(-t * 6.0) * Sine(t * f * 3.5);
                v = Sine(t * f + modulation / (2.0 * kPi)) * AttackDecay(t, 0.003, 0.45);
                break;
            }
            case Instrument::Bass:
                v = lowPass.Step(0.7 * Triangle(t * f) + 0.3 * Pulse(t * f, 0.5, harmonics)) *
                    Gate(t, held, 0.005, 0.2, 0.8, 0.05);
                break;
            case Instrument::Pad: {
                const double saws =
                    Saw(t * f * 0.997, 12) + Saw(t * f * 1.003, 12) + 0.5 * Saw(t * f * 2.0, 8);
                v = padFilter.Step(saws) * 0.4 * Gate(t, held, 0.35, 1.0, 1.0, 0.4);
                break;
            }
            case Instrument::Kick:
                kickPhase += (45.0 + 110.0 * std::exp(-t * 30.0)) / kRate;
                v = Sine(kickPhase) * AttackDecay(t, 0.002, 0.14);
                break;
            case Instrument::Snare:
                v = (0.8 * snareBand.Step(noise.Next()) + 0.4 * Sine(t * 190.0)) *
                    AttackDecay(t, 0.001, 0.08);
                break;
            case Instrument::Hat: {
                const double n = noise.Next();
                v = (n - hatFloor.Step(n)) * AttackDecay(t, 0.001, 0.02);
                break;
            }
        }
        s[i] = static_cast<float>(v * note.velocity);
    }
    return s;
}

struct Song {
    double bpm;
    int bars;  // of four beats
    std::vector<Note> notes;
    double echoBeats;  // the echo on the tuned voices; 0 for none
    double echoFeedback;
};

// Plays the song twice and keeps the second time through: it opens with the tails of the
// end, exactly as it sounds when looped, so it loops without a seam.
Samples Render(const Song& song) {
    const double beatSeconds = 60.0 / song.bpm;
    const int loop = Frames(song.bars * 4 * beatSeconds);
    Samples tuned(static_cast<size_t>(3 * loop));
    Samples drums(static_cast<size_t>(3 * loop));
    for (int pass = 0; pass < 2; ++pass) {
        for (const Note& note : song.notes) {
            const bool drum = note.instrument == Instrument::Kick ||
                              note.instrument == Instrument::Snare ||
                              note.instrument == Instrument::Hat;
            Mix(drum ? drums : tuned, Play(note, beatSeconds),
                pass * loop + Frames(note.beat * beatSeconds), 1.0);
        }
    }
    if (song.echoBeats > 0.0) {
        const size_t delay = static_cast<size_t>(Frames(song.echoBeats * beatSeconds));
        for (size_t i = delay; i < tuned.size(); ++i) {
            tuned[i] += static_cast<float>(song.echoFeedback) * tuned[i - delay];
        }
    }
    Samples out(static_cast<size_t>(loop));
    for (size_t i = 0; i < out.size(); ++i) out[i] = tuned[loop + i] + drums[loop + i];
    Normalise(out, 0.8);
    return out;
}

void Add(std::vector<Note>& notes, Instrument instrument, double velocity,
         std::initializer_list<std::initializer_list<double>> list) {
    for (const auto& n : list) {
        const double* v = n.begin();
        notes.push_back({v[0], v[1], static_cast<int>(v[2]), instrument, velocity});
    }
}

// Chord tones, root first, and a bass root, for each bar.
struct Chord {
    int tones[3];
    int bass;
};

}  // namespace

Samples MenuMusic() {
    Song song{120.0, 8, {}, 0.75, 0.32};
    // Am F C G | Am F G G
    const Chord chords[8] = {{{69, 72, 76}, 45}, {{65, 69, 72}, 41}, {{60, 64, 67}, 48},
                             {{67, 71, 74}, 43}, {{69, 72, 76}, 45}, {{65, 69, 72}, 41},
                             {{67, 71, 74}, 43}, {{67, 71, 74}, 43}};
    static constexpr int kArpeggio[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = chords[bar];
        const double top = bar * 4.0;
        for (int tone : c.tones) song.notes.push_back({top, 3.8, tone - 12, Instrument::Pad, 0.22});
        song.notes.push_back({top, 1.6, c.bass, Instrument::Bass, 0.5});
        song.notes.push_back({top + 2.0, 1.6, c.bass + 7, Instrument::Bass, 0.4});
        for (int step = 0; step < 8; ++step) {
            song.notes.push_back({top + step * 0.5, 0.5, c.tones[kArpeggio[step]] + 12,
                                  Instrument::Bell, step % 2 == 0 ? 0.16 : 0.11});
        }
        song.notes.push_back({top, 0.5, 0, Instrument::Kick, 0.3});
        song.notes.push_back({top + 2.0, 0.5, 0, Instrument::Kick, 0.24});
        for (int beat = 0; beat < 4; ++beat) {
            song.notes.push_back({top + beat + 0.5, 0.25, 0, Instrument::Hat, 0.12});
        }
    }
    Add(song.notes, Instrument::Lead, 0.22,
        {{0, 1.5, 69}, {1.5, 0.5, 72}, {2, 2, 76},                // Am
         {4, 1.5, 77}, {5.5, 0.5, 76}, {6, 2, 72},                // F
         {8, 1.5, 67}, {9.5, 0.5, 72}, {10, 1, 76}, {11, 1, 74},  // C
         {12, 2, 74},  {14, 1, 71},    {15, 1, 67},               // G
         {16, 1, 76},  {17, 1, 81},    {18, 1, 79}, {19, 1, 76},  // Am
         {20, 2, 77},  {22, 1, 76},    {23, 1, 72},               // F
         {24, 1, 74},  {25, 1, 79},    {26, 1, 71}, {27, 1, 74},  // G
         {28, 2, 74},  {30, 2, 76}});                             // G
    return Render(song);
}

namespace {

// The race loop's parts, at a tempo and a shift of key of its own: every course's music is
// this tune, so the courses sound like one game, each in its own colour.
struct RaceTune {
    double bpm = 150.0;
    int transpose = 0;       // semitones from E minor
    double leadVelocity = 0.4;
    double bellVelocity = 0.1;
    double echoBeats = 0.5;
};

Samples RaceLoop(const RaceTune& tune);

}  // namespace

Samples RaceMusic() { return RaceLoop({}); }
// Brighter and a little calmer, in G minor, for the boulder valley.
Samples ValleyMusic() { return RaceLoop({138.0, 3, 0.34, 0.16, 0.75}); }
// Heavier and low, in C# minor, with a dry lead for the quarry.
Samples QuarryMusic() { return RaceLoop({132.0, -3, 0.44, 0.06, 0.0}); }
// Fastest, up in A minor, with ringing bells for the high fell.
Samples FellMusic() { return RaceLoop({164.0, 5, 0.36, 0.18, 0.5}); }

namespace {

Samples RaceLoop(const RaceTune& tune) {
    Song song{tune.bpm, 8, {}, tune.echoBeats, 0.2};
    // Em C G D | Em C D B
    const int roots[8] = {40, 36, 43, 38, 40, 36, 38, 35};
    for (int bar = 0; bar < 8; ++bar) {
        const double top = bar * 4.0;
        for (int step = 0; step < 8; ++step) {
            const int octave = step % 2 == 1 ? 12 : 0;
            song.notes.push_back({top + step * 0.5, 0.4, roots[bar] + octave + tune.transpose, Instrument::Bass,
                                  step % 2 == 0 ? 0.55 : 0.4});
        }
        for (double kick : {0.0, 1.5, 2.0})
            song.notes.push_back({top + kick, 0.5, 0, Instrument::Kick, 0.42});
        for (double snare : {1.0, 3.0})
            song.notes.push_back({top + snare, 0.5, 0, Instrument::Snare, 0.36});
        for (int step = 0; step < 8; ++step) {
            song.notes.push_back(
                {top + step * 0.5, 0.25, 0, Instrument::Hat, step % 2 ? 0.22 : 0.14});
        }
    }
    const size_t tuned = song.notes.size();
    Add(song.notes, Instrument::Lead, tune.leadVelocity,
        {{0, .5, 76}, {.5, .5, 79},  {1, 1, 83},     {2, .5, 81},    {2.5, .5, 79},
         {3, 1, 76},  // Em
         {4, .5, 76}, {4.5, .5, 79}, {5, 1, 84},     {6, .5, 83},    {6.5, .5, 81},
         {7, 1, 79},  // C
         {8, .5, 74}, {8.5, .5, 79}, {9, 1, 83},     {10, .5, 81},   {10.5, .5, 79},
         {11, 1, 74},                                                              // G
         {12, 1, 78}, {13, 1, 81},   {14, 1.5, 86},  {15.5, .5, 81},               // D
         {16, 1, 83}, {17, .5, 79},  {17.5, .5, 76}, {18, 1, 79},    {19, 1, 83},  // Em
         {20, 1, 84}, {21, .5, 83},  {21.5, .5, 81}, {22, 1, 79},    {23, 1, 76},  // C
         {24, 1, 78}, {25, .5, 81},  {25.5, .5, 86}, {26, 1, 81},    {27, 1, 78},  // D
         {28, 1, 75}, {29, 1, 78},   {30, 1.5, 83},  {31.5, .5, 81}});             // B
    Add(song.notes, Instrument::Bell, tune.bellVelocity,
        {{0, 1, 88},
         {4, 1, 84},
         {8, 1, 86},
         {12, 1, 90},
         {16, 1, 88},
         {20, 1, 84},
         {24, 1, 86},
         {28, 1, 87}});
    for (size_t i = tuned; i < song.notes.size(); ++i) song.notes[i].midi += tune.transpose;
    return Render(song);
}

}  // namespace

}  // namespace soundgen
