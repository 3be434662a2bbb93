// The advert controller, the watch-video button, the banner starter and the log-only
// listener on real engine objects, with the scripted advert plugin answering.
#include <gtest/gtest.h>

#include "AdsTest.h"
#include "ads/AdUnits.h"
#include "ads/GoogleMobileAdsScript.h"
#include "ads/InitAdmob.h"
#include "ads/RewardVideo.h"
#include "ads/ShowMainos.h"
#include "ads/plugin/RewardBasedVideoAd.h"
#include "ads/plugin/ScriptedAdPlugin.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/services/settings/Settings.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace ads::test {
namespace {

using platform::AdKind;
using platform::ScriptedAdPlugin;
using Answer = platform::ScriptedAdPlugin::LoadAnswer;
using savedstate::SPrefs;
namespace keys = savedstate::keys;
using Texts = std::vector<std::string>;

// Expected unit ids are read from the same settings the game uses, so a changed id in the settings
// does not break these tests.
std::string Setting(std::string_view name) { return platform::Settings::Game().GetString(name); }

class RewardVideoTest : public AdsTest {
protected:
    // The base set-up runs first, then StartGame makes the engine the plugin is fetched from. The
    // ASSERT stops a test here instead of letting it go on with a null plugin_.
    void SetUp() override {
        AdsTest::SetUp();
        StartGame();
        plugin_ = engine().GetSystem<ScriptedAdPlugin>();
        ASSERT_NE(plugin_, nullptr);
    }
    // The controller, started, with both adverts loaded.
    RewardVideo& StartController() {
        // AddController only attaches the component; it starts in the frame that follows. Without
        // this step Instance would still be null, no advert would be asked for, and tests that
        // show one would find nothing ready.
        RewardVideo& controller = AddController();
        game_->Step(1);
        return controller;
    }
    // Reads the saved total, not a number held by the controller, so a payment counts only once it
    // has reached the saved state. With nothing saved it gives 0.
    int Coins() const { return SPrefs::GetInt(keys::AllCoins); }

