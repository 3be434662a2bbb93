// The autoplay rider finishes every shipped course from an empty store: the courses are
// rideable end to end with the drive, the tank and the pickups as shipped, and the distance
// bar is full at each one's finish.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/AutoplayRun.h"
#include "app/Game.h"
#include "platform/core/Paths.h"
#include "platform/services/prefs/PrefsStore.h"
#include "platform/ui/Slider.h"
#include "race/GameManager.h"
#include "support/TempDir.h"

namespace {

std::vector<int> ShippedCourses() {
    std::vector<int> levels;
    for (int n = 0; n < 100; ++n) {
        if (std::filesystem::exists(platform::AssetDir() / "scenes" /
                                    ("Level" + std::to_string(n) + ".json"))) {
            levels.push_back(n);
        }
    }
    return levels;
}

TEST(AutoplayCoursesTest, TheRiderFinishesEveryCourseFromAnEmptyStore) {
    const auto levels = ShippedCourses();
    ASSERT_GE(levels.size(), 3u);
    for (int level : levels) {
        testsupport::TempDir dir;
        kelkka::AutoplayResult result;
        float bar = 0.0f;
        {
            kelkka::Game game({.headless = true, .dataDir = dir.Path()});
            kelkka::AutoplayOptions options;
            options.level = level;
            result = kelkka::RunAutoplay(game, options);
            const auto* gm = game.Find<kelkka::GameManager>();
            ASSERT_TRUE(gm && gm->DitanceSlider);
            bar = gm->DitanceSlider->normalizedValue();
        }
        platform::SetActivePrefsStore(nullptr);
        EXPECT_EQ(result.ending, "finish") << "Level" << level << ": " << result.ToJson().dump();
        // A real ride: between one and two minutes.
        EXPECT_GT(result.time, 50.0f) << "Level" << level;
        EXPECT_LT(result.time, 130.0f) << "Level" << level;
        EXPECT_GT(result.coins, 0) << "Level" << level;
        EXPECT_EQ(bar, 1.0f) << "Level" << level;
    }
}

}  // namespace
