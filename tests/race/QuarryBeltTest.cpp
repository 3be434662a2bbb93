// The old quarry's first wall carries a conveyor belt running down it, against the rider, and
// its later ramps belts running up them, with the rider: the same autoplay ride on the same
// sled, once as shipped and once with the belts stopped, side by side, takes far longer up the
// wall and leaves the first belted ramp far faster with the belts running.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include <glm/geometric.hpp>

#include "app/AutoplayRun.h"
#include "app/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/services/prefs/PrefsStore.h"
#include "props/ConveyerBelt.h"
#include "race/GameManager.h"
#include "support/TempDir.h"

namespace {

struct BeltRide {
    int framesUpTheWall = -1;  // foot to head of the first belt; -1 when it never got over
    float speedOffTheRamp = 0.0f;  // m/s, as the sled passes the head of the second belt
};

// Stopped belts run at zero travel: the wall's (the first), the ramps' (the others), or none.
enum class Stopped { None, All, Ramps };

BeltRide Ride(int sled, Stopped stopped) {
    testsupport::TempDir dir;
    kelkka::Game game({.headless = true, .dataDir = dir.Path()});
    kelkka::AutoplayOptions options;
    options.level = 4;
    options.sled = sled;
    options.firstRun = true;
    options.backFlips = true;
    std::vector<glm::vec2> belts;  // foot and head x of each belt, in course order
    BeltRide ride;
    int frame = 0, entered = -1;
    glm::vec2 last{0.0f};
    options.afterFrame = [&] {
        ++frame;
        const auto* gm = game.Find<kelkka::GameManager>();
        if (!gm || !gm->player) return;
        if (belts.empty()) {
            std::vector<std::pair<float, kelkka::ConveyerBelt*>> found;
            for (const auto& o : game.engine().objects()) {
                auto* belt = o->destroyed() ? nullptr : o->GetComponent<kelkka::ConveyerBelt>();
                if (belt && belt->topRect) found.emplace_back(o->transform().position().x, belt);
            }
            std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            for (size_t i = 0; i < found.size(); ++i) {
                kelkka::ConveyerBelt& belt = *found[i].second;
                // The run step reads its travel every step: zero stands the belt still.
                if (stopped == Stopped::All || (stopped == Stopped::Ramps && i > 0)) belt.actualSpeed = 0.0f;
                belts.emplace_back(found[i].first - belt.width / 2.0f, found[i].first + belt.width / 2.0f);
            }
        }
        const glm::vec2 at(gm->player->position());
        if (!belts.empty()) {
            if (entered < 0 && at.x >= belts[0].x) entered = frame;
            if (ride.framesUpTheWall < 0 && entered >= 0 && at.x >= belts[0].y) ride.framesUpTheWall = frame - entered;
            if (belts.size() > 1 && ride.speedOffTheRamp == 0.0f && last.x < belts[1].y && at.x >= belts[1].y) {
                ride.speedOffTheRamp = glm::length(at - last) * 60.0f;
            }
        }
        last = at;
    };
    const kelkka::AutoplayResult result = kelkka::RunAutoplay(game, options);
    platform::SetActivePrefsStore(nullptr);
    EXPECT_GE(belts.size(), 2u);
    if (stopped == Stopped::None) {
        EXPECT_EQ(result.ending, "finish") << result.ToJson().dump();
    }
    return ride;
}

class QuarryBeltTest : public ::testing::TestWithParam<int> {};

TEST_P(QuarryBeltTest, TheWallsBeltHoldsTheSledBackAndTheRampsBeltsSpeedItUp) {
    const BeltRide running = Ride(GetParam(), Stopped::None);
    const BeltRide stopped = Ride(GetParam(), Stopped::All);
    ASSERT_GT(stopped.framesUpTheWall, 0);
    ASSERT_GT(running.framesUpTheWall, 0);
    EXPECT_GE(running.framesUpTheWall, stopped.framesUpTheWall * 3 / 2)
        << "running " << running.framesUpTheWall << " stopped " << stopped.framesUpTheWall;
    // With the wall's belt running in both rides, the sled comes to the ramp the same way.
    const BeltRide rampsStopped = Ride(GetParam(), Stopped::Ramps);
    ASSERT_GT(rampsStopped.speedOffTheRamp, 0.0f);
    // The fastest sled is near its top speed on the ramp either way, so the gain is small for it.
    EXPECT_GE(running.speedOffTheRamp, rampsStopped.speedOffTheRamp + 1.0f)
        << "running " << running.speedOffTheRamp << " m/s, stopped " << rampsStopped.speedOffTheRamp << " m/s";
}

INSTANTIATE_TEST_SUITE_P(EverySled, QuarryBeltTest, ::testing::Values(0, 1, 2));

}  // namespace
