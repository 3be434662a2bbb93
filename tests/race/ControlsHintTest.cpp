// The controls on a player's first ride, on the real first course: the keys of the shipped
// input map (or on a touch screen what the on-screen controls do) stay up until a few
// seconds after the rider sets off with the keys, and later rides start without them.
#include <gtest/gtest.h>

#include "app/Game.h"
#include "platform/input/InputMap.h"
#include "platform/services/prefs/PrefsStore.h"
#include "platform/ui/Text.h"
#include "race/ControlsHint.h"
#include "race/ControlsText.h"
#include "race/GameManager.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"
#include "support/TempDir.h"

namespace {

using savedstate::SPrefs;
namespace keys = savedstate::keys;

TEST(ControlsText, TheShippedKeysReadAsAPlayerSeesThem) {
    EXPECT_EQ(kelkka::KeyboardControlsText(platform::InputMap::LoadDefault()),
              "Up / W: throttle   Down / S: brake   Left / Right, A / D: back / on   Esc: pause");
    platform::InputMap partial;
    partial.buttons.push_back({"Brake", {"keypad enter", "pad_b"}});
    EXPECT_EQ(kelkka::KeyboardControlsText(partial), "Keypad Enter: brake");
}

class ControlsHintTest : public ::testing::Test {
protected:
    void TearDown() override {
        game_.reset();
        platform::SetActivePrefsStore(nullptr);
    }
    // A race on the first course, as the menu's Ride starts it.
    void Ride(bool touchScreen) {
        game_.reset();
        game_ = std::make_unique<kelkka::Game>(kelkka::GameOptions{.headless = true, .dataDir = dir_.Path()});
        game_->pointers().SetTouchScreen(touchScreen);
        SPrefs::SetInt(keys::SelectedLevel, 0);
        game_->LoadScene("Level0");
        game_->Step(3);
    }
    platform::Object* Panel() { return game_->engine().FindIncludingInactive("Root/Canvas/ControlsHint"); }
    bool Shown() { return Panel() != nullptr && Panel()->activeInHierarchy(); }
    std::string Text() {
        return game_->engine().FindIncludingInactive("Root/Canvas/ControlsHint/Label")->GetComponent<platform::Text>()->text;
    }

    testsupport::TempDir dir_;
    std::unique_ptr<kelkka::Game> game_;
};

TEST_F(ControlsHintTest, TheFirstRideShowsTheKeysUntilTheRiderIsUnderWay) {
    Ride(false);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Text(), kelkka::KeyboardControlsText(game_->input().map()));
    game_->Step(120);
    EXPECT_TRUE(Shown()) << "waiting at the start: still shown";

    auto* gm = game_->Find<kelkka::GameManager>();
    game_->input().SetKey("up", true);  // throttle, as the window passes the key on
    int frames = 0;
    while (!gm->lahtoTapahtui && frames++ < 60 * 20) game_->Step(1);
    ASSERT_TRUE(gm->lahtoTapahtui) << "the sled never left the start";
    EXPECT_TRUE(Shown());
    while (gm->TotalEndTime < kelkka::ControlsHint::SHOWN_AFTER_START - 0.5f) game_->Step(1);
    EXPECT_TRUE(Shown());
    game_->Step(60);
    EXPECT_FALSE(Shown());
    game_->input().SetKey("up", false);
    EXPECT_EQ(SPrefs::GetInt(keys::ControlsShown), 3);

    Ride(false);
    EXPECT_FALSE(Shown()) << "the second ride starts without them";
}

TEST_F(ControlsHintTest, ATouchScreenIsToldWhatTheOnScreenControlsDo) {
    Ride(true);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Text(), kelkka::TouchControlsText());
    EXPECT_EQ(Text().find("Up / W"), std::string::npos);
}

}  // namespace
