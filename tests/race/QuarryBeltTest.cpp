// The old quarry's first wall carries a conveyor belt running down it, against the rider: the
// same autoplay ride on the same sled, once as shipped and once with the belts stopped, side
// by side, takes far longer up the wall with the belt running.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "app/AutoplayRun.h"
#include "app/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/services/prefs/PrefsStore.h"
#include "props/ConveyerBelt.h"
#include "race/GameManager.h"
#include "support/TempDir.h"

namespace {

// Frames the sled's centre takes from the foot to the head of the course's first belt, or
// -1 when it never gets over it.
int FramesUpTheFirstBelt(int sled, bool running) {
    testsupport::TempDir dir;
    kelkka::Game game({.headless = true, .dataDir = dir.Path()});
    kelkka::AutoplayOptions options;
    options.level = 4;
    options.sled = sled;
    options.firstRun = true;
    options.backFlips = true;
    bool found = false;
    float foot = 0.0f, head = 0.0f;
    int frame = 0, entered = -1, crossed = -1;
    options.afterFrame = [&] {
        ++frame;
        const auto* gm = game.Find<kelkka::GameManager>();
        if (!gm || !gm->player) return;
        if (!found) {
            foot = std::numeric_limits<float>::max();
            for (const auto& o : game.engine().objects()) {
                auto* belt = o->destroyed() ? nullptr : o->GetComponent<kelkka::ConveyerBelt>();
                if (!belt || !belt->topRect) continue;
                found = true;
                // The run step reads its travel every step: zero stands the belt still.
                if (!running) belt->actualSpeed = 0.0f;
                const float x = o->transform().position().x;
                if (x - belt->width / 2.0f < foot) {
                    foot = x - belt->width / 2.0f;
                    head = x + belt->width / 2.0f;
                }
            }
        }
        const float x = gm->player->position().x;
        if (entered < 0 && x >= foot) entered = frame;
        if (crossed < 0 && entered >= 0 && x >= head) crossed = frame - entered;
    };
    const kelkka::AutoplayResult result = kelkka::RunAutoplay(game, options);
    platform::SetActivePrefsStore(nullptr);
    EXPECT_TRUE(found);
    if (running) {
        EXPECT_EQ(result.ending, "finish") << result.ToJson().dump();
    }
    return crossed;
}

class QuarryBeltTest : public ::testing::TestWithParam<int> {};

TEST_P(QuarryBeltTest, TheWallsBeltHoldsTheSledBack) {
    const int stopped = FramesUpTheFirstBelt(GetParam(), false);
    const int running = FramesUpTheFirstBelt(GetParam(), true);
    ASSERT_GT(stopped, 0);
    ASSERT_GT(running, 0);
    EXPECT_GE(running, stopped * 3 / 2) << "running " << running << " stopped " << stopped;
}

INSTANTIATE_TEST_SUITE_P(EverySled, QuarryBeltTest, ::testing::Values(0, 1, 2));

}  // namespace
