// The race controller's rules, on the shipped race templates, ridden headless.
#include <gtest/gtest.h>

#include "RaceRig.h"
#include "ads/RewardVideo.h"
#include "ads/plugin/AdPlugin.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Light.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "racestate/RaceState.h"
#include "race/RaceTime.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

using racetest::RaceRig;
using savedstate::SPrefs;
namespace keys = savedstate::keys;

namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(RaceRulesTest, SetUpDressesTheRiderAndShowsTheRecord) {
    RaceRig rig;
    auto& gm = rig.gm();
    EXPECT_TRUE(gm.Started);
    EXPECT_EQ(gm.valittuKyynasvarsi, "kuski/0/kyynasrvarsi");
    EXPECT_EQ(gm.Etuvalo->range, gm.EtuvalonKantama);
    EXPECT_EQ(rig.Label("Canvas/HUD/Record"), "");  // no record yet: no time
    EXPECT_EQ(rig.Label("Canvas/HUD/Coins"), "0");
    EXPECT_FALSE(gm.lahtoTapahtui);  // the sled has not left the start area
}

TEST(RaceRulesTest, ClockRunsFromTheStartFlagAndShowsRaceTime) {
    RaceRig rig;
    rig.Step(30);
    EXPECT_EQ(rig.Label("Canvas/HUD/Timer"), "00:00.00");
    rig.StartClock();
    rig.Step(1);
    const float started = rig.gm().startTime;
    rig.Step(120);
    const float elapsed = static_cast<float>(rig.engine().time().time()) - started;
    EXPECT_NEAR(rig.gm().TotalEndTime, 2.0f, 1e-3f);
    EXPECT_EQ(rig.Label("Canvas/HUD/Timer"), kelkka::MuunnaAika(elapsed));
}

// A sled that never moves never starts the clock; the tank runs dry at the 334th tick and
// the run's coins are not banked.
TEST(RaceRulesTest, StandingStillRunsDryWithoutBanking) {
    RaceRig rig([] { SPrefs::SetInt(keys::AllCoins, 500); });
    rig.gm().AddCoin(100);
    ASSERT_TRUE(rig.StepUntil([&] { return rig.gm().fuelFinished; }));
    const int ticks = static_cast<int>(std::lround((100.0f - rig.gm().TotalFuel) / 0.3f));
    EXPECT_EQ(ticks, 334);
    EXPECT_EQ(rig.Label("Canvas/HUD/Fuel"), "0");
    EXPECT_FALSE(rig.ui("Canvas/LostGasMenu").activeSelf());
    ASSERT_TRUE(rig.StepUntil([&] { return rig.engine().time().timeScale() == 0.0f; }, 120));
    EXPECT_TRUE(rig.ui("Canvas/LostGasMenu").activeSelf());
    EXPECT_EQ(rig.gm().LevelCoins, 100);
    EXPECT_EQ(SPrefs::GetInt(keys::AllCoins), 500);
    EXPECT_FALSE(rig.gm().lahtoTapahtui);
}

// The fuel ticks keep their 0.17 s period at any frame rate: the tank runs dry 334 ticks
// (56.78 s) after the set-up, within a frame, at 60 and at 30 frames a second.
TEST(RaceRulesTest, TankRunsDryOnTimeAtAnyFrameRate) {
    for (const double frame : {1.0 / 60.0, 1.0 / 30.0}) {
        RaceRig rig;
        auto& time = rig.engine().time();
        while (!rig.gm().Started) rig.engine().RunFrames(1, frame);
        const double setUp = time.time();
        while (!rig.gm().fuelFinished && time.time() < setUp + 70.0) rig.engine().RunFrames(1, frame);
        EXPECT_NEAR(time.time() - setUp, 334 * 0.17, frame + 1e-6) << "frame " << frame;
    }
}

