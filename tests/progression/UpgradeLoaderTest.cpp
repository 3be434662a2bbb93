// The garage's stored levels reach the sled placed in a race, before its first physics step.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Game.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/prefs/PrefsStore.h"
#include "progression/UpgradeLoader.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"
#include "sled/drive/WheelJointCarMovement.h"
#include "sled/suspension/Jousitus.h"
#include "sled/suspension/TelanPito.h"
#include "support/TempDir.h"

using savedstate::SPrefs;
namespace keys = savedstate::keys;

namespace {

// Stores garage levels, loads a race scene and checks that the sled placed there carries the
// figures those levels select from the loader's tables. The fixture builds a headless game on a
// temporary directory before a test's first SPrefs write. The levels have to be stored ahead of
// LoadScene, because the values are compared right after it with no step run in between. The table
// lookup is then tested alone, without a game.
class UpgradeLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<kelkka::Game>(
            kelkka::GameOptions{.headless = true, .dataDir = dir.Path()});
    }
    void TearDown() override {
        // The active store is set for the whole process, so it is cleared once the game is gone
        // and the next test starts without it.
        game.reset();
        platform::SetActivePrefsStore(nullptr);
    }
    testsupport::TempDir dir;
    std::unique_ptr<kelkka::Game> game;
};

TEST_F(UpgradeLoaderTest, StoredLevelsAreInTheDriveBeforeTheFirstStep) {
    SPrefs::SetInt(keys::SelectedCar, 1);
    SPrefs::SetInt(keys::Engine(1), 2);
    SPrefs::SetInt(keys::SuspensionBackBack(1), 3);
    SPrefs::SetInt(keys::TrackFriction(1), 7);
    game->LoadScene("Level0");
    auto* loader = game->Find<kelkka::UpgradeLoader>();
    auto* drive = game->Find<kelkka::WheelJointCarMovement>();
    auto* springs = game->Find<kelkka::Jousitus>();
    ASSERT_NE(loader, nullptr);
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(loader->carID, 1);
    EXPECT_EQ(platform::PhysicsWorld::Of(game->engine()).stepCount(), 0);
    EXPECT_FLOAT_EQ(drive->maxFwdSpeed, loader->engineUpgrade.at(2));
    EXPECT_FLOAT_EQ(drive->accelerationRate, loader->speedUpgrade.at(0));  // no level stored
    EXPECT_FLOAT_EQ(springs->TakajousenJaykkyys, loader->SuspensionUpgradeBackBack.at(3));
    // No level was stored for this spring, so it reads as level 0 and takes the first entry.
    EXPECT_FLOAT_EQ(springs->EtujousenJaykkyys, loader->SuspensionUpgradeBackFront.at(0));
    auto* grip = game->Find<kelkka::TelanPito>();
    ASSERT_NE(grip, nullptr);
    EXPECT_EQ(grip->MateriaalinNimi, loader->trackFrictionUpgrade.at(7));
    // The rollers took the upgraded grade's material at their start.
    ASSERT_NE(grip->TelanKitka, nullptr);
    EXPECT_FLOAT_EQ(grip->TelanKitka->friction(), 1.3f);

    // Held throttle: the motors stop at the upgraded limit, past the default one.
    game->input().SetButtonDown("Accelerator");
    // These 720 frames must be enough for the motor to climb to its limit; the equality below also
    // requires it to stay there.
    game->Step(60 * 12);
    EXPECT_FLOAT_EQ(drive->motorBack1.motorSpeed, loader->engineUpgrade.at(2));
}

TEST(UpgradeValueTest, LevelsPastTheTableTakeItsEnds) {
    const std::vector<float> table = {1, 2, 3};
    // Index 1 is inside the table; 7 falls back to the last entry and -1 to the first. The 9 is
    // used only when the table is empty.
    EXPECT_EQ(kelkka::UpgradeValue(table, 1, 9), 2.0f);
    EXPECT_EQ(kelkka::UpgradeValue(table, 7, 9), 3.0f);
    EXPECT_EQ(kelkka::UpgradeValue(table, -1, 9), 1.0f);
    EXPECT_EQ(kelkka::UpgradeValue({}, 1, 9), 9.0f);
}

}  // namespace
