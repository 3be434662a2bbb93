// The shipped garage screen driven through its buttons and toggle: purchases, free steps,
// refusals, the labels on opening, the assistance switch and the start of the race.
#include <gtest/gtest.h>

#include <filesystem>

#include "ads/plugin/ScriptedAdPlugin.h"
#include "app/Game.h"
#include "platform/audio/AudioSource.h"
#include "platform/services/prefs/PrefsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "progression/Upgrade.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"
#include "support/TempDir.h"

using savedstate::SPrefs;
namespace keys = savedstate::keys;

namespace {

// Drives the garage scene as a player would: a test stores levels and coins, opens the scene,
// clicks buttons found by their path under the canvas, then compares the stored values, the label
// texts, the sounds and the shop panel. The stored prefs are the state shared between test and
// screen, so levels must be written before Open for the labels to show them. Coins may also be
// changed afterwards, because a purchase reads them again. The sled number here selects which set
// of level keys the tests look at.
constexpr int kSled = 1;

class UpgradeTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<kelkka::Game>(
            kelkka::GameOptions{.headless = true, .dataDir = dir.Path()});
        // Written once the game exists and before Open, since the screen takes its id from this
        // key.
        SPrefs::SetInt(keys::SelectedCar, kSled);
    }
    void TearDown() override {
        game.reset();
        platform::SetActivePrefsStore(nullptr);
    }
    // Keeps the component in the fixture for Played and for tests that ignore the returned
    // reference. Both belong to the loaded scene and must not be used after another scene replaces
    // it.
    kelkka::Upgrade& Open() {
        game->LoadScene("Garage");
        upgrade = game->Find<kelkka::Upgrade>();
        EXPECT_NE(upgrade, nullptr);
        return *upgrade;
    }
    // A failed ASSERT leaves only this helper, so the calling test carries on with its own checks.
    // The path in the message tells which of several presses failed.
    void Press(const std::string& path) {
        platform::Object* o = game->engine().Find("Canvas/" + path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->GetComponent<platform::Button>()->Click()) << path;
    }
    // Takes the path below the canvas, such as "Panel/Speed/Price", and returns a copy of the
    // text, so a later press does not alter a result already taken.
    std::string Label(const std::string& path) {
        return game->engine().Find("Canvas/" + path)->GetComponent<platform::Text>()->text;
    }
    // The source must hold this very clip and still be playing it. One source serves both sounds,
    // so ask right after the press of interest, before another press can replace the clip.
    bool Played(const std::shared_ptr<platform::AudioClip>& clip) {
        return upgrade->audioSource->clip == clip && upgrade->audioSource->isClipPlaying();
    }

    testsupport::TempDir dir;
    // Declared after the directory, so the game is destroyed first even without TearDown and its
    // data directory outlives it.
    std::unique_ptr<kelkka::Game> game;
    kelkka::Upgrade* upgrade = nullptr;
};

TEST_F(UpgradeTest, FirstUpIsPaidAndShowsTheNextPrice) {
    SPrefs::SetInt(keys::AllCoins, 100000);
    const kelkka::Upgrade& u = Open();
    const std::vector<int>& p = u.enginePrice;
    ASSERT_EQ(p.size(), 9u);
    // Using the 100000 seen on opening would leave 100000 - p[0]; the expected 500 shows that the
    // purchase works from this newer balance.
    SPrefs::SetInt(keys::AllCoins, p[0] + 500);  // read afresh by the operation
    Press("Panel/Torque/Up");
    EXPECT_EQ(SPrefs::GetInt(keys::AllCoins), 500);
    EXPECT_EQ(SPrefs::GetInt(keys::Engine(kSled)), 1);
    EXPECT_EQ(SPrefs::GetInt(keys::EngineHigh(kSled)), 1);
    EXPECT_EQ(Label("TopBar/Coins"), "500");
    EXPECT_EQ(Label("Panel/Torque/Level"), "Level 1 / 9");
    // Now at level 1, the row shows the price of the step from 1 to 2, which is the entry at index
    // 1.
    EXPECT_EQ(Label("Panel/Torque/Price"), std::to_string(p[1]));
    EXPECT_TRUE(Played(u.Buy));
    EXPECT_FALSE(u.Shop->activeSelf());
}