// The finish slows time to 0.3 for a scaled second (3.33 s of real time), then freezes.
TEST(RaceRulesTest, FinishBanksCoinsSlowsThenFreezes) {
    RaceRig rig([] {
        SPrefs::SetInt(keys::AllCoins, 1000);
        // A full table of faster times: this run does not make it, so no name is asked.
        for (int k = 1; k <= 10; ++k) SPrefs::SetFloat(keys::BestTime(k, 0), 0.01f * k);
    });
    rig.StartClock();
    rig.gm().AddCoin(100);
    rig.Step(10);
    rig.MoveSledTo(rig.gm().levelLength);
    rig.Step(1);
    EXPECT_TRUE(rig.gm().Maalissa);
    EXPECT_EQ(SPrefs::GetInt(keys::AllCoins), 1100);
    EXPECT_FLOAT_EQ(rig.engine().time().timeScale(), 0.3f);
    const double real = rig.engine().time().unscaledTime();
    ASSERT_TRUE(rig.StepUntil([&] { return rig.engine().time().timeScale() != 0.3f; }, 400));
    EXPECT_NEAR(rig.engine().time().unscaledTime() - real, 1.0 / 0.3, 2 * kFrame);
    EXPECT_EQ(rig.engine().time().timeScale(), 0.0f);
    EXPECT_TRUE(rig.ui("Canvas/WinMenu").activeSelf());
    EXPECT_FALSE(rig.ui("Canvas/NameMenu").activeSelf());
    // The table was shown as stored.
    EXPECT_EQ(rig.Label("Canvas/WinMenu/Table/Aika1"), "00:00.01");
}

TEST(RaceRulesTest, FirstFinishOnAnEmptyTableAsksForAName) {
    RaceRig rig;
    rig.StartClock();
    rig.Step(10);
    rig.MoveSledTo(rig.gm().levelLength);
    rig.Step(1);
    EXPECT_EQ(rig.gm().RecordNumber, 1);
    // The dialog freezes the scene 0.1 scaled seconds later, in the finish routine's wait.
    ASSERT_TRUE(rig.StepUntil([&] { return rig.engine().time().timeScale() == 0.0f; }, 100));
    EXPECT_TRUE(rig.ui("Canvas/NameMenu").activeSelf());
    EXPECT_FALSE(rig.ui("Canvas/WinMenu").activeSelf());
}

TEST(RaceRulesTest, CrashBanksCoinsSlowsToAFifthThenFreezes) {
    RaceRig rig;
    rig.StartClock();
    rig.gm().AddCoin(250);
    rig.Step(10);
    rig.facts().OteKirposi = true;
    rig.Step(1);
    EXPECT_EQ(SPrefs::GetInt(keys::AllCoins), 250);
    EXPECT_FLOAT_EQ(rig.engine().time().timeScale(), 0.2f);
    const double real = rig.engine().time().unscaledTime();
    ASSERT_TRUE(rig.StepUntil([&] { return rig.engine().time().timeScale() == 0.0f; }, 600));
    EXPECT_NEAR(rig.engine().time().unscaledTime() - real, 5.0, 2 * kFrame);
    EXPECT_TRUE(rig.ui("Canvas/LostMenu").activeSelf());
}

// A finish reached in the crash's slow motion banks again, but no coin counts twice.
TEST(RaceRulesTest, FinishAfterACrashBanksEachCoinOnce) {
    RaceRig rig;
    rig.StartClock();
    rig.gm().AddCoin(300);
    rig.Step(10);
    rig.facts().OteKirposi = true;
    rig.Step(1);
    rig.gm().AddCoin(50);  // a flip of the riderless sled, paid during the slow motion
    rig.Step(20);
    rig.MoveSledTo(rig.gm().levelLength + 1.0f);
    rig.Step(1);
    EXPECT_TRUE(rig.gm().Maalissa);
    EXPECT_EQ(SPrefs::GetInt(keys::AllCoins), 350);
}

// Coins paid by another component during the race (a rewarded video watched from the pause
// menu) are kept when the race banks its own: both go to the stored balance.
TEST(RaceRulesTest, ARewardPaidDuringTheRaceSurvivesItsBanking) {
    RaceRig rig([] { SPrefs::SetInt(keys::AllCoins, 1000); });
    auto* adverts = rig.engine().CreateObject("Adverts").AddComponent<ads::RewardVideo>();
    rig.StartClock();
    rig.gm().AddCoin(100);
    rig.Step(10);
    adverts->onRewardedVideoEvent(std::string(platform::AdPlugin::kRewarded), "");
    rig.Step(1);
    rig.facts().OteKirposi = true;
    rig.Step(1);
    EXPECT_EQ(SPrefs::GetInt(keys::AllCoins), 1000 + ads::RewardVideo::REWARD_COINS + 100);
}

