// The desktop's house adverts, headless: loads after a short delay, the overlay over the
// scene with its real-time countdown, the reward when it runs out, the close button, and
// the banner strip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "AdsTest.h"
#include "ads/GoogleMobileAdsScript.h"
#include "ads/RewardVideo.h"
#include "ads/house/HouseAdClock.h"
#include "ads/house/HouseAdPlugin.h"
#include "ads/plugin/ScriptedAdPlugin.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace ads::test {
namespace {

using platform::AdKind;
using platform::HouseAdClock;
using platform::HouseAdPlugin;
using savedstate::SPrefs;
namespace keys = savedstate::keys;

// Names of the overlay and banner root objects; the tests append child paths such as /Panel/Close
// to them.
constexpr const char* OVERLAY = "HouseAd(Clone)";
constexpr const char* BANNER = "HouseBanner(Clone)";

TEST(HouseAdClockTest, CountsDownWholeSecondsAndRunsOutOnce) {
    HouseAdClock video(AdKind::RewardedVideo, 5.0);
    HouseAdClock interstitial(AdKind::Interstitial, 3.0);
    EXPECT_EQ(video.Label(), "Reward in 5");
    EXPECT_EQ(interstitial.Label(), "Close in 3");
    EXPECT_TRUE(video.closable());  // giving the reward up
    EXPECT_FALSE(interstitial.closable());

    EXPECT_FALSE(video.Advance(0.5));
    EXPECT_EQ(video.Label(), "Reward in 5");
    EXPECT_FALSE(video.Advance(0.5));
    EXPECT_EQ(video.Label(), "Reward in 4");
    // 0.5 + 0.5 + 3.9 makes 4.9 seconds, and the 0.1 left still reads as 1 because the label
    // rounds up.
    EXPECT_FALSE(video.Advance(3.9));
    EXPECT_EQ(video.Label(), "Reward in 1");
    // At 5.1 seconds the countdown is crossed. Advance returns true for that call alone, which is
    // why the further second below gives false again.
    EXPECT_TRUE(video.Advance(0.2));
    EXPECT_TRUE(video.ranOut());
    EXPECT_EQ(video.Label(), "Reward earned!");
    EXPECT_FALSE(video.Advance(1.0));

    // One step far past the 3 seconds still counts as running out, and from then on the advert may
    // be closed.
    EXPECT_TRUE(interstitial.Advance(10.0));
    EXPECT_TRUE(interstitial.closable());
    EXPECT_EQ(interstitial.Label(), "");
}

// Runs the shared fixture with house adverts switched on and moves time forward in whole headless
// frames.
class HouseAdTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        StartGame(true);
        plugin_ = engine().GetSystem<HouseAdPlugin>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // pointer unchecked.
        ASSERT_NE(plugin_, nullptr);
    }
    void StepSeconds(double seconds) {
        // Rounds to the nearest whole frame, so a wait can be off by half a frame; the tests add a
        // margin such as 0.1 seconds to land clearly past a limit.
        game_->Step(static_cast<int>(std::lround(seconds / kelkka::Game::kHeadlessFrame)));
    }
    // The controller, started, with both adverts loaded.
    RewardVideo& StartController() {
        RewardVideo& controller = AddController();
        // The controller starts in this frame, and the load delay keeps its video from being ready
        // yet.
        game_->Step(1);
        EXPECT_FALSE(plugin_->IsRewardedVideoReady());
        StepSeconds(HouseAdPlugin::kLoadSeconds + 0.1);
        EXPECT_TRUE(plugin_->IsRewardedVideoReady());
        EXPECT_TRUE(plugin_->IsInterstitialReady());
        return controller;
    }
    platform::Object* Overlay() const { return engine_().Find(OVERLAY); }
    std::string Countdown() const {
        return engine_()
            .Find(std::string(OVERLAY) + "/Panel/Countdown")
            ->GetComponent<platform::Text>()
            ->text;
    }
    platform::Object& CloseButton() const {
        // The button is inactive while an interstitial counts down, so a plain Find would not do.
        // The overlay has to exist, since the result is dereferenced.
        return *engine_().FindIncludingInactive(std::string(OVERLAY) + "/Panel/Close");
    }
    bool PressClose() { return CloseButton().GetComponent<platform::Button>()->Click(); }
    int Live(const std::string& name) const {
        const auto& objects = engine_().objects();
        return static_cast<int>(std::count_if(objects.begin(), objects.end(), [&](const auto& o) {
            // An object marked destroyed may still be in the list, so it is left out of the count.
            return o->name == name && !o->destroyed();
        }));
    }
    int Coins() const { return SPrefs::GetInt(keys::AllCoins); }

    HouseAdPlugin* plugin_ = nullptr;

