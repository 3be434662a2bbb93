// The replay file: what is written reads back bit for bit, and what is damaged, hostile,
// oversized or of another format is refused with a message, never read past its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <random>

#include "replay/ReplayFile.h"
#include "support/TempDir.h"
#include "support/Resealed.h"

namespace {

using replay::Replay;
using replay::ReplayError;

// Builds one replay that uses each part the tests compare, damage or write: header, frame runs,
// step runs, outcome and poses. Its values are fixed, so two calls give equal replays and a
// difference after a round trip comes from the file code.
Replay Sample() {
    Replay r;
    r.header.buildId = "abc123";
    r.header.level = 2;
    r.header.sled = 1;
    r.header.outfit = 5;
    r.header.upgrades = {3, 2, 1, 0, 4, 5};
    r.header.loaded = 7;
    r.header.atFrameEnd = true;
    r.header.frameSeconds = 1.0 / 60.0;
    r.header.clock = {123.456, 130.5, 123.45, 0.0031, 1.0 / 240.0, 1.0f, 9876};
    r.header.rider = "Lumikki";
    // Equal neighbours share a run: steps per frame of 4, 4, 1 and 0 become three runs, the first
    // with count 2. The last is a frame in which no step ran, which must be kept too.
    replay::AppendFrame(r.frames, 4);
    replay::AppendFrame(r.frames, 4);
    replay::AppendFrame(r.frames, 1);
    replay::AppendFrame(r.frames, 0);
    // Every tilt code, the sign of zero and a touch's in-between value among them.
    for (float h : {0.0f, 1.0f, -1.0f, -0.0f, 0.37f, 1.0f}) {
        replay::StepControls c;
        c.acceleratorHeld = true;
        // The two flags part at -0.0f: it is not less than zero, so the brake stays off, yet its
        // sign bit is set. Each tilt thus differs from the one before it and stays a run of its
        // own, which puts -0.0f at index 3.
        c.brakePressed = h < 0.0f;
        c.acceleratorReleased = std::signbit(h);
        c.horizontal = h;
        replay::AppendStep(r.steps, c);
    }
    // Set directly rather than by appending. 100000 is above 65535, so a count squeezed into 16
    // bits would not come back.
    r.steps.back().count = 100000;
    r.outcome = {"crash", 37.133f, 14930, 1619.75f, 2557, 2, 0, 1619.7f, -22.2f, 888.4f, 43.1f, -8.8f, 4.9f};
    // A short pose track, so that damage reaches its section too.
    r.poses.bodies = {"", "Kuski/kypara"};
    // Twenty samples a thirtieth of a second apart, the last at 19/30 s. Each brings one pose for
    // each name in bodies, so 40 poses in all; the fuzz test checks this same product after
    // decoding.
    for (int i = 0; i < 20; ++i) {
        const float s = static_cast<float>(i) / 30.0f;
        r.poses.Append(s, std::vector<replay::BodyPose>{{1600.0f + 20.0f * s, -22.0f + s * s, 90.0f * s},
                                                        {1600.5f + 20.0f * s, -21.0f, 40.0f * s}});
    }
    return r;
}

std::vector<std::uint8_t> Encoded() { return replay::EncodeReplay(Sample()); }

using testsupport::Resealed;

TEST(ReplayFileTest, ReadsBackWhatWasWrittenBitForBit) {
    const Replay in = Sample();
    const Replay out = replay::DecodeReplay(replay::EncodeReplay(in));
    EXPECT_EQ(out.header, in.header);
    EXPECT_EQ(out.frames, in.frames);
    EXPECT_EQ(out.steps, in.steps);
    EXPECT_TRUE(out.outcome == in.outcome);
    // Needed beside the comparison of the steps, because -0.0f == 0.0f holds and a lost sign would
    // pass there.
    EXPECT_TRUE(std::signbit(out.steps[3].controls.horizontal));
    ASSERT_EQ(out.frames.size(), 3u);  // runs of equal frames
    EXPECT_EQ(out.frames[0].count, 2u);
}

TEST(ReplayFileTest, RefusesDamagedForeignAndOversizedFilesWithAMessage) {
    const std::vector<std::uint8_t> good = Encoded();
    // Changes a fresh copy, so no case inherits the damage of another.
    auto with = [&](auto change) {
        std::vector<std::uint8_t> b = good;
        change(b);
        return b;
    };
    // Cases left unsealed must stop at the magic or the checksum. The resealed ones get a matching
    // checksum again and so reach the checks behind it; their edits stay in front of the last four
    // bytes. The oversized one must be refused for its length before its contents are judged.
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* message;
    } cases[] = {
        {"empty", {}, "not a replay file"},
        {"another magic", with([](auto& b) { b[0] = 'X'; }), "not a replay file"},
        {"one flipped bit", with([](auto& b) { b[b.size() / 2] ^= 0x10; }), "checksum"},
        {"cut short", with([](auto& b) { b.resize(b.size() - 9); }), "checksum"},
        {"another format version", Resealed(with([](auto& b) { b[4] = 9; })), "format 9"},
        {"cut short, resealed", Resealed(with([](auto& b) { b.erase(b.end() - 12, b.end() - 4); })),
         "ends early"},
        {"bytes after its end", Resealed(with([](auto& b) { b.insert(b.end() - 4, 0); })), "after its end"},
        {"oversized", std::vector<std::uint8_t>(replay::kMaxReplayBytes + 1, 'K'), "too large"},
    };
    // An accepted file is only a non-fatal failure, so the remaining cases still run. An exception
    // of another type is not caught here and fails the test.
    for (const auto& c : cases) {
        try {
            replay::DecodeReplay(c.bytes);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const ReplayError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

// Bounded fuzzing: random changes to a valid file, each re-sealed, either read or refused with a ReplayError, never anything
// else; a file read must keep its counts within the limits the re-run trusts.
TEST(ReplayFileTest, SurvivesRandomDamageBehindAValidChecksum) {
    const std::vector<std::uint8_t> good = Encoded();
    // A fixed seed, with plain remainders in place of library distributions, gives the same edits
    // on each run, so a failing round can be repeated.
    std::mt19937 random(20261225);
    int read = 0, refused = 0;
    for (int round = 0; round < 20000; ++round) {
        std::vector<std::uint8_t> b = good;
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            // Picks from index 6 to size - 5, for example 6 to 295 in 300 bytes. The start, with
            // the magic and the format byte at index 4, and the last four bytes stay untouched, or
            // most rounds would end at the first checks. The size is read anew for each edit, as
            // the one before may have changed it.
            const std::size_t at = 6 + random() % (b.size() - 10);
            switch (random() % 3) {
                case 0: b[at] = static_cast<std::uint8_t>(random()); break;
                // Removing or inserting a byte shifts all that follows, so later fields are read
                // from the wrong place; overwriting damages one value and keeps the length.
                case 1: b.erase(b.begin() + static_cast<long>(at)); break;
                default: b.insert(b.begin() + static_cast<long>(at), static_cast<std::uint8_t>(random()));
            }
        }
        try {
            const Replay r = replay::DecodeReplay(Resealed(b));
            EXPECT_LE(replay::FrameCount(r.frames), replay::kMaxFrames);
            for (const auto& f : r.frames) EXPECT_LE(f.steps, replay::kMaxStepsPerFrame);
            for (const auto& s : r.steps) {
                // A NaN tilt fails here too, since its comparisons are false.
                EXPECT_GE(s.controls.horizontal, -1.0f);
                EXPECT_LE(s.controls.horizontal, 1.0f);
            }
            EXPECT_EQ(r.poses.poses.size(), r.poses.times.size() * r.poses.bodies.size());
            EXPECT_TRUE(std::is_sorted(r.poses.times.begin(), r.poses.times.end()));
            ++read;
        } catch (const ReplayError&) {
            ++refused;
        }
    }
    // Both outcomes were met, so the damage reached past the first checks.
    EXPECT_GT(read, 0);
    EXPECT_GT(refused, 0);
}

TEST(ReplayFileTest, FileIsReplacedWholeAndAnOversizedOneIsNotRead) {
    testsupport::TempDir dir;
    const auto file = dir.Path() / "best.krpl";
    Replay first = Sample();
    replay::WriteReplayFile(file, first);
    Replay second = Sample();
    second.outcome.time = 30.0f;
    replay::WriteReplayFile(file, second);
    EXPECT_EQ(replay::ReadReplayFile(file).outcome.time, 30.0f);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "best.krpl.part"));

    const auto big = dir.Path() / "big.krpl";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(big) << std::string(replay::kMaxReplayBytes + 1, 'K');
    EXPECT_THROW(replay::ReadReplayFile(big), ReplayError);
    EXPECT_THROW(replay::ReadReplayFile(dir.Path() / "missing.krpl"), ReplayError);
}

}  // namespace
