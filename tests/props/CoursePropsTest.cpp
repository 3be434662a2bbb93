// The props as the courses place them: the boulder valley's boulders roll themselves along
// the course, and the quarry's sling stones float under their coins until slung, when the
// fast-body trigger pays each coin the stone flies through.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/Game.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/services/prefs/PrefsStore.h"
#include "race/GameManager.h"
#include "race/ScoreItem.h"
#include "support/TempDir.h"

namespace {

class CoursePropsTest : public ::testing::Test {
protected:
    void TearDown() override { platform::SetActivePrefsStore(nullptr); }
    void Load(const std::string& course) {
        game.LoadScene(course);
        game.Step(2);  // the race runs in the scene's second copy
    }
    std::vector<platform::Rigidbody2D*> Bodies(const std::string& name) {
        std::vector<platform::Rigidbody2D*> out;
        for (const auto& o : game.engine().objects()) {
            if (!o->destroyed() && o->name == name) out.push_back(o->GetComponent<platform::Rigidbody2D>());
        }
        return out;
    }

    testsupport::TempDir dir;
    kelkka::Game game{{.headless = true, .dataDir = dir.Path()}};
};

// Every boulder is on the move from the start; the ones by the start line roll on ahead of
// the rider, down the valley towards the finish, where a player sees them at once.
TEST_F(CoursePropsTest, TheValleysBouldersRollAndThoseAtTheStartRollAhead) {
    Load("Level3");
    const auto boulders = Bodies("Boulder");
    ASSERT_FALSE(boulders.empty());
    std::vector<float> from;
    for (auto* b : boulders) from.push_back(b->position().x);
    game.Step(180);
    int ahead = 0;
    for (size_t i = 0; i < boulders.size(); ++i) {
        SCOPED_TRACE(from[i]);
        EXPECT_GT(std::fabs(boulders[i]->position().x - from[i]), 1.0f);
        if (from[i] > 200.0f) continue;
        ++ahead;
        EXPECT_GT(boulders[i]->position().x, from[i] + 1.0f);
        EXPECT_LT(boulders[i]->angularVelocity(), 0.0f);  // clockwise: towards the finish
    }
    EXPECT_GT(ahead, 0);
}

TEST_F(CoursePropsTest, ASlungStoneCollectsTheCoinsAboveIt) {
    Load("Level4");
    const auto stones = Bodies("SlingStone");
    ASSERT_EQ(stones.size(), 2u);
    platform::Rigidbody2D& stone = *stones[0];
    const glm::vec2 at = stone.position();
    const auto* gm = game.Find<kelkka::GameManager>();
    ASSERT_NE(gm, nullptr);
    game.Step(60);
    // Floating where it was put, and nothing paid.
    EXPECT_NEAR(stone.position().x, at.x, 1e-3f);
    EXPECT_NEAR(stone.position().y, at.y, 1e-3f);
    EXPECT_EQ(gm->LevelCoins, 0);

    // Let go of a pull, as the pointer's release leaves it: fast, straight up its line.
    stone.SetVelocity({0.0f, 40.0f});
    game.Step(30);
    EXPECT_NEAR(stone.position().x, at.x, 1e-3f);
    EXPECT_GT(stone.position().y, at.y + 12.0f);
    // Every coin of the column above it is collected, and no other.
    int collected = 0;
    for (const auto& o : game.engine().objects()) {
        const auto* coin = o->destroyed() ? nullptr : o->GetComponent<kelkka::ScoreItem>();
        if (!coin || !coin->Fade) continue;
        ++collected;
        EXPECT_NEAR(o->transform().position().x, at.x, 1e-3f);
        EXPECT_EQ(coin->Score, 10);
    }
    EXPECT_EQ(collected, 8);
    EXPECT_GE(gm->LevelCoins, 8 * 10);
}

}  // namespace