private:
    // The base fixture's engine() is not const, so the const helpers above go through this one.
    platform::Engine& engine_() const { return game_->engine(); }
};

TEST_F(HouseAdTest, ARewardedVideoPaysWhenItsRealTimeCountdownRunsOutThenCloses) {
    RewardVideo& controller = StartController();
    // With the scale at zero, scaled time stands still; a countdown that moves anyway must run on
    // real time.
    engine().time().SetTimeScale(0.0f);  // a frozen race behind it
    controller.ShowVideo();
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_TRUE(Overlay()->keptAcrossLoads());
    EXPECT_GT(Overlay()->GetComponent<platform::Canvas>()->sortingOrder, 0);
    game_->Step(1);
    EXPECT_EQ(Countdown(), "Reward in 5");
    EXPECT_TRUE(CloseButton().activeSelf());

    // A scene load under it (an exit to the menu) leaves it on screen, counting.
    StepSeconds(2);
    game_->LoadScene("Crew");
    ASSERT_NE(Overlay(), nullptr);
    StepSeconds(2);
    // Four seconds and one frame have passed, so a little under one second remains and nothing is
    // paid yet.
    EXPECT_EQ(Countdown(), "Reward in 1");
    EXPECT_EQ(Coins(), 0);

    // Brings the total to about 5.1 seconds. The reward arrives with the overlay still open,
    // before the close button is pressed.
    StepSeconds(1.1);
    EXPECT_EQ(Coins(), RewardVideo::REWARD_COINS);
    EXPECT_EQ(Countdown(), "Reward earned!");
    EXPECT_EQ(Count("handler rewarded onAdmobEvent---onRewarded   House advert watched"), 1);

    ASSERT_TRUE(PressClose());
    game_->Step(2);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(Count("handler onAdmobEvent---onAdClosed   "), 1);
    StepSeconds(HouseAdPlugin::kLoadSeconds + 0.1);
    EXPECT_TRUE(plugin_->IsRewardedVideoReady());
    // Neither closing the advert nor loading the next one pays a second time.
    EXPECT_EQ(Coins(), RewardVideo::REWARD_COINS);
}

TEST_F(HouseAdTest, AVideoClosedBeforeItsCountdownRunsOutPaysNothing) {
    RewardVideo& controller = StartController();
    controller.ShowVideo();
    StepSeconds(2);
    ASSERT_TRUE(PressClose());
    // Waits longer than a full countdown, so one left running after the close would have paid by
    // now. The wait also covers loading the next video.
    StepSeconds(HouseAdPlugin::kRewardedSeconds + 1);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Count("handler onAdmobEvent---onAdClosed   "), 1);
    EXPECT_TRUE(plugin_->IsRewardedVideoReady());
}

TEST_F(HouseAdTest, AnInterstitialClosesOnlyAfterItsCountdownAndTheNextLoads) {
    RewardVideo& controller = StartController();
    controller.ShowInterstial();
    game_->Step(1);
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(Countdown(), "Close in 3");
    // Unlike the rewarded video, which may be given up at any time, an interstitial hides its
    // close button until the countdown ends.
    EXPECT_FALSE(CloseButton().activeSelf());
    // Showing the advert uses it up, and the next one is not loaded while this one is open.
    EXPECT_FALSE(plugin_->IsInterstitialReady());

    StepSeconds(HouseAdPlugin::kInterstitialSeconds + 0.1);
    EXPECT_TRUE(CloseButton().activeSelf());
    EXPECT_EQ(Countdown(), "");
    ASSERT_TRUE(PressClose());
    StepSeconds(HouseAdPlugin::kLoadSeconds + 0.2);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_TRUE(plugin_->IsInterstitialReady());
    EXPECT_EQ(Coins(), 0);
}

