// A new player's defaults are written once, on top of what the store holds, and a player
// without a crew gets the default one.
#include <gtest/gtest.h>

#include <memory>

#include "menus/FirstRunDefaults.h"
#include "platform/services/prefs/MemoryPrefsStore.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace {

using savedstate::SPrefs;
namespace keys = savedstate::keys;

// Each test starts on an empty store held in memory. The active store is shared by the whole
// process, so it is taken away again afterwards and nothing written here reaches the next test.
class FirstRunDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SetActivePrefsStore(std::make_unique<platform::MemoryPrefsStore>()); }
    void TearDown() override { platform::SetActivePrefsStore(nullptr); }
};

TEST_F(FirstRunDefaultsTest, AnEmptyStoreGetsTheGiftTheFirstSledCourseAndOutfitAndTheSettings) {
    EXPECT_TRUE(kelkka::WriteFirstRunDefaults());
    kelkka::EnsureCrew();

    EXPECT_EQ(SPrefs::GetString(keys::FirstRun), "True");
    EXPECT_EQ(SPrefs::GetInt(keys::AllCoins), 30000);
    EXPECT_EQ(SPrefs::GetInt(keys::Resolution), 2);
    EXPECT_FLOAT_EQ(SPrefs::GetFloat(keys::EngineVolume), 0.74f);
    EXPECT_FLOAT_EQ(SPrefs::GetFloat(keys::MusicVolume), 1.0f);
    struct IntKey {
        std::string key;
        int value;
    };
    const IntKey ints[] = {
        {std::string(keys::ShowDistance), 3}, {std::string(keys::CoinAudio), 3},
        {keys::Car(0), 3},                    {keys::Level(0), 3},
        {keys::Gear(2), 3},                   {std::string(keys::GearID), 2},
        {std::string(keys::SelectedGear), 2}, {keys::TrackFrictionHigh(0), 5},
        {keys::TrackFriction(0), 5},          {keys::SpeedHigh(0), 5},
        {keys::Speed(0), 5},                  {keys::EngineHigh(0), 5},
        {keys::Engine(0), 5},
    };
    // The fallback of -1 is none of the expected values, so a key that was never written fails
    // here and cannot pass by chance.
    for (const IntKey& k : ints) EXPECT_EQ(SPrefs::GetInt(k.key, -1), k.value) << k.key;
    // The value expected is 0, which a missing key could be mistaken for, so the key's presence is
    // checked on its own.
    EXPECT_TRUE(SPrefs::HasKey(keys::PorukkaLuotu));
    EXPECT_EQ(SPrefs::GetInt(keys::PorukkaLuotu, -1), 0);
    EXPECT_EQ(SPrefs::GetString(keys::Tiimi), "tundrafox");
    // Nothing the defaults do not name is owned.
    EXPECT_NE(SPrefs::GetInt(keys::Car(1)), 3);
    EXPECT_NE(SPrefs::GetInt(keys::Level(1)), 3);
}

TEST_F(FirstRunDefaultsTest, AWrittenStoreKeepsWhatThePlayerChanged) {
    kelkka::WriteFirstRunDefaults();
    SPrefs::SetInt(keys::AllCoins, 12);
    SPrefs::SetFloat(keys::EngineVolume, 0.1f);
    SPrefs::SetInt(keys::Engine(0), 9);
    SPrefs::SetString(keys::Tiimi, "yetis");

    // The first call left FirstRun at "True", so this one reports false and writes nothing over
    // the four changed values. EnsureCrew likewise leaves a crew that is already chosen.
    EXPECT_FALSE(kelkka::WriteFirstRunDefaults());
    kelkka::EnsureCrew();

    EXPECT_EQ(SPrefs::GetInt(keys::AllCoins), 12);
    EXPECT_FLOAT_EQ(SPrefs::GetFloat(keys::EngineVolume), 0.1f);
    EXPECT_EQ(SPrefs::GetInt(keys::Engine(0)), 9);
    EXPECT_EQ(SPrefs::GetString(keys::Tiimi), "yetis");
}

TEST_F(FirstRunDefaultsTest, AnyOtherFirstRunTextWritesThemAgainWithTheGiftOnTopOfTheBalance) {
    // Only the exact text "True" counts as done: an empty mark, another letter case and "False"
    // each bring the defaults back.
    for (const char* mark : {"", "true", "False"}) {
        SCOPED_TRACE(mark);
        SPrefs::SetString(keys::FirstRun, mark);
        SPrefs::SetInt(keys::AllCoins, 250);
        SPrefs::SetInt(keys::Engine(0), 9);
        // Coins are added while the other defaults overwrite: 250 + 30000 gives 30250, but the
        // engine's 9 is replaced by the 7 passed in, which stands in place of the usual 5.
        EXPECT_TRUE(kelkka::WriteFirstRunDefaults(7));
        EXPECT_EQ(SPrefs::GetInt(keys::AllCoins), 30250);
        EXPECT_EQ(SPrefs::GetInt(keys::Engine(0)), 7);
    }
}

}  // namespace