TEST_F(UpgradeTest, AShortBalanceOpensTheShopAndChangesNothing) {
    SPrefs::SetInt(keys::Speed(kSled), 2);
    SPrefs::SetInt(keys::SpeedHigh(kSled), 2);
    const kelkka::Upgrade& u = Open();
    // One coin less than the step from level 2 to 3 costs, the nearest balance that must still be
    // refused.
    SPrefs::SetInt(keys::AllCoins, u.speedPrice[2] - 1);
    Press("Panel/Speed/Up");
    EXPECT_TRUE(u.Shop->activeSelf());
    EXPECT_TRUE(Played(u.Caution));
    EXPECT_EQ(SPrefs::GetInt(keys::AllCoins), u.speedPrice[2] - 1);
    EXPECT_EQ(SPrefs::GetInt(keys::Speed(kSled)), 2);
    EXPECT_EQ(SPrefs::GetInt(keys::SpeedHigh(kSled)), 2);
    EXPECT_EQ(Label("Panel/Speed/Level"), "Level 2 / 9");
    // A refusal brings no new label text, so the price shown on opening stays.
    EXPECT_EQ(Label("Panel/Speed/Price"), std::to_string(u.speedPrice[2]));
}

TEST_F(UpgradeTest, DownIsFreeAndUpIsFreeAgainToTheHighestBought) {
    SPrefs::SetInt(keys::AllCoins, 100000);
    SPrefs::SetInt(keys::FrontSuspension(kSled), 3);
    SPrefs::SetInt(keys::FrontSuspensionHigh(kSled), 3);
    const kelkka::Upgrade& u = Open();
    // Refers to the component's own table, so it is valid only while the garage scene is loaded.
    const std::vector<int>& p = u.frontSuspensionPrice;
    Press("Panel/FrontSuspension/Down");
    Press("Panel/FrontSuspension/Down");
    EXPECT_EQ(SPrefs::GetInt(keys::FrontSuspension(kSled)), 1);
    EXPECT_EQ(SPrefs::GetInt(keys::FrontSuspensionHigh(kSled)), 3);
    // At level 1 with 3 bought, the next step up costs nothing, so no price is shown.
    EXPECT_EQ(Label("Panel/FrontSuspension/Price"), "");
    EXPECT_EQ(Label("Panel/FrontSuspension/Level"), "Level 1 / 9");

    Press("Panel/FrontSuspension/Up");
    EXPECT_EQ(SPrefs::GetInt(keys::FrontSuspension(kSled)), 2);
    // Level 2 is still below the highest bought level.
    EXPECT_EQ(Label("Panel/FrontSuspension/Price"), "");
    Press("Panel/FrontSuspension/Up");
    EXPECT_EQ(SPrefs::GetInt(keys::FrontSuspension(kSled)), 3);
    // Level and highest meet at 3 again, so the next step needs coins and its price returns, while
    // the balance has not moved yet.
    EXPECT_EQ(Label("Panel/FrontSuspension/Price"), std::to_string(p[3]));
    EXPECT_EQ(SPrefs::GetInt(keys::AllCoins), 100000);

    Press("Panel/FrontSuspension/Up");  // a new level again: paid
    EXPECT_EQ(SPrefs::GetInt(keys::AllCoins), 100000 - p[3]);
    EXPECT_EQ(SPrefs::GetInt(keys::FrontSuspensionHigh(kSled)), 4);

    // Six presses from level 4 include two at level 0, which must leave the level there. The
    // highest level and the coins are untouched by going down.
    for (int i = 0; i < 6; ++i) Press("Panel/FrontSuspension/Down");
    EXPECT_EQ(SPrefs::GetInt(keys::FrontSuspension(kSled)), 0);  // and not below
    EXPECT_EQ(SPrefs::GetInt(keys::FrontSuspensionHigh(kSled)), 4);
    EXPECT_EQ(SPrefs::GetInt(keys::AllCoins), 100000 - p[3]);
}