    // Not owned: it belongs to the engine of the current game. After another StartGame it must be
    // fetched again, as the five-second test does.
    ScriptedAdPlugin* plugin_ = nullptr;
};

TEST_F(RewardVideoTest, StartBecomesInstanceResetsTheCountAndSetsUpThePlugin) {
    // A count other than zero is saved first, so the 0 expected below proves a reset and not just
    // a key that was never written.
    SPrefs::SetInt(keys::MontakoKertaaKuollu, 17);
    RewardVideo& controller = AddController();
    EXPECT_EQ(RewardVideo::Instance(), nullptr);  // not before it starts
    game_->Step(1);

    EXPECT_EQ(RewardVideo::Instance(), &controller);
    EXPECT_TRUE(controller.object().keptAcrossLoads());
    EXPECT_EQ(SPrefs::GetInt(keys::MontakoKertaaKuollu), 0);
    EXPECT_EQ(plugin_->initCalls(), 1);
    EXPECT_EQ(plugin_->bannerUnitId(), Setting(BANNER_UNIT));
    EXPECT_EQ(plugin_->interstitialUnitId(), Setting(INTERSTITIAL_UNIT));
    // The request and its answer both fit in the one frame stepped above, which is why the adverts
    // are already ready below.
    EXPECT_EQ(plugin_->loadRequests(AdKind::Interstitial), 1);
    EXPECT_EQ(plugin_->rewardedUnitIds(), Texts{Setting(REWARDED_VIDEO_UNIT)});
    EXPECT_TRUE(plugin_->IsInterstitialReady());
    EXPECT_TRUE(plugin_->IsRewardedVideoReady());
    // One line comes from the interstitial and one from the video; the text does not tell them
    // apart. The three spaces stand between the event's name and its message, which is empty for a
    // load.
    EXPECT_EQ(NewLines(), (Texts{"handler onAdmobEvent---onAdLoaded   ",
                                 "handler onAdmobEvent---onAdLoaded   "}));
}

TEST_F(RewardVideoTest, OneWatchedVideoPaysExactly30000EvenWhenClosedAfter) {
    // Starting from a balance other than zero shows that the reward is added and does not replace
    // the total: 1234 becomes 31234.
    SPrefs::SetInt(keys::AllCoins, 1234);
    RewardVideo& controller = StartController();
    // Drops the lines logged while starting, so the list compared at the end holds this video's
    // events only.
    NewLines();
    controller.ShowVideo();
    game_->Step(1);
    ASSERT_EQ(plugin_->shows(AdKind::RewardedVideo), 1);
    EXPECT_EQ(Coins(), 1234);  // showing pays nothing

    // The network's own amount is not what is paid.
    plugin_->WatchToEnd("Reward 10 coins");
    // The reward is paid when the plugin's events are handed out in a frame, so the balance is
    // read after a step.
    game_->Step(1);
    EXPECT_EQ(Coins(), 1234 + 30000);
    plugin_->CloseAd();
    // Several frames pass after the close, so that a second payment would show and the next video
    // has time to load.
    game_->Step(5);
    EXPECT_EQ(Coins(), 1234 + 30000);

    // The reward is logged twice, by the general handler and by the rewarded one, but paid once.
    // The close is followed by an empty line. Two loads are asked for in this stretch, yet only
    // one loaded line is expected, after the close.
    EXPECT_EQ(NewLines(), (Texts{"handler onAdmobEvent---onAdOpened   ",
                                 "handler onAdmobEvent---onRewarded   Reward 10 coins",
                                 "handler rewarded onAdmobEvent---onRewarded   Reward 10 coins",
                                 "handler onAdmobEvent---onAdClosed   ", "",
                                 "handler onAdmobEvent---onAdLoaded   "}));
    // A new video was asked for after the reward and after the close.
    EXPECT_EQ(plugin_->loadRequests(AdKind::RewardedVideo), 3);
    EXPECT_TRUE(plugin_->IsRewardedVideoReady());
}

TEST_F(RewardVideoTest, AVideoClosedBeforeItsEndPaysNothingAndLoadsTheNext) {
    RewardVideo& controller = StartController();
    controller.ShowVideo();
    game_->Step(1);
    // Closing with no WatchToEnd before it is what makes this an abandoned video: no reward event
    // comes, only the close.
    plugin_->CloseAd();
    game_->Step(3);
    EXPECT_EQ(Coins(), 0);
    // One load from the start and one from the close. A video watched to its end reaches 3,
    // because the reward asks for one as well.
    EXPECT_EQ(plugin_->loadRequests(AdKind::RewardedVideo), 2);
    EXPECT_TRUE(plugin_->IsRewardedVideoReady());
}

TEST_F(RewardVideoTest, WatchButtonWithNoVideoReadyStartsALoadAndStaysForALaterPress) {
    // Set before the controller starts, since starting already asks for a video. Waits leaves
    // requests unanswered, so no video becomes ready.
    plugin_->SetLoadAnswer(AdKind::RewardedVideo, Answer::Waits);
    StartController();
    platform::Object& button = engine().CreateObject("WatchVideo");
    auto* watch = button.AddComponent<ShowMainos>();
    // The press switches off the object held in watchvideo; here that is the button itself.
    watch->watchvideo = &button;
    game_->Step(1);
    EXPECT_EQ(plugin_->loadRequests(AdKind::RewardedVideo), 2);  // the controller's, the button's

    // The operation is called by its name, so the test also fails if the component stops offering
    // it under that name.
    ASSERT_TRUE(platform::CallOperation(*watch, "NaytaMainos", {}));
    EXPECT_TRUE(button.activeSelf());
    // A press with nothing ready costs one more request, 2 to 3, and leaves the button active so
    // the player can try again.
    EXPECT_EQ(plugin_->loadRequests(AdKind::RewardedVideo), 3);
    game_->Step(10);
    EXPECT_EQ(plugin_->shows(AdKind::RewardedVideo), 0);
    EXPECT_EQ(plugin_->onScreen(), std::nullopt);
    EXPECT_EQ(Coins(), 0);

    // Once a video has loaded, the press shows it and the button goes.
    plugin_->SetLoadAnswer(AdKind::RewardedVideo, Answer::Loads);
    // This press still finds no video and only asks for one. The step brings the answer, and the
    // next press is the one that shows it.
    ASSERT_TRUE(platform::CallOperation(*watch, "NaytaMainos", {}));
    game_->Step(1);
    ASSERT_TRUE(platform::CallOperation(*watch, "NaytaMainos", {}));
    game_->Step(1);
    EXPECT_EQ(plugin_->shows(AdKind::RewardedVideo), 1);
    EXPECT_FALSE(button.activeSelf());
}

TEST_F(RewardVideoTest, ClosingAnInterstitialLoadsTheNext) {
    RewardVideo& controller = StartController();
    NewLines();
    controller.ShowInterstial();
    game_->Step(1);
    ASSERT_EQ(plugin_->onScreen(), AdKind::Interstitial);
    // Showing an interstitial uses it up, so without a new load there would be nothing to show the
    // next time.
    EXPECT_FALSE(plugin_->IsInterstitialReady());
    plugin_->CloseAd();
    // Two separate steps are needed: the first hands out the close, whose handler asks for the
    // next advert, and the second brings the answer to that request.
    game_->Step(1);
    EXPECT_EQ(plugin_->loadRequests(AdKind::Interstitial), 2);
    game_->Step(1);
    EXPECT_TRUE(plugin_->IsInterstitialReady());
    EXPECT_EQ(NewLines(),
              (Texts{"handler onAdmobEvent---onAdOpened   ", "handler onAdmobEvent---onAdClosed   ",
                     "", "handler onAdmobEvent---onAdLoaded   "}));
    // Only rewarded videos pay; an interstitial leaves the coins alone.
    EXPECT_EQ(Coins(), 0);
}

TEST_F(RewardVideoTest, ShowingWhatIsNotReadyLoadsItInstead) {
    // Both answers are held back before the start, so neither advert is ready when the show calls
    // come.
    plugin_->SetLoadAnswer(AdKind::Interstitial, Answer::Waits);
    plugin_->SetLoadAnswer(AdKind::RewardedVideo, Answer::Waits);
    RewardVideo& controller = StartController();
    controller.ShowInterstial();
    controller.ShowVideo();
    // Each show call adds one request to the one made at the start, 1 + 1 = 2. No frame is stepped
    // in between, so the request is made within the call itself.
    EXPECT_EQ(plugin_->loadRequests(AdKind::Interstitial), 2);
    EXPECT_EQ(plugin_->loadRequests(AdKind::RewardedVideo), 2);
    // The repeated request must name the configured unit too, not just the first one.
    EXPECT_EQ(plugin_->rewardedUnitIds().back(), Setting(REWARDED_VIDEO_UNIT));
    EXPECT_EQ(plugin_->onScreen(), std::nullopt);
}

// A failed load asks again at once, with no limit; the answer to a load asked for while
// events are handed out comes in the next frame, so each frame sees one failure and one new
// load, never a loop within the frame.
TEST_F(RewardVideoTest, FailedLoadsAreRetriedOnceAFrameUntilOneLoads) {
    plugin_->SetLoadAnswer(AdKind::Interstitial, Answer::Fails, "Network error");
    plugin_->SetLoadAnswer(AdKind::RewardedVideo, Answer::Fails, "No fill");
    StartController();
    // StartController has already run one frame, so ten have passed: ten failures, each followed
    // by a retry. With the first request that makes 1 + 10 = 11 loads of each kind.
    game_->Step(9);
    EXPECT_EQ(Count("handler onAdmobEvent---onAdFailedToLoad   No fill"), 10);
    // Each failure logs two lines, the event with its message and then the message alone. Count
    // has to match whole lines here, or this would come to 20.
    EXPECT_EQ(Count("No fill"), 10);
    EXPECT_EQ(Count("handler onAdmobEvent---onAdFailedToLoad   Network error"), 10);
    EXPECT_EQ(Count("Network error"), 10);
    EXPECT_EQ(plugin_->loadRequests(AdKind::RewardedVideo), 11);
    EXPECT_EQ(plugin_->loadRequests(AdKind::Interstitial), 11);

    // The eleventh requests are still open. They are answered in the next frame with the answer
    // set by then, so they succeed and no twelfth is made.
    plugin_->SetLoadAnswer(AdKind::Interstitial, Answer::Loads);
    plugin_->SetLoadAnswer(AdKind::RewardedVideo, Answer::Loads);
    game_->Step(1);
    EXPECT_TRUE(plugin_->IsInterstitialReady());
    EXPECT_TRUE(plugin_->IsRewardedVideoReady());
    // Ten more frames show that a successful load ends the retries.
    game_->Step(10);
    EXPECT_EQ(plugin_->loadRequests(AdKind::RewardedVideo), 11);
    EXPECT_EQ(plugin_->loadRequests(AdKind::Interstitial), 11);
}

// Five seconds of scene time after the start each advert is loaded again if it is not
// ready; the wait stands still at time scale 0, and it happens once.
TEST_F(RewardVideoTest, FiveSecondsAfterTheStartWhatIsNotReadyIsLoadedAgainOnce) {
    for (const Answer answer : {Answer::Waits, Answer::Loads}) {
        SCOPED_TRACE(answer == Answer::Waits ? "loads unanswered" : "loads answered");
        // Each pass needs a fresh game, because the wait happens once per start. The plugin is
        // fetched again since the old pointer belonged to the previous engine.
        StartGame();
        plugin_ = engine().GetSystem<ScriptedAdPlugin>();
        plugin_->SetLoadAnswer(AdKind::Interstitial, answer);
        plugin_->SetLoadAnswer(AdKind::RewardedVideo, answer);
        StartController();
        engine().time().SetTimeScale(0.0f);
        // At 60 frames a second this is ten seconds, twice the wait, and still nothing is asked
        // for because scene time does not move.
        game_->Step(600);
        EXPECT_EQ(plugin_->loadRequests(AdKind::Interstitial), 1);
        EXPECT_EQ(plugin_->loadRequests(AdKind::RewardedVideo), 1);

        engine().time().SetTimeScale(1.0f);
        // Four seconds of scene time fall short of the wait; the two after them take it past five.
        game_->Step(4 * 60);
        EXPECT_EQ(plugin_->loadRequests(AdKind::RewardedVideo), 1);
        game_->Step(2 * 60);
        // Unanswered adverts are asked for a second time, 1 + 1 = 2. Loaded ones are left alone
        // and stay at 1.
        const int expected = answer == Answer::Waits ? 2 : 1;
        EXPECT_EQ(plugin_->loadRequests(AdKind::Interstitial), expected);
        EXPECT_EQ(plugin_->loadRequests(AdKind::RewardedVideo), expected);
        // Ten more seconds would bring further requests if the wait repeated itself.
        game_->Step(10 * 60);
        EXPECT_EQ(plugin_->loadRequests(AdKind::Interstitial), expected);
        EXPECT_EQ(plugin_->loadRequests(AdKind::RewardedVideo), expected);
    }
}

TEST_F(RewardVideoTest, TheControllerSurvivesSceneLoadsAndStillPays) {
    RewardVideo& controller = StartController();
    // The watch-video button's exit, from a frozen scene, to another scene.
    platform::Object& button = engine().CreateObject("WatchVideo");
    auto* watch = button.AddComponent<ShowMainos>();
    // Exit loads the scene named here.
    watch->menuLevelName = "Crew";
    game_->Step(1);
    engine().time().SetTimeScale(0.0f);
    ASSERT_TRUE(platform::CallOperation(*watch, "Exit", {}));
    game_->Step(1);
    ASSERT_EQ(engine().activeSceneName(), "Crew");
    // Exit has to set the time scale back to 1, or the next scene would begin frozen.
    EXPECT_EQ(engine().time().timeScale(), 1.0f);
    // Inactive objects are searched too, so the button is really gone with its scene and not just
    // switched off.
    EXPECT_EQ(engine().FindIncludingInactive("WatchVideo"), nullptr);

    game_->LoadScene("Sandbox");
    // The same object must still be there, not a new controller made by the loaded scene.
    ASSERT_EQ(RewardVideo::Instance(), &controller);
    EXPECT_EQ(engine().Find("AdController"), &controller.object());
    // The video goes up within the call, so it can be watched to its end without a step in
    // between.
    controller.ShowVideo();
    plugin_->WatchToEnd();
    game_->Step(1);
    EXPECT_EQ(Coins(), 30000);
}

TEST_F(RewardVideoTest, InstanceIsTheControllerThatStartedLast) {
    RewardVideo& first = StartController();
    RewardVideo& second = AddController("SecondController");
    // Adding a second controller changes nothing yet; it takes over Instance when it starts in the
    // next frame.
    EXPECT_EQ(RewardVideo::Instance(), &first);
    game_->Step(1);
    EXPECT_EQ(RewardVideo::Instance(), &second);

    // A controller that is gone is nobody's Instance, and hears nothing more.
    engine().Destroy(second.object());
    game_->Step(1);
    // Instance does not fall back to the first controller, although that one is still alive and
    // working.
    EXPECT_EQ(RewardVideo::Instance(), nullptr);
    first.ShowVideo();
    plugin_->WatchToEnd();
    game_->Step(1);
    // One payment, not 60000: the first controller still hears the plugin without being Instance,
    // and the destroyed one no longer pays.
    EXPECT_EQ(Coins(), 30000);
}

TEST_F(RewardVideoTest, TheBannerGoesUpAtTheStandardSizeBottomCentre) {
    StartController();
    engine().CreateObject("Banner").AddComponent<InitAdmob>();
    // The banner waits for the component to start, so none exists before the step.
    EXPECT_TRUE(plugin_->banners().empty());
    game_->Step(1);
    ASSERT_EQ(plugin_->banners().size(), 1u);
    const auto& [name, banner] = *plugin_->banners().begin();
    EXPECT_EQ(name, "defaultBanner");
    EXPECT_EQ(banner.size, (platform::BannerSize{320, 50}));
    EXPECT_EQ(banner.position, platform::AdPosition::BottomCenter);
    // No margin, so the banner sits right at the bottom edge.
    EXPECT_EQ(banner.marginY, 0);
}

TEST_F(RewardVideoTest, SetFalseDeactivatesTheObjectAtThePath) {
    RewardVideo& controller = StartController();
    platform::Object& panel = engine().CreateObject("Panel");
    platform::Object& one = engine().CreateObject("One", &panel.transform());
    platform::Object& two = engine().CreateObject("Two", &panel.transform());
    auto* watch = engine().CreateObject("WatchVideo").AddComponent<ShowMainos>();
    game_->Step(1);

    // Both components offer the same operation, and each is given its own child, so neither can
    // pass on the other's work.
    ASSERT_TRUE(platform::CallOperation(controller, "SetFalse", std::string("Panel/One")));
    ASSERT_TRUE(platform::CallOperation(*watch, "SetFalse", std::string("Panel/Two")));
    EXPECT_FALSE(one.activeSelf());
    EXPECT_FALSE(two.activeSelf());
    // Only the last object on the path is switched off, not its parent.
    EXPECT_TRUE(panel.activeSelf());

    NewLines();
    // A path that leads nowhere is logged and changes nothing; the call itself still counts as
    // made.
    ASSERT_TRUE(platform::CallOperation(controller, "SetFalse", std::string("Panel/Three")));
    EXPECT_EQ(NewLines(), Texts{"SetFalse: no object at \"Panel/Three\""});
}

TEST_F(RewardVideoTest, TheListenerLogsEveryEventAndGrantsNothing) {
    using Event = platform::RewardBasedVideoAd::Event;
    using Kind = platform::RewardBasedVideoAd::EventKind;
    auto* video = engine().GetSystem<platform::ScriptedRewardBasedVideoAd>();
    ASSERT_NE(video, nullptr);
    SPrefs::SetInt(keys::AllCoins, 500);
    engine().CreateObject("Listener").AddComponent<GoogleMobileAdsScript>();
    game_->Step(1);
    // The listener has a rewarded unit of its own in the settings, apart from the controller's.
    EXPECT_EQ(video->loadedUnitIds(), Texts{Setting(LISTENER_REWARDED_VIDEO_UNIT)});

    NewLines();
    // An event carries its kind, then a message, then a reward of type and amount. The two rewards
    // check how amounts are printed: 10 without decimals, 2.5 with its fraction.
    for (const Event& e :
         {Event{Kind::Loaded}, Event{Kind::FailedToLoad, "No fill"}, Event{Kind::Opening},
          Event{Kind::Started}, Event{Kind::Rewarded, "", {"coins", 10}},
          Event{Kind::Rewarded, "", {"gems", 2.5}}, Event{Kind::Closed},
          Event{Kind::LeftApplication}}) {
        video->Raise(e);
    }
    game_->Step(1);
    EXPECT_EQ(NewLines(),
              (Texts{"HandleRewardBasedVideoLoaded event received",
                     "HandleRewardBasedVideoFailedToLoad event received with message: No fill",
                     "HandleRewardBasedVideoOpened event received",
                     "HandleRewardBasedVideoStarted event received",
                     "HandleRewardBasedVideoRewarded event received for 10 coins",
                     "HandleRewardBasedVideoRewarded event received for 2.5 gems",
                     "HandleRewardBasedVideoClosed event received",
                     "HandleRewardBasedVideoLeftApplication event received"}));
    // Neither reward reaches the saved coins, so the 500 set above must be unchanged.
    EXPECT_EQ(SPrefs::GetInt(keys::AllCoins), 500);
}

}  // namespace
}  // namespace ads::test
