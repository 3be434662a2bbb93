// The crew's ghost: asked for as the race starts, it rides in another tint with the rider's
// name over it once it arrives; the race never waits for it, nothing that does not fit is
// shown, and the next ride of the course has it at once.
#include <gtest/gtest.h>

#include <optional>

#include "app/BestRuns.h"
#include "ghost/GhostGame.h"
#include "platform/ui/Text.h"
#include "race/GameManager.h"
#include "race/ghost/GhostRiders.h"
#include "replay/ReplayFile.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace kelkka {
namespace {

// Answers `frames` polls after it was asked.
class SlowCrew : public CrewGhostSource {
public:
    SlowCrew(std::optional<CrewGhostAnswer> answer, int frames, std::vector<int>& asked)
        : answer_(std::move(answer)), frames_(frames), asked_(asked) {}
    void Fetch(platform::Engine&, int course, Done done) override {
        asked_.push_back(course);
        done_ = std::move(done);
        polls_ = 0;
    }
    void Poll(platform::Engine&) override {
        if (done_ && ++polls_ >= frames_) std::exchange(done_, nullptr)(answer_);
    }

private:
    std::optional<CrewGhostAnswer> answer_;
    int frames_;
    int polls_ = 0;
    Done done_;
    std::vector<int>& asked_;
};

const GhostRiders::Ghost* CrewGhost(Game& game) {
    for (const GhostRiders::Ghost& g : game.ghosts()->ghosts()) {
        if (g.who == GhostRiders::Who::Crew) return &g;
    }
    return nullptr;
}

TEST(CrewGhostTest, TheCrewsBestRidesOnceItArrivesAndAtOnceOnTheNextRide) {
    GhostGame g;
    Game& game = *g.game;
    std::vector<int> asked;
    game.ghosts()->SetCrewSource(std::make_unique<SlowCrew>(
        CrewGhostAnswer{Fixture("course0-autoplay.krpl"), "Lumi"}, 120, asked));
    savedstate::SPrefs::SetInt(savedstate::keys::SelectedLevel, 0);
    for (int ride = 0; ride < 2; ++ride) {
        game.LoadScene("Level0");
        game.Step(10);
        if (ride == 0) {
            // Asked for as the race started; the race goes on without it meanwhile.
            EXPECT_EQ(asked, std::vector<int>{0});
            EXPECT_EQ(CrewGhost(game), nullptr);
            EXPECT_TRUE(game.Find<GameManager>()->Started);
            game.Step(120);
        }
        const GhostRiders::Ghost* crew = CrewGhost(game);
        ASSERT_NE(crew, nullptr) << "ride " << ride;
        EXPECT_TRUE(crew->figure->shown());
        ASSERT_NE(crew->figure->label(), nullptr);
        EXPECT_EQ(crew->figure->label()->text, "Lumi");
        // It waits at the start line, on the course, in the crew's tint.
        EXPECT_GT(crew->figure->position().x, 0.0f);
    }
    EXPECT_EQ(asked.size(), 1u) << "the next ride of the course asked again";
}

TEST(CrewGhostTest, NothingThatDoesNotFitRides) {
    const replay::Replay own = Fixture("course0-autoplay.krpl");
    replay::Replay trackless = own;
    trackless.poses = {};
    const struct {
        const char* what;
        std::optional<CrewGhostAnswer> answer;
        bool ownKept;
        std::size_t ghosts;
    } cases[] = {
        {"no replay on the board, or a failed fetch", std::nullopt, false, 0},
        {"a run without a pose track", CrewGhostAnswer{trackless, "Lumi"}, false, 0},
        {"another course's run", CrewGhostAnswer{Fixture("course1-autoplay.krpl"), "Lumi"}, false, 0},
        {"the player's own best", CrewGhostAnswer{own, "Me"}, true, 1},
    };
    for (const auto& c : cases) {
        GhostGame g;
        Game& game = *g.game;
        if (c.ownKept) KeepIfBest(own);
        std::vector<int> asked;
        game.ghosts()->SetCrewSource(std::make_unique<SlowCrew>(c.answer, 5, asked));
        savedstate::SPrefs::SetInt(savedstate::keys::SelectedLevel, 0);
        game.LoadScene("Level0");
        game.Step(30);
        EXPECT_EQ(asked.size(), 1u) << c.what;
        EXPECT_EQ(game.ghosts()->ghosts().size(), c.ghosts) << c.what;
        EXPECT_EQ(CrewGhost(game), nullptr) << c.what;
    }
}

TEST(CrewGhostTest, AnAnswerAfterTheRaceWasLeftWaitsForTheNextRideOfItsCourse) {
    GhostGame g;
    Game& game = *g.game;
    std::vector<int> asked;
    game.ghosts()->SetCrewSource(std::make_unique<SlowCrew>(
        CrewGhostAnswer{Fixture("course0-autoplay.krpl"), "Lumi"}, 30, asked));
    savedstate::SPrefs::SetInt(savedstate::keys::SelectedLevel, 0);
    game.LoadScene("Level0");
    game.Step(5);
    game.LoadScene("MainMenu");
    game.Step(60);  // the answer comes in the menu
    EXPECT_TRUE(game.ghosts()->ghosts().empty());
    game.LoadScene("Level0");
    game.Step(5);
    EXPECT_NE(CrewGhost(game), nullptr);
    EXPECT_EQ(asked.size(), 1u);
}

}  // namespace
}  // namespace kelkka