TEST(RaceRulesTest, HeldWheeliePaysTenCoinsAFrame) {
    RaceRig rig;
    rig.StartClock();
    rig.Step(1);
    rig.facts().keulittaa = true;
    rig.Step(5);
    EXPECT_TRUE(rig.ui("Canvas/Awards/WheelieBox").activeSelf());
    rig.Step(55);
    rig.facts().keulittaa = false;
    rig.Step(10);  // the last credits arrive 0.03 s later
    EXPECT_EQ(rig.gm().LevelCoins, 600);
    EXPECT_EQ(rig.Label("Canvas/HUD/Coins"), "600");
    rig.Step(30);  // hidden at the latest 0.4 s after the last firing
    EXPECT_FALSE(rig.ui("Canvas/Awards/WheelieBox").activeSelf());
}

TEST(RaceRulesTest, EachFlipFramePaysOnceAndTheFinishFramePaysNothing) {
    RaceRig rig;
    rig.StartClock();
    rig.Step(1);
    auto& flags = rig.facts();
    flags.takaVolttaa = true;
    rig.Step(1);
    flags.takaVolttaa = false;
    flags.etuVolttaa = true;
    rig.Step(1);
    flags.etuVolttaa = false;
    rig.Step(10);
    EXPECT_EQ(rig.gm().LevelCoins, 7000);
    EXPECT_EQ(rig.Label("Canvas/Awards/BackflipBox/Label"), "2000 " + rig.gm().Awarded);
    flags.takaVolttaa = true;
    rig.MoveSledTo(rig.gm().levelLength);
    rig.Step(1);
    flags.takaVolttaa = false;
    rig.Step(10);
    EXPECT_EQ(rig.gm().LevelCoins, 7000);
}

TEST(RaceRulesTest, DistanceShowsTheFurthestPointReached) {
    RaceRig rig;
    rig.StartClock();
    rig.MoveSledTo(0.5f);
    rig.Step(1);
    EXPECT_EQ(rig.Label("Canvas/HUD/DistanceBar/Distance"), "0");
    rig.MoveSledTo(123.9f);
    rig.Step(1);
    rig.MoveSledTo(80.0f);  // rolling back leaves the read-out where it was
    rig.Step(1);
    EXPECT_EQ(rig.Label("Canvas/HUD/DistanceBar/Distance"), "123");
    EXPECT_FLOAT_EQ(rig.gm().DistanceTemp, 123.9f);
}

TEST(RaceRulesTest, RefuelSetsTheTankRatherThanFillingIt) {
    RaceRig rig;
    rig.gm().TotalFuel = 150.0f;
    rig.gm().AddFuel(100);
    EXPECT_EQ(rig.gm().TotalFuel, 100.0f);
}

TEST(RaceRulesTest, OutfitSetsTheRiderTorsoMasses) {
    struct Case {
        int outfit;
        float lower;
        float upper;
    };
    for (Case c : {Case{5, 20.0f, 10.0f}, Case{0, 100.0f / 3 * 2, 100.0f / 3}}) {
        RaceRig rig([&] { SPrefs::SetInt(keys::SelectedGear, c.outfit); });
        platform::Engine& e = rig.engine();
        auto* lower = e.FindWithTag("ala_torso")->GetComponent<platform::Rigidbody2D>();
        auto* upper = e.FindWithTag("yla_torso")->GetComponent<platform::Rigidbody2D>();
        EXPECT_NEAR(lower->mass(), c.lower, 1e-3f) << c.outfit;
        EXPECT_NEAR(upper->mass(), c.upper, 1e-3f) << c.outfit;
        EXPECT_EQ(rig.gm().valittuKypara, "kuski/" + std::to_string(c.outfit) + "/kypara");
    }
}

