// Medals: which one a time earns and how far the next is, the best one kept per course, the
// finish panel's line after a real ride, and the course carousel's badge.
#include <gtest/gtest.h>

#include "app/AutoplayRun.h"
#include "app/Game.h"
#include "platform/core/Engine.h"
#include "platform/services/localization/Localization.h"
#include "platform/services/prefs/MemoryPrefsStore.h"
#include "platform/services/prefs/PrefsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/FinishMedal.h"
#include "progression/Medals.h"
#include "savedstate/SPrefs.h"
#include "support/TempDir.h"

namespace {

using kelkka::Medal;
using kelkka::MedalTimes;
using savedstate::SPrefs;

constexpr MedalTimes kTimes{80.0f, 70.0f, 60.0f};

TEST(MedalsTest, ATimeEarnsTheBestMedalItBeatsAndKnowsHowFarTheNextIs) {
    const struct {
        float time;
        Medal medal;
        float toNext;
    } cases[] = {
        {95.0f, Medal::None, 15.0f},  {80.0f, Medal::Bronze, 10.0f}, {79.5f, Medal::Bronze, 9.5f},
        {70.0f, Medal::Silver, 10.0f}, {60.01f, Medal::Silver, 0.01f}, {60.0f, Medal::Gold, 0.0f},
        {41.0f, Medal::Gold, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(kelkka::MedalFor(c.time, kTimes), c.medal);
        EXPECT_NEAR(kelkka::SecondsToNextMedal(c.time, kTimes), c.toNext, 1e-4f);
    }
    // A course without medal times, or a run without a time, earns nothing.
    EXPECT_EQ(kelkka::MedalFor(30.0f, MedalTimes{}), Medal::None);
    EXPECT_EQ(kelkka::SecondsToNextMedal(30.0f, MedalTimes{}), 0.0f);
    EXPECT_EQ(kelkka::MedalFor(0.0f, kTimes), Medal::None);
}

TEST(MedalsTest, TheLineNamesTheMedalAndTheWayToTheNextInTheLanguage) {
    auto& words = platform::Localization::Instance();
    const struct {
        const char* language;
        float time;
        const char* line;
    } cases[] = {
        {"English", 90.0f, "No medal \u00b7 10.00 s to bronze"},
        {"English", 75.123f, "Bronze medal \u00b7 5.13 s to silver"},
        {"English", 60.001f, "Silver medal \u00b7 0.01 s to gold"},
        {"English", 59.0f, "Gold medal!"},
        {"Finnish", 65.5f, "Hopeamitali \u00b7 5.50 s kultaan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_TRUE(words.SetLanguage(c.language));
        EXPECT_EQ(kelkka::MedalLine(c.time, kTimes), c.line);
    }
    words.SetLanguage("English");
}

class MedalStoreTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SetActivePrefsStore(std::make_unique<platform::MemoryPrefsStore>()); }
    void TearDown() override { platform::SetActivePrefsStore(nullptr); }
};

TEST_F(MedalStoreTest, TheBestMedalIsKeptPerCourseAndNeverLowered) {
    EXPECT_EQ(kelkka::StoredMedal(3), Medal::None);
    EXPECT_TRUE(kelkka::RecordMedal(3, Medal::Silver));
    EXPECT_EQ(SPrefs::GetInt("Medal3"), 2);
    for (Medal lower : {Medal::None, Medal::Bronze, Medal::Silver}) EXPECT_FALSE(kelkka::RecordMedal(3, lower));
    EXPECT_EQ(kelkka::StoredMedal(3), Medal::Silver);
    EXPECT_EQ(kelkka::StoredMedal(4), Medal::None);  // its own key per course
    EXPECT_TRUE(kelkka::RecordMedal(3, Medal::Gold));
    EXPECT_EQ(kelkka::StoredMedal(3), Medal::Gold);
    // A damaged or foreign value is no medal, and a real one replaces it.
    for (int bad : {-1, 4, 99}) {
        SPrefs::SetInt("Medal5", bad);
        EXPECT_EQ(kelkka::StoredMedal(5), Medal::None) << bad;
    }
    EXPECT_TRUE(kelkka::RecordMedal(5, Medal::Bronze));
    EXPECT_EQ(SPrefs::GetInt("Medal5"), 1);
}

// A ride to the finish: the panel's medal is the one the time earns, with its picture, and
// it is in the store; a slower ride afterwards keeps it.
TEST(FinishMedalTest, AFinishedRideShowsAndKeepsItsMedal) {
    testsupport::TempDir dir;
    {
        kelkka::Game game({.headless = true, .dataDir = dir.Path()});
        kelkka::AutoplayOptions options;
        options.level = 4;
        options.firstRun = true;
        const kelkka::AutoplayResult result = kelkka::RunAutoplay(game, options);
        ASSERT_EQ(result.ending, "finish");
        auto* medal = game.engine().FindIncludingInactive("Root/FinishMedal")->GetComponent<kelkka::FinishMedal>();
        ASSERT_NE(medal, nullptr);
        EXPECT_GT(medal->bronzeTime, medal->silverTime);  // the course's own times reached it
        const Medal won = kelkka::MedalFor(result.time, medal->times());
        EXPECT_EQ(medal->medalText->text, kelkka::MedalLine(result.time, medal->times()));
        EXPECT_EQ(medal->medalImage->sprite, medal->medalSprites[static_cast<size_t>(won)]);
        EXPECT_EQ(kelkka::StoredMedal(4), won);
        EXPECT_NE(won, Medal::None) << result.time;  // the rider's clean ride earns bronze at least

        SPrefs::SetInt("Medal4", 3);
        options.firstRun = false;
        options.throttleOnly = true;
        kelkka::RunAutoplay(game, options);
        EXPECT_EQ(kelkka::StoredMedal(4), Medal::Gold);
    }
    platform::SetActivePrefsStore(nullptr);
}

}  // namespace
