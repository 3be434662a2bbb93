// The autoplay rider finishes every shipped course on every sled from a first-run store: the
// courses are rideable end to end with the drive, the tank and the pickups as shipped, each
// takes one to two minutes, has a jump that leaves time for a flip, and keeps fuel in the
// tank the whole way; the distance bar is full at each one's finish; and it finishes them
// with every garage kind at its top level. One test per course and sled, so CTest rides them
// side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/AutoplayRun.h"
#include "app/Game.h"
#include "platform/core/Paths.h"
#include "platform/services/prefs/PrefsStore.h"
#include "platform/ui/Slider.h"
#include "race/GameManager.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"
#include "support/TempDir.h"

namespace {

constexpr int kCourses = 6;
constexpr int kSleds = 3;

struct Ride {
    int level;
    int sled;
};

void PrintTo(const Ride& ride, std::ostream* os) { *os << "Level" << ride.level << " sled " << ride.sled; }

class AutoplayCoursesTest : public ::testing::TestWithParam<Ride> {};

TEST_P(AutoplayCoursesTest, TheRiderFinishesWithAFlipAndFuelToSpare) {
    const Ride ride = GetParam();
    testsupport::TempDir dir;
    kelkka::AutoplayResult result;
    float bar = 0.0f;
    float lowestFuel = 100.0f;
    {
        kelkka::Game game({.headless = true, .dataDir = dir.Path()});
        kelkka::AutoplayOptions options;
        options.level = ride.level;
        options.sled = ride.sled;
        options.firstRun = true;
        options.backFlips = true;
        options.afterFrame = [&] {
            const auto* gm = game.Find<kelkka::GameManager>();
            if (gm && !gm->fuelFinished) lowestFuel = std::min(lowestFuel, gm->TotalFuel);
        };
        result = kelkka::RunAutoplay(game, options);
        const auto* gm = game.Find<kelkka::GameManager>();
        ASSERT_TRUE(gm && gm->DitanceSlider);
        bar = gm->DitanceSlider->normalizedValue();
    }
    platform::SetActivePrefsStore(nullptr);
    const std::string summary = result.ToJson().dump();
    EXPECT_EQ(result.ending, "finish") << summary;
    EXPECT_GE(result.time, 60.0f) << summary;
    EXPECT_LE(result.time, 120.0f) << summary;
    EXPECT_GE(result.backflips + result.frontflips, 1) << summary;
    EXPECT_GT(result.coins, 0) << summary;
    // A clean run never comes near an empty tank: a fifth of it is the least left.
    EXPECT_GE(lowestFuel, 20.0f) << summary;
    EXPECT_EQ(bar, 1.0f) << summary;
}

std::vector<Ride> Rides() {
    std::vector<Ride> rides;
    for (int level = 0; level < kCourses; ++level) {
        for (int sled = 0; sled < kSleds; ++sled) rides.push_back({level, sled});
    }
    return rides;
}

INSTANTIATE_TEST_SUITE_P(EveryCourseAndSled, AutoplayCoursesTest, ::testing::ValuesIn(Rides()),
                         [](const ::testing::TestParamInfo<Ride>& ride) {
                             return "Level" + std::to_string(ride.param.level) + "Sled" +
                                    std::to_string(ride.param.sled);
                         });

// With every garage kind at its top level the same rider still finishes every course on
// every sled: no upgrade makes a sled rear over or crash.
class AutoplayTopLevelsTest : public ::testing::TestWithParam<Ride> {};

TEST_P(AutoplayTopLevelsTest, TheRiderFinishes) {
    constexpr int kTopLevel = 9;  // the garage's price tables have nine steps
    const Ride ride = GetParam();
    testsupport::TempDir dir;
    kelkka::AutoplayResult result;
    {
        kelkka::Game game({.headless = true, .dataDir = dir.Path()});
        namespace keys = savedstate::keys;
        for (const auto& kind : {keys::Engine, keys::Speed, keys::SuspensionBackFront, keys::SuspensionBackBack,
                                 keys::FrontSuspension, keys::TrackFriction}) {
            savedstate::SPrefs::SetInt(kind(ride.sled), kTopLevel);
        }
        kelkka::AutoplayOptions options;
        options.level = ride.level;
        options.sled = ride.sled;
        result = kelkka::RunAutoplay(game, options);
    }
    platform::SetActivePrefsStore(nullptr);
    EXPECT_EQ(result.ending, "finish") << result.ToJson().dump();
}

INSTANTIATE_TEST_SUITE_P(EveryCourseAndSled, AutoplayTopLevelsTest, ::testing::ValuesIn(Rides()),
                         [](const ::testing::TestParamInfo<Ride>& ride) {
                             return "Level" + std::to_string(ride.param.level) + "Sled" +
                                    std::to_string(ride.param.sled);
                         });

// The rides above cover what ships: no race scene beyond them, and each of them there.
TEST(AutoplayCoursesShipped, TheRidesCoverEveryRaceScene) {
    const auto scenes = platform::AssetDir() / "scenes";
    for (int level = 0; level < kCourses; ++level) {
        EXPECT_TRUE(std::filesystem::exists(scenes / ("Level" + std::to_string(level) + ".json"))) << level;
    }
    EXPECT_FALSE(std::filesystem::exists(scenes / ("Level" + std::to_string(kCourses) + ".json")));
}

}  // namespace