// A time that makes the table opens the name dialog; saving stores the name in its row,
// and closing lets the finish routine end.
TEST(RaceRulesTest, RecordTimeIsNamedAndStored) {
    RaceRig rig([] {
        SPrefs::SetInt(keys::SelectedLevel, 3);
        SPrefs::SetFloat(keys::BestTime(1, 3), 30.0f);
        SPrefs::SetString(keys::BestNimi(1, 3), "Aino");
        SPrefs::SetFloat(keys::BestTime(2, 3), 90.0f);
        SPrefs::SetString(keys::BestNimi(2, 3), "Eero");
    });
    rig.StartClock();
    rig.Step(60 * 45);  // 45 s: between the two rows
    rig.MoveSledTo(rig.gm().levelLength);
    rig.Step(1);
    ASSERT_TRUE(rig.StepUntil([&] { return rig.ui("Canvas/NameMenu").activeSelf(); }, 200));
    EXPECT_EQ(rig.gm().RecordNumber, 2);
    // Stored as float text of seven significant digits.
    EXPECT_NEAR(SPrefs::GetFloat(keys::BestTime(2, 3)), rig.gm().TotalEndTime, 1e-4f);
    EXPECT_EQ(SPrefs::GetFloat(keys::BestTime(3, 3)), 90.0f);
    EXPECT_EQ(rig.Label("Canvas/NameMenu/Caption"), "2. New record! Your name:");

    auto* field = rig.ui("Canvas/NameMenu/NameField").GetComponent<platform::InputField>();
    rig.gm().TallennaNimi();  // an empty name saves nothing
    EXPECT_EQ(SPrefs::GetString(keys::BestNimi(2, 3)), "Eero");
    field->SetText("Lumi Kelkkanen");
    rig.gm().TallennaNimi();
    EXPECT_EQ(SPrefs::GetString(keys::BestNimi(1, 3)), "Aino");
    EXPECT_EQ(SPrefs::GetString(keys::BestNimi(2, 3)), "Lumi Kelkkanen");
    EXPECT_EQ(SPrefs::GetString(keys::BestNimi(3, 3)), "Eero");
    EXPECT_EQ(SPrefs::GetString(keys::TempNimi), "Lumi Kelkkanen");
    auto* row = rig.ui("Canvas/WinMenu/Table/Nimi2").GetComponent<platform::Text>();
    EXPECT_EQ(row->text, "Lumi Kelkkanen");
    EXPECT_EQ(row->color, glm::vec4(1, 0, 0, 1));

    rig.gm().SuljeNimenTallennus();
    EXPECT_FALSE(rig.ui("Canvas/NameMenu").activeSelf());
    ASSERT_TRUE(rig.StepUntil([&] { return rig.ui("Canvas/WinMenu").activeSelf(); }, 400));
    EXPECT_EQ(rig.engine().time().timeScale(), 0.0f);
}

TEST(RaceRulesTest, PausingStopsWheelieAwardsAndResetsTheAwardBools) {
    RaceRig rig;
    rig.StartClock();
    rig.Step(1);
    rig.ui("Canvas/PauseMenu").SetActive(true);
    rig.facts().keulittaa = true;
    rig.Step(20);
    EXPECT_EQ(rig.gm().LevelCoins, 0);
    rig.gm().Pausetus();
    EXPECT_FALSE(rig.ui("Canvas/Awards/BackflipBox").activeSelf());
}

}  // namespace

namespace {

TEST(PauseTest, EscapePausesARunningRaceAndResumesIt) {
    RaceRig rig;
    auto& input = rig.game().input();
    input.SetKey("escape", true);
    rig.Step(1);
    input.SetKey("escape", false);
    EXPECT_EQ(rig.engine().time().timeScale(), 0.0f);
    EXPECT_TRUE(rig.ui("Canvas/PauseMenu").activeSelf());
    rig.Step(1);
    input.SetKey("escape", true);
    rig.Step(1);
    input.SetKey("escape", false);
    EXPECT_EQ(rig.engine().time().timeScale(), 1.0f);
    EXPECT_FALSE(rig.ui("Canvas/PauseMenu").activeSelf());
}

// An end menu's freeze is final: Escape does not unfreeze a finished run.
TEST(PauseTest, EscapeLeavesAnEndMenuFrozen) {
    RaceRig rig;
    rig.facts().lahtoTapahtui = true;
    rig.facts().OteKirposi = true;
    ASSERT_TRUE(rig.StepUntil([&] { return rig.engine().time().timeScale() == 0.0f; }, 600));
    rig.game().input().SetKey("escape", true);
    rig.Step(1);
    EXPECT_FALSE(rig.ui("Canvas/PauseMenu").activeSelf());
    EXPECT_EQ(rig.engine().time().timeScale(), 0.0f);
}

}  // namespace