TEST_F(HouseAdTest, TheBannerIsAStripAtItsEdgeUntilRemovedAcrossSceneLoads) {
    RewardVideo& controller = StartController();
    controller.ShowBanner();
    ASSERT_EQ(Live(BANNER), 1);
    const auto* strip =
        engine().Find(std::string(BANNER) + "/Strip")->GetComponent<platform::RectTransform>();
    // Both anchors and the pivot sit at the bottom centre, so a zero position puts the strip flush
    // against the lower edge.
    EXPECT_EQ(strip->anchorMin, glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(strip->anchorMax, glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(strip->pivot, glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(strip->anchoredPosition, glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(strip->sizeDelta, glm::vec2(800.0f, 125.0f));
    // Drawn under the screens' own canvases, so a dialog's dimmer dims it like the rest.
    EXPECT_LT(engine().Find(BANNER)->GetComponent<platform::Canvas>()->sortingOrder, 0);

    game_->LoadScene("Crew");
    EXPECT_EQ(Live(BANNER), 1);
    controller.ShowBanner();  // the same name replaces it
    game_->Step(1);
    // Still one: a second banner beside the first would make this 2.
    EXPECT_EQ(Live(BANNER), 1);

    plugin_->ShowBanner(platform::kStandardBanner, platform::AdPosition::TopCenter, 10, "top");
    game_->Step(1);
    ASSERT_EQ(Live(BANNER), 2);
    const platform::RectTransform* top = nullptr;
    // Both banners use the same object names, so a lookup by path could return either strip. The
    // loop keeps the last live one, which is the newer as long as the list is in creation order.
    for (const auto& o : engine().objects()) {
        if (o->name == "Strip" && !o->destroyed()) top = o->GetComponent<platform::RectTransform>();
    }
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->pivot, glm::vec2(0.5f, 1.0f));
    // The offset of 10 is scaled like the banner and points down from the top edge, hence the
    // minus sign.
    EXPECT_EQ(top->anchoredPosition, glm::vec2(0.0f, -10.0f * HouseAdPlugin::kBannerScale));

    plugin_->RemoveBanner("defaultBanner");
    plugin_->RemoveBanner("top");
    // Removing a name that was never shown has to pass without effect.
    plugin_->RemoveBanner("never shown");
    game_->Step(1);
    EXPECT_EQ(Live(BANNER), 0);
}

TEST_F(HouseAdTest, AUnitIdNotInTheNetworksFormFailsOnceAFrame) {
    setenv("KELKKA_ADS_REWARDED_VIDEO_UNIT_ID", "rewarded", 1);
    AddController();
    // The variable is gone before the first frame runs, so the test relies on the setting being
    // read while the component is added.
    unsetenv("KELKKA_ADS_REWARDED_VIDEO_UNIT_ID");
    game_->Step(10);
    EXPECT_EQ(Count("Advert settings: setting ads.rewarded_video_unit_id (or "
                    "KELKKA_ADS_REWARDED_VIDEO_UNIT_ID) is not an advert unit id of the form "
                    "ca-app-pub-<16 digits>/<10 digits>"),
              1);
    // Ten frames bring ten failed loads, one for each frame, while the settings message above is
    // logged once.
    EXPECT_EQ(Count("handler onAdmobEvent---onAdFailedToLoad   Invalid ad unit id"), 10);
    EXPECT_FALSE(plugin_->IsRewardedVideoReady());
}

TEST_F(HouseAdTest, TheListenersOwnVideoLoadsAfterTheDelay) {
    engine().CreateObject("Listener").AddComponent<GoogleMobileAdsScript>();
    game_->Step(1);
    // One frame is shorter than the load delay, so the event cannot have arrived yet.
    EXPECT_EQ(Count("HandleRewardBasedVideoLoaded event received"), 0);
    StepSeconds(HouseAdPlugin::kLoadSeconds + 0.1);
    EXPECT_EQ(Count("HandleRewardBasedVideoLoaded event received"), 1);
}

TEST_F(HouseAdTest, AHeadlessGameShowsNoAdvert) {
    // Replaces the game that SetUp started with one that has house adverts off. plugin_ still
    // points into the old game and must not be used from here on.
    StartGame();
    EXPECT_EQ(engine().GetSystem<HouseAdPlugin>(), nullptr);
    ASSERT_NE(engine().GetSystem<platform::ScriptedAdPlugin>(), nullptr);
    RewardVideo& controller = AddController();
    game_->Step(1);
    // The scripted plugin takes these calls, and neither may put an overlay or a banner into the
    // scene.
    controller.ShowVideo();
    controller.ShowBanner();
    game_->Step(1);
    EXPECT_EQ(Live(OVERLAY), 0);
    EXPECT_EQ(Live(BANNER), 0);
}

}  // namespace
}  // namespace ads::test
