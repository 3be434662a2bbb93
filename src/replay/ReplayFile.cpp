/*
 * Turns a replay into bytes and back, and moves those bytes to and from disk. The layout is the
 * magic, the version, the header, frame runs, step runs, the outcome, optional tagged sections and
 * a checksum over all before it. Encoder and decoder walk the fields in the same order with
 * matching types, so a change to one needs the same change in the other and a new format version.
 * Decoding checks size, magic and checksum before it parses any field, and reports what it refuses
 * as ReplayError.
 */
#include "replay/ReplayFile.h"

#include "replay/ByteCodec.h"
#include "replay/PoseTrackCodec.h"

#include <bit>
#include <cstdio>
#include <fstream>

#include <unistd.h>

namespace replay {

namespace {

constexpr char kMagic[4] = {'K', 'R', 'P', 'L'};

// The sections after the outcome.
enum Section : std::uint64_t { kPoseSection = 1 };

// FNV-1a in 32 bits, wrapping by unsigned arithmetic. The order matters: multiplying before the
// XOR would give other sums, and files already written would be refused.
std::uint32_t Fnv1a(std::span<const std::uint8_t> bytes) {
    std::uint32_t h = 2166136261u;
    for (std::uint8_t b : bytes) {
        h ^= b;
        h *= 16777619u;
    }
    return h;
}

// The controls as one byte: three pedal bits each, then the tilt's code (0, +1, -1 or a
// float that follows).
enum Tilt : std::uint8_t { kTiltZero = 0, kTiltPlus = 1, kTiltMinus = 2, kTiltOther = 3 };

// Compares bits, not values, so -0.0 is not taken for zero: it goes out as kTiltOther with its
// four bytes and comes back exactly.
Tilt TiltCode(float h) {
    const auto bits = std::bit_cast<std::uint32_t>(h);
    if (bits == std::bit_cast<std::uint32_t>(0.0f)) return kTiltZero;
    if (bits == std::bit_cast<std::uint32_t>(1.0f)) return kTiltPlus;
    if (bits == std::bit_cast<std::uint32_t>(-1.0f)) return kTiltMinus;
    return kTiltOther;
}

// Accelerator held and just pressed with tilt +1 gives 1 + 2 + 64 = 67, a single byte; only
// kTiltOther adds a float.
void WriteControls(ByteWriter& w, const StepControls& c) {
    const Tilt tilt = TiltCode(c.horizontal);
    w.Byte(static_cast<std::uint8_t>(c.acceleratorHeld | c.acceleratorPressed << 1 |
                                     c.acceleratorReleased << 2 | c.brakeHeld << 3 |
                                     c.brakePressed << 4 | c.brakeReleased << 5 | tilt << 6));
    if (tilt == kTiltOther) w.Float(c.horizontal);
}

StepControls ReadControls(ByteReader& r) {
    const std::uint8_t b = r.Byte();
    StepControls c;
    c.acceleratorHeld = b & 1;
    c.acceleratorPressed = b & 2;
    c.acceleratorReleased = b & 4;
    c.brakeHeld = b & 8;
    c.brakePressed = b & 16;
    c.brakeReleased = b & 32;
    switch (b >> 6) {
        case kTiltZero: c.horizontal = 0.0f; break;
        case kTiltPlus: c.horizontal = 1.0f; break;
        case kTiltMinus: c.horizontal = -1.0f; break;
        default:
            c.horizontal = r.Float();
            // Stated as a negated range so that a NaN, which fails both comparisons, is refused
            // too.
            if (!(c.horizontal >= -1.0f && c.horizontal <= 1.0f)) {
                throw ReplayError("damaged replay: a tilt out of range");
            }
    }
    return c;
}

// The doubles go out whole, since a re-run has to start from the very same clock.
void WriteClock(ByteWriter& w, const platform::ClockState& c) {
    w.Double(c.time);
    w.Double(c.unscaledTime);
    w.Double(c.fixedTime);
    w.Double(c.fixedAccumulator);
    w.Double(c.fixedDeltaTime);
    w.Float(c.timeScale);
    w.Var(c.frameCount);
}

platform::ClockState ReadClock(ByteReader& r) {
    platform::ClockState c;
    c.time = r.Double();
    c.unscaledTime = r.Double();
    c.fixedTime = r.Double();
    c.fixedAccumulator = r.Double();
    c.fixedDeltaTime = r.Double();
    c.timeScale = r.Float();
    c.frameCount = r.Var();
    // Refuses negative values and NaN as well as infinity.
    const auto finite = [](double v) { return v >= 0.0 && v < 1e9; };
    // A step length of zero is refused, while a time scale of zero, a paused clock, is accepted.
    if (!finite(c.time) || !finite(c.unscaledTime) || !finite(c.fixedTime) ||
        !finite(c.fixedAccumulator) || !(c.fixedDeltaTime > 0.0 && c.fixedDeltaTime <= 1.0) ||
        !(c.timeScale >= 0.0f && c.timeScale <= 100.0f)) {
        throw ReplayError("damaged replay: a clock out of range");
    }
    return c;
}

void WriteOutcome(ByteWriter& w, const ReplayOutcome& o) {
    w.Text(o.ending);
    w.Float(o.time);
    w.Int(o.coins);
    w.Float(o.distance);
    w.Var(o.frames);
    w.Int(o.backflips);
    w.Int(o.frontflips);
    for (float f : {o.x, o.y, o.angle, o.vx, o.vy, o.spin}) w.Float(f);
}

// The floats are taken with whatever bits they hold, as outcomes are compared bit for bit; the
// integers are held to limits that fit an int before the casts.
ReplayOutcome ReadOutcome(ByteReader& r) {
    ReplayOutcome o;
    o.ending = r.Text(kMaxNameBytes, "the ending");
    if (o.ending != "finish" && o.ending != "crash" && o.ending != "fuel" && o.ending != "timeout") {
        throw ReplayError("damaged replay: an unknown ending");
    }
    o.time = r.Float();
    o.coins = static_cast<int>(r.Int(-1'000'000'000, 1'000'000'000, "the coins"));
    o.distance = r.Float();
    o.frames = r.Var();
    o.backflips = static_cast<int>(r.Int(0, 1'000'000, "the flips"));
    o.frontflips = static_cast<int>(r.Int(0, 1'000'000, "the flips"));
    for (float* f : {&o.x, &o.y, &o.angle, &o.vx, &o.vy, &o.spin}) *f = r.Float();
    return o;
}

}  // namespace

std::vector<std::uint8_t> EncodeReplay(const Replay& replay) {
    ByteWriter w;
    for (char c : kMagic) w.Byte(static_cast<std::uint8_t>(c));
    w.Fixed(kFormatVersion, 2);
    const ReplayHeader& h = replay.header;
    w.Text(h.buildId);
    w.Int(h.level);
    w.Int(h.sled);
    w.Int(h.outfit);
    for (int u : h.upgrades) w.Int(u);
    w.Int(h.loaded);
    w.Byte(h.atFrameEnd ? 1 : 0);
    w.Double(h.frameSeconds);
    WriteClock(w, h.clock);
    w.Text(h.rider);
    w.Var(replay.frames.size());
    for (const FrameRun& f : replay.frames) {
        w.Var(f.count);
        w.Byte(f.steps);
    }
    w.Var(replay.steps.size());
    for (const StepRun& s : replay.steps) {
        w.Var(s.count);
        WriteControls(w, s.controls);
    }
    WriteOutcome(w, replay.outcome);
    // A replay without poses gets no section at all, because the decoder refuses an empty track.
    if (!replay.poses.empty()) {
        // Built in a writer of its own because the length goes before the bytes; with it a reader
        // can step over a section whose tag it does not know.
        ByteWriter section;
        WritePoseTrack(section, replay.poses);
        w.Var(kPoseSection);
        w.Var(section.out.size());
        w.Bytes(section.out);
    }
    // Four fixed bytes rather than a varint, so the decoder can split the sum off the end before
    // parsing. It is computed before its own bytes are appended.
    w.Fixed(Fnv1a(w.out), 4);
    // A member of a local is not moved implicitly on return; without the move the whole buffer
    // would be copied.
    return std::move(w.out);
}

Replay DecodeReplay(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kMaxReplayBytes) {
        throw ReplayError("replay too large: " + std::to_string(bytes.size()) + " bytes, at most " +
                          std::to_string(kMaxReplayBytes));
    }
    // Ten bytes are the magic (4), the version (2) and the checksum (4). The size test comes
    // first, so the comparison and the splits below stay within the buffer.
    if (bytes.size() < 10 || !std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin())) {
        throw ReplayError("not a replay file");
    }
    const auto body = bytes.first(bytes.size() - 4);
    ByteReader sum(bytes.last(4));
    if (sum.Fixed(4) != Fnv1a(body)) throw ReplayError("damaged replay: the checksum does not match");

    // The body already lacks the checksum, so this reader's AtEnd means the end of the content.
    ByteReader r(body.subspan(4));
    const auto version = static_cast<std::uint16_t>(r.Fixed(2));
    if (version < kOldestFormatVersion || version > kFormatVersion) {
        throw ReplayError("replay format " + std::to_string(version) + " is not this game's (" +
                          std::to_string(kFormatVersion) + ")");
    }
    Replay replay;
    ReplayHeader& h = replay.header;
    h.buildId = r.Text(kMaxNameBytes, "the build id");
    // EncodeReplay writes these numbers unchecked, so a course, sled or outfit above 999 needs a
    // wider limit here before it can be read back.
    h.level = static_cast<int>(r.Int(0, 999, "the course"));
    h.sled = static_cast<int>(r.Int(0, 999, "the sled"));
    h.outfit = static_cast<int>(r.Int(0, 999, "the outfit"));
    for (int& u : h.upgrades) u = static_cast<int>(r.Int(0, 99, "an upgrade level"));
    h.loaded = static_cast<int>(r.Int(-1'000'000, 1'000'000, "the scene copy"));
    const std::uint8_t atFrameEnd = r.Byte();
    // Only 0 and 1 are accepted, the two values the encoder writes.
    if (atFrameEnd > 1) throw ReplayError("damaged replay: the load's kind out of range");
    h.atFrameEnd = atFrameEnd == 1;
    h.frameSeconds = r.Double();
    if (!(h.frameSeconds > 0.0 && h.frameSeconds <= 1.0)) {
        throw ReplayError("damaged replay: a frame length out of range");
    }
    h.clock = ReadClock(r);
    h.rider = r.Text(kMaxNameBytes, "the rider's name");

    // Every run takes at least two bytes, which bounds the counts by the file's size.
    const std::size_t frameRuns = r.Var(kMaxReplayBytes / 2, "the frame runs");
    replay.frames.reserve(frameRuns);
    std::uint64_t frames = 0;
    for (std::size_t i = 0; i < frameRuns; ++i) {
        FrameRun f;
        f.count = static_cast<std::uint32_t>(r.Var(kMaxFrames, "a frame run"));
        f.steps = r.Byte();
        frames += f.count;
        // The total is checked after each run, and a single count is already limited, so the sum
        // cannot wrap before it is refused.
        if (f.count == 0 || (f.steps > kMaxStepsPerFrame && f.steps != kFrozenFrame) || frames > kMaxFrames) {
            throw ReplayError("damaged replay: a frame run out of range");
        }
        replay.frames.push_back(f);
    }
    const std::size_t stepRuns = r.Var(kMaxReplayBytes / 2, "the step runs");
    replay.steps.reserve(stepRuns);
    std::uint64_t reads = 0;
    // One drive read per physics step, if all allowed frames held the most steps.
    const std::uint64_t maxReads = kMaxFrames * kMaxStepsPerFrame;
    for (std::size_t i = 0; i < stepRuns; ++i) {
        StepRun s;
        s.count = static_cast<std::uint32_t>(r.Var(maxReads, "a step run"));
        s.controls = ReadControls(r);
        reads += s.count;
        // A run of 0 would stall InputTape's playback, which leaves a run when its counter meets
        // the count.
        if (s.count == 0 || reads > maxReads) throw ReplayError("damaged replay: a step run out of range");
        replay.steps.push_back(s);
    }
    replay.outcome = ReadOutcome(r);
    // The margin allows for frames already on the clock when the race scene was asked for.
    if (replay.outcome.frames > kMaxFrames + h.clock.frameCount) {
        throw ReplayError("damaged replay: the frame count out of range");
    }
    // Format 2 ends with the outcome, so there anything further is an error rather than a section.
    if (version < 3 && !r.AtEnd()) throw ReplayError("damaged replay: bytes after its end");
    while (!r.AtEnd()) {
        const std::uint64_t tag = r.Var();
        // Without this, stray zero bytes would pass as empty sections of an unknown kind.
        if (tag == 0) throw ReplayError("damaged replay: bytes after its end");
        // A reader limited to this section: a fault inside it cannot run into the next, and the
        // outer reader already stands behind it.
        ByteReader section(r.Bytes(r.Var()));
        if (tag != kPoseSection) continue;
        // A non-empty track proves one was read before, because an empty one is refused just
        // below.
        if (!replay.poses.empty()) throw ReplayError("damaged replay: two pose tracks");
        replay.poses = ReadPoseTrack(section);
        if (replay.poses.empty()) throw ReplayError("damaged replay: an empty pose track");
        if (!section.AtEnd()) throw ReplayError("damaged replay: bytes after its pose track");
    }
    return replay;
}

