// The player's own ghost: it rides where the recorded run was at the same race clock, it
// never changes the player's run, the setting turns it off, and a kept file that does not
// fit is ridden without.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "app/BestRuns.h"
#include "app/RaceReplay.h"
#include "ghost/GhostGame.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "race/GameManager.h"
#include "race/ghost/GhostRiders.h"
#include "race/ghost/SledBodies.h"
#include "replay/ReplayFile.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"
#include "support/Resealed.h"

namespace kelkka {
namespace {

namespace keys = savedstate::keys;

using testsupport::Resealed;

// Puts raw bytes where the game looks for its kept run, going round KeepIfBest and the encoder, so
// that a test can plant a file neither of them would write. The folders come first because an
// ofstream does not create them.
void KeepFile(int course, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(BestRunFile(course).parent_path());
    // The stream is a temporary: it closes at the end of this statement, so the file is complete
    // on disk before the caller loads a scene.
    std::ofstream(BestRunFile(course), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(GhostRideTest, TheGhostRidesWhereTheRecordedRunWasAtTheSameRaceClock) {
    const replay::Replay fixture = Fixture("course0-autoplay.krpl");
    ASSERT_FALSE(fixture.poses.empty());
    GhostGame g;
    Game& game = *g.game;
    // Kept before the replay starts, so that the race finds it when it sets up its ghosts.
    ASSERT_TRUE(KeepIfBest(fixture));
    // The re-run rides the recorded run again, so its ghost must ride exactly in its place:
    // at the samples within their rounding, in between within what a straight line between
    // samples a thirtieth of a second apart misses.
    float worstSled = 0.0f, worstPart = 0.0f, worstAngle = 0.0f;
    int compared = 0;
    const ReplayRun run = RunReplay(game, fixture, [&] {
        const GameManager* gm = game.Find<GameManager>();
        // Frames without a running race or a ghost are skipped, not failed. If every frame were
        // skipped the worst values would stay 0 and pass, which is why the count of compared
        // frames is checked as well.
        if (!gm || !gm->lahtoTapahtui || gm->Maalissa || game.ghosts()->ghosts().empty()) return;
        const GhostFigure& figure = *game.ghosts()->ghosts().front().figure;
        // An ASSERT in here leaves only this lambda: the replay rides on, the test is marked
        // failed and the frame is not counted.
        ASSERT_TRUE(figure.shown());
        const std::vector<SledBody> bodies = SledBodies(gm->player->object());
        // Live bodies, recorded bodies and the figure's bodies are paired by index alone, so the
        // counts must agree before the loop.
        ASSERT_EQ(bodies.size(), fixture.poses.bodies.size());
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            const platform::Transform* ghost = figure.body(i);
            ASSERT_NE(ghost, nullptr) << bodies[i].path;
            const glm::vec2 off = glm::vec2(ghost->position()) - bodies[i].body->position();
            // Body 0 is held to a tighter bound than the rest, 0.03 against 0.1, so its worst
            // distance is kept apart.
            float& worst = i == 0 ? worstSled : worstPart;
            worst = std::max(worst, glm::length(off));
            // The remainder takes the short way round the circle: 359° against 1° differs by 358,
            // which becomes -2 and not a false large error.
            const float turn = std::remainder(ghost->eulerAngles().z - bodies[i].body->rotation(), 360.0f);
            if (i == 0) worstAngle = std::max(worstAngle, std::abs(turn));
        }
        ++compared;
    });
    EXPECT_TRUE(run.matches) << run.ToJson().dump();
    EXPECT_GT(compared, 60 * 60);  // the whole race, a minute and more
    EXPECT_LT(worstSled, 0.03f);
    EXPECT_LT(worstAngle, 1.0f);
    EXPECT_LT(worstPart, 0.1f);
}

// The same race recorded in fresh games, once with no ghost and once with two: the own and a
// crew's that ride all the way beside it.
class OneCrewRun : public CrewGhostSource {
public:
    explicit OneCrewRun(replay::Replay run) : run_(std::move(run)) {}
    // Only stores the callback; the answer goes out at the next Poll, never from inside the
    // request itself.
    void Fetch(platform::Engine&, int, Done done) override { done_ = std::move(done); }
    void Poll(platform::Engine&) override {
        // The exchange empties done_ before the call, so each request is answered once, and a new
        // Fetch made from within the callback would not be wiped afterwards.
        if (done_) std::exchange(done_, nullptr)(CrewGhostAnswer{run_, "Lumi"});
    }

private:
    replay::Replay run_;
    Done done_;
};

TEST(GhostRideTest, GhostsNeverChangeThePlayersRun) {
    const replay::Replay own = Fixture("course0-autoplay.krpl");
    replay::Replay crew = Fixture("course0-autoplay.krpl");
    crew.header.rider = "Lumi";
    // Rides one autoplay race in a fresh game and returns the recording as bytes, counting into
    // ghostFrames the frames in which both ghosts were on show.
    auto record = [&](bool ghosts, int& ghostFrames) {
        GhostGame g(ghosts);
        Game& game = *g.game;
        if (ghosts) {
            KeepIfBest(own);
            game.ghosts()->SetCrewSource(std::make_unique<OneCrewRun>(crew));
        }
        AutoplayOptions ride;
        ride.afterFrame = [&] {
            // The count proves that the second race really had its ghosts; without it, equal
            // recordings could just mean that none appeared.
            if (!game.ghosts() || game.ghosts()->ghosts().size() != 2) return;
            for (const GhostRiders::Ghost& ghost : game.ghosts()->ghosts()) {
                if (!ghost.figure->shown()) return;
            }
            ++ghostFrames;
        };
        replay::Replay recorded;
        const AutoplayResult result = RunAutoplay(game, ride, &recorded);
        // EXPECT and not ASSERT, since an ASSERT cannot return from a lambda that yields a value.
        EXPECT_EQ(result.ending, "finish");
        return replay::EncodeReplay(recorded);
    };
    int framesWithout = 0, framesWith = 0;
    const std::vector<std::uint8_t> without = record(false, framesWithout);
    const std::vector<std::uint8_t> with = record(true, framesWith);
    EXPECT_GT(framesWith, 60 * 60);
    EXPECT_TRUE(without == with) << "the run with ghosts differs from the run without";
}

TEST(GhostRideTest, TheSettingTurnsGhostsOff) {
    const replay::Replay fixture = Fixture("course0-autoplay.krpl");
    const struct {
        const char* what;
        std::optional<int> stored;
        bool ghost;
    } cases[] = {
        {"a store from before the setting", std::nullopt, true},
        {"on", 3, true},
        {"off", 0, false},
        {"anything but 3", 1, false},
    };
    for (const auto& c : cases) {
        GhostGame g;
        Game& game = *g.game;
        KeepIfBest(fixture);
        // With nullopt the key is left unwritten, which tests the default. Otherwise the value is
        // stored before the scene loads, so the race starts with it.
        if (c.stored) savedstate::SPrefs::SetInt(keys::Ghosts, *c.stored);
        savedstate::SPrefs::SetInt(keys::SelectedLevel, 0);
        game.LoadScene("Level0");
        game.Step(10);
        EXPECT_EQ(game.ghosts()->ghosts().size(), c.ghost ? 1u : 0u) << c.what;
    }
}

TEST(GhostRideTest, AKeptRunThatDoesNotFitRidesNoGhostAndSaysWhy) {
    const replay::Replay fixture = Fixture("course0-autoplay.krpl");
    // Edits a copy before encoding, so the checksum fits the change and the refusal must come from
    // the content. Bytes altered after encoding need Resealed to get that far; the damaged case
    // goes without it and is expected to fail on the checksum.
    auto changed = [&](auto change) {
        replay::Replay r = fixture;
        change(r);
        return replay::EncodeReplay(r);
    };
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool ghost;
        // Text the log must contain, looked at only when no ghost rides; hence empty for the case
        // that does.
        const char* log;
    } cases[] = {
        {"damaged", [&] {
             std::vector<std::uint8_t> b = replay::EncodeReplay(fixture);
             b[b.size() / 2] ^= 0x20;
             return b;
         }(), false, "checksum"},
        {"the former format, with no track", [&] {
             std::vector<std::uint8_t> b = changed([](replay::Replay& r) { r.poses = {}; });
             b[4] = 2;
             return Resealed(b);
         }(), false, "no pose track"},
        {"a run of another course", changed([](replay::Replay& r) { r.header.level = 1; }), false, "course 1"},
        {"a sled this game does not have", changed([](replay::Replay& r) { r.header.sled = 7; }), false, "no sled 7"},
        {"a file of a later format", Resealed([&] {
             std::vector<std::uint8_t> b = replay::EncodeReplay(fixture);
             b[4] = 99;
             return b;
         }()), false, "format 99"},
        // The track draws the same whatever physics rode it.
        {"another build's", changed([](replay::Replay& r) { r.header.buildId = "elsewhere"; }), true, ""},
    };
    for (const auto& c : cases) {
        GhostGame g;
        Game& game = *g.game;
        KeepFile(0, c.bytes);
        // Capturing starts before the scene loads, because the reason is logged while the ghosts
        // are being set up or in the few frames after.
        platform::LogCapture log;
        savedstate::SPrefs::SetInt(keys::SelectedLevel, 0);
        game.LoadScene("Level0");
        game.Step(10);
        EXPECT_EQ(game.ghosts()->ghosts().size(), c.ghost ? 1u : 0u) << c.what;
        if (!c.ghost) {
            EXPECT_TRUE(log.Contains(c.log)) << c.what;
        }
        // The race goes on as ever.
        const GameManager* gm = game.Find<GameManager>();
        // Stops the whole test here, remaining cases included, as the next line reads through the
        // pointer.
        ASSERT_NE(gm, nullptr) << c.what;
        EXPECT_TRUE(gm->Started) << c.what;
    }
}

}  // namespace
}  // namespace kelkka