TEST_F(UpgradeTest, AtTheTopUpDoesNothing) {
    SPrefs::SetInt(keys::AllCoins, 100000);
    SPrefs::SetInt(keys::TrackFriction(kSled), 9);
    SPrefs::SetInt(keys::TrackFrictionHigh(kSled), 9);
    const kelkka::Upgrade& u = Open();
    ASSERT_EQ(u.trackFrictionPrice.size(), 9u);
    EXPECT_EQ(Label("Panel/TrackFriction/Price"), "MAX");
    Press("Panel/TrackFriction/Up");
    // Neither the purchase sound nor the warning is heard: a press at the top is not treated as a
    // refusal, and the shop stays closed as well.
    EXPECT_FALSE(u.audioSource->isPlaying());
    EXPECT_FALSE(u.Shop->activeSelf());
    EXPECT_EQ(SPrefs::GetInt(keys::TrackFriction(kSled)), 9);
    EXPECT_EQ(SPrefs::GetInt(keys::AllCoins), 100000);
    EXPECT_EQ(Label("Panel/TrackFriction/Level"), "Level 9 / 9");
}

// Each kind's buttons move its own keys and labels and nobody else's.
TEST_F(UpgradeTest, EveryKindHasItsOwnRow) {
    struct Row {
        const char* path;
        // Each entry is called with a sled number to get the key for that sled, so a row can name
        // its keys without fixing the sled.
        savedstate::NumberedKey level, high;
    };
    const Row rows[] = {
        {"Torque", keys::Engine, keys::EngineHigh},
        {"Speed", keys::Speed, keys::SpeedHigh},
        {"SuspensionBackFront", keys::SuspensionBackFront, keys::SuspensionBackFrontHigh},
        {"SuspensionBackBack", keys::SuspensionBackBack, keys::SuspensionBackBackHigh},
        {"FrontSuspension", keys::FrontSuspension, keys::FrontSuspensionHigh},
        {"TrackFriction", keys::TrackFriction, keys::TrackFrictionHigh},
    };
    SPrefs::SetInt(keys::AllCoins, 1000000);
    Open();
    for (const Row& row : rows) {
        const std::string path = std::string("Panel/") + row.path;
        Press(path + "/Up");
        // Rows before this one were raised and lowered again; rows after are untouched.
        for (const Row& other : rows) {
            // Only the row just raised stands at 1, since each earlier row was lowered again
            // before the loop moved on.
            const int level = &other == &row ? 1 : 0;
            // Both references point into the same array, so comparing addresses compares
            // positions. While Speed is tested, Torque and Speed have a highest level of 1 and the
            // four later rows have 0.
            const int high = &other <= &row ? 1 : 0;
            EXPECT_EQ(SPrefs::GetInt(other.level(kSled)), level) << row.path << " " << other.path;
            EXPECT_EQ(SPrefs::GetInt(other.high(kSled)), high) << row.path << " " << other.path;
        }
        // The eight characters take in the space after the digit, so "Level 10" would not match,
        // while the row's total stays out of the comparison.
        EXPECT_EQ(Label(path + "/Level").substr(0, 8), "Level 1 ") << row.path;
        Press(path + "/Down");
        EXPECT_EQ(SPrefs::GetInt(row.level(kSled)), 0) << row.path;
        EXPECT_EQ(SPrefs::GetInt(row.high(kSled)), 1) << row.path;
        // Back at level 0 with level 1 bought, the way up is free, so the price is blank.
        EXPECT_EQ(Label(path + "/Price"), "") << row.path;
    }
    EXPECT_EQ(SPrefs::GetInt(keys::Fuel(kSled)), 0);
}