Replay ReadReplayFile(const std::filesystem::path& file) {
    // The error_code form lets a missing file surface as ReplayError instead of a filesystem
    // exception.
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) throw ReplayError("cannot read replay " + file.string() + ": " + ec.message());
    // Checked before the buffer is allocated; DecodeReplay checks again for callers that bring
    // their own bytes.
    if (size > kMaxReplayBytes) {
        throw ReplayError("replay too large: " + std::to_string(size) + " bytes, at most " +
                          std::to_string(kMaxReplayBytes));
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // Also catches a failed open and a file that has become shorter since its size was taken. An
    // empty file gets through here and is refused by DecodeReplay.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        throw ReplayError("cannot read replay " + file.string());
    }
    return DecodeReplay(bytes);
}

// Writes beside the target and renames over it, so the old file stays in place until the new one
// is complete. The temporary shares the target's directory, as a rename does not work across file
// systems.
void WriteFileWhole(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    std::filesystem::path temporary = file;
    temporary += ".part";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) throw ReplayError("cannot write " + file.string());
    // The order counts: fwrite fills the stdio buffer, fflush hands it to the system, fsync sends
    // it to the disk. Renaming before that could leave the final name on incomplete data after a
    // power cut.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() &&
                         std::fflush(out) == 0 && ::fsync(fileno(out)) == 0;
    // fclose stands first so that it runs even when writing failed; the other way round, the short
    // circuit would leave the file open.
    if (std::fclose(out) != 0 || !written) {
        std::filesystem::remove(temporary);
        throw ReplayError("cannot write " + file.string());
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::filesystem::remove(temporary);
        throw ReplayError("cannot write " + file.string() + ": " + ec.message());
    }
}

// The encoding is finished before the temporary file is opened, so an exception from it leaves the
// disk untouched.
void WriteReplayFile(const std::filesystem::path& file, const Replay& replay) {
    WriteFileWhole(file, EncodeReplay(replay));
}

}  // namespace replay
