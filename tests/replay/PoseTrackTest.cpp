// The pose track a ghost is drawn from: what is written reads back within its rounding,
// files of the format before it still read, and the pose between samples is the one the
// race clock calls for.
#include <gtest/gtest.h>

#include <cmath>

#include "replay/ReplayFile.h"
#include "support/Resealed.h"

namespace {

using replay::BodyPose;
using replay::PoseTrack;

// A sled flying and turning over with a rider on it, somewhere far down a course.
PoseTrack Flight(std::size_t samples) {
    PoseTrack t;
    t.bodies = {"", "Tela/Rulla0", "Kuski/kypara"};
    for (std::size_t i = 0; i < samples; ++i) {
        const float s = static_cast<float>(i) * replay::kPoseSampleSeconds;
        const float x = 2500.0f + 30.0f * s, y = -40.0f + 12.0f * s - 4.9f * s * s;
        const float turn = 400.0f * s;  // more than a whole turn over the track
        const float a = turn * 3.14159265f / 180.0f;
        t.Append(s, std::vector<BodyPose>{{x, y, turn},
                                          {x + 0.9f * std::cos(a), y + 0.9f * std::sin(a), 2000.0f * s},
                                          {x - 1.2f * std::sin(a), y + 1.2f * std::cos(a), turn + 10.0f}});
    }
    return t;
}

replay::Replay WithPoses(const PoseTrack& poses) {
    replay::Replay r;
    r.header.buildId = "abc";
    r.header.frameSeconds = 1.0 / 60.0;
    r.header.clock.fixedDeltaTime = 1.0 / 240.0;
    r.outcome.ending = "finish";
    r.poses = poses;
    return r;
}

using testsupport::Resealed;

TEST(PoseTrackTest, ReadsBackWithinItsRounding) {
    const PoseTrack in = Flight(300);
    const PoseTrack out = replay::DecodeReplay(replay::EncodeReplay(WithPoses(in))).poses;
    ASSERT_EQ(out.bodies, in.bodies);
    ASSERT_EQ(out.times.size(), in.times.size());
    for (std::size_t i = 0; i < in.times.size(); ++i) {
        EXPECT_NEAR(out.times[i], in.times[i], 1e-4) << i;
        for (std::size_t j = 0; j < in.bodies.size(); ++j) {
            const BodyPose a = in.Sample(i)[j], b = out.Sample(i)[j];
            // The sled to the millimetre, the bodies on it to half a centimetre and degree.
            const float position = j == 0 ? 0.001f : 0.006f, angle = j == 0 ? 0.1f : 0.6f;
            EXPECT_NEAR(b.x, a.x, position) << i << " " << in.bodies[j];
            EXPECT_NEAR(b.y, a.y, position) << i << " " << in.bodies[j];
            EXPECT_NEAR(b.angle, a.angle, angle) << i << " " << in.bodies[j];
        }
    }
    // Ten seconds of a three-body sled in under a kilobyte and a half.
    EXPECT_LT(replay::EncodeReplay(WithPoses(in)).size(), 1500u);
}

TEST(PoseTrackTest, FilesOfTheFormerFormatReadWithoutATrackAndUnknownSectionsArePassedOver) {
    std::vector<std::uint8_t> bytes = replay::EncodeReplay(WithPoses({}));
    // Without a track the body is the former format's, byte for byte, but its version.
    std::vector<std::uint8_t> former = bytes;
    former[4] = 2;
    const replay::Replay read = replay::DecodeReplay(Resealed(former));
    EXPECT_TRUE(read.poses.empty());
    EXPECT_EQ(read.outcome.ending, "finish");
    // A later build's section (tag 9, three bytes) is passed over; the track after it reads.
    std::vector<std::uint8_t> withTrack = replay::EncodeReplay(WithPoses(Flight(10)));
    const std::uint8_t later[] = {9, 3, 1, 2, 3};
    withTrack.insert(withTrack.begin() + static_cast<long>(bytes.size()) - 4, std::begin(later), std::end(later));
    EXPECT_EQ(replay::DecodeReplay(Resealed(withTrack)).poses.times.size(), 10u);
}

TEST(PoseTrackTest, RefusesDamagedTracksWithAMessage) {
    const std::vector<std::uint8_t> plain = replay::EncodeReplay(WithPoses({}));
    const std::size_t at = plain.size() - 4;  // where the sections start
    auto section = [&](std::vector<std::uint8_t> body) {
        std::vector<std::uint8_t> b = plain;
        std::vector<std::uint8_t> s = {1, static_cast<std::uint8_t>(body.size())};
        s.insert(s.end(), body.begin(), body.end());
        b.insert(b.begin() + static_cast<long>(at), s.begin(), s.end());
        return Resealed(b);
    };
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* message;
    } cases[] = {
        {"no bodies", section({0, 0, 0}), "without bodies"},
        {"too many bodies", section({99}), "bodies out of range"},
        {"a sample whose bits are missing", section({1, 0, 1, 0}), "ends early"},
        {"no sample", section({1, 0, 0, 0}), "empty pose track"},
        // One body, two samples, both at time 0: every code a single 1 bit.
        {"times that do not rise", section({1, 0, 2, 1, 0xff}), "out of order"},
        {"bits after the last sample", section({1, 0, 1, 2, 0xf0, 0x00}), "runs on"},
        {"a former format's file with a section", [&] {
             std::vector<std::uint8_t> b = section({1, 0, 1, 1, 0xf0});
             b[4] = 2;
             return Resealed(b);
         }(), "after its end"},
    };
    for (const auto& c : cases) {
        try {
            replay::DecodeReplay(c.bytes);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const replay::ReplayError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
    // The smallest good track, for contrast: one body, one sample, four 1-bit codes.
    EXPECT_EQ(replay::DecodeReplay(section({1, 0, 1, 1, 0xf0})).poses.times.size(), 1u);
}

TEST(PoseTrackTest, ThePoseAtARaceTimeLiesBetweenTheSamplesAroundIt) {
    PoseTrack t;
    t.bodies = {"", "Suksi"};
    t.Append(0.0f, std::vector<BodyPose>{{10.0f, 1.0f, 0.0f}, {11.0f, 1.0f, 5.0f}});
    t.Append(0.5f, std::vector<BodyPose>{{20.0f, 3.0f, 350.0f}, {21.0f, 3.0f, 365.0f}});
    t.Append(1.0f, std::vector<BodyPose>{{30.0f, 3.0f, 360.0f}, {31.0f, 3.0f, 365.0f}});
    const struct {
        float t;
        bool riding;
        BodyPose root;
    } cases[] = {
        {-3.0f, true, {10.0f, 1.0f, 0.0f}},    // waiting at the start
        {0.0f, true, {10.0f, 1.0f, 0.0f}},
        {0.25f, true, {15.0f, 2.0f, 175.0f}},  // angles count on over turns: no short way round
        {0.5f, true, {20.0f, 3.0f, 350.0f}},
        {0.9f, true, {28.0f, 3.0f, 358.0f}},
        {1.0f, true, {30.0f, 3.0f, 360.0f}},
        {1.01f, false, {}},                    // the run is over
    };
    std::vector<BodyPose> pose;
    for (const auto& c : cases) {
        ASSERT_EQ(replay::PoseAt(t, c.t, pose), c.riding) << c.t;
        if (!c.riding) continue;
        ASSERT_EQ(pose.size(), 2u);
        EXPECT_NEAR(pose[0].x, c.root.x, 1e-4) << c.t;
        EXPECT_NEAR(pose[0].y, c.root.y, 1e-4) << c.t;
        EXPECT_NEAR(pose[0].angle, c.root.angle, 1e-3) << c.t;
        EXPECT_NEAR(pose[1].x - pose[0].x, 1.0f, 1e-4) << c.t;
    }
    EXPECT_FALSE(replay::PoseAt(PoseTrack{}, 0.0f, pose));
}

}  // namespace