TEST_F(UpgradeTest, OpeningShowsTheSelectedSledsLevels) {
    SPrefs::SetInt(keys::AllCoins, 4321);
    SPrefs::SetInt(keys::Engine(kSled), 1);  // bought up to 3, stepped down
    SPrefs::SetInt(keys::EngineHigh(kSled), 3);
    SPrefs::SetInt(keys::SuspensionBackFront(kSled), 2);  // everything bought
    SPrefs::SetInt(keys::SuspensionBackFrontHigh(kSled), 9);
    SPrefs::SetInt(keys::Speed(kSled), 9);
    SPrefs::SetInt(keys::SpeedHigh(kSled), 9);
    SPrefs::SetInt(keys::Engine(0), 7);  // another sled's levels are not shown
    SPrefs::SetInt(keys::EngineHigh(0), 7);
    const kelkka::Upgrade& u = Open();
    EXPECT_EQ(u.id, kSled);
    EXPECT_EQ(Label("TopBar/Coins"), "4321");
    EXPECT_EQ(Label("Panel/Torque/Level"), "Level 1 / 9");
    // Level 1 with 3 bought is neither at its highest level nor fully bought; on opening this
    // shows MAX, unlike after a step down, which blanks the price.
    EXPECT_EQ(Label("Panel/Torque/Price"), "MAX");
    EXPECT_EQ(Label("Panel/SuspensionBackFront/Level"), "Level 2 / 9");
    // The highest bought level is the top of 9, so an opening at level 2 leaves the price blank.
    EXPECT_EQ(Label("Panel/SuspensionBackFront/Price"), "");
    EXPECT_EQ(Label("Panel/Speed/Price"), "MAX");
    EXPECT_EQ(Label("Panel/SuspensionBackBack/Price"), std::to_string(u.suspensionBackBackPrice[0]));
    // Nothing buys a bigger tank: the fuel row shows it full, with no price to pay.
    EXPECT_EQ(Label("Panel/Fuel/Level"), "Full tank");
    EXPECT_EQ(Label("Panel/Fuel/Price"), "MAX");
    EXPECT_EQ(Label("Panel/TrackFriction/Level"), "Level 0 / 9");
}

TEST_F(UpgradeTest, AssistanceIsStoredAtTheEndOfTheFrame) {
    Open();
    platform::Toggle* toggle = upgrade->ControllAsist;
    ASSERT_NE(toggle, nullptr);
    ASSERT_FALSE(toggle->isOn());
    // A value the switch never stores, so it can be seen whether the click itself writes or the
    // frame after it does.
    SPrefs::SetInt(keys::Assistance, 7);
    ASSERT_TRUE(toggle->Click());
    EXPECT_EQ(SPrefs::GetInt(keys::Assistance), 7);
    game->Step(1);
    // Switching on stores 3 and switching off stores 0; both are checked only after a frame has
    // run.
    EXPECT_EQ(SPrefs::GetInt(keys::Assistance), 3);
    ASSERT_TRUE(toggle->Click());
    game->Step(1);
    EXPECT_EQ(SPrefs::GetInt(keys::Assistance), 0);
}

TEST_F(UpgradeTest, StartRemovesTheBannerAndLoadsTheSelectedCourse) {
    SPrefs::SetInt(keys::SelectedLevel, 2);
    Open();
    auto* adverts = game->engine().GetSystem<platform::ScriptedAdPlugin>();
    ASSERT_NE(adverts, nullptr);
    // The test puts up the banner itself, so that its absence after the press proves a removal.
    adverts->ShowBanner(platform::kStandardBanner, platform::AdPosition::BottomCenter, 0,
                        "defaultBanner");
    Press("BottomBar/Start");
    // The new scene is looked for after one frame. From then on the fixture's pointer to the
    // garage component is stale, so the last check searches for it anew.
    game->Step(1);
    EXPECT_EQ(game->engine().activeSceneName(), "Level2");
    EXPECT_EQ(adverts->banners().count("defaultBanner"), 0u);
    EXPECT_EQ(game->Find<kelkka::Upgrade>(), nullptr);
}

}  // namespace
