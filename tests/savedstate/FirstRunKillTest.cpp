// A new player's first start killed at any moment: the store it leaves is sound, holds all
// of the first-run defaults or none of them, and the next start makes the player complete.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "menus/FirstRunDefaults.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/services/prefs/MemoryPrefsStore.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"
#include "support/TempDir.h"

namespace {

using savedstate::SPrefs;
namespace keys = savedstate::keys;

constexpr int KILLS = 150;

// The keys whose absence broke players: the balance and sled 0 with its upgrades.
bool Complete() {
    return SPrefs::GetString(keys::FirstRun) == "True" && SPrefs::GetInt(keys::AllCoins) == 30000 &&
           SPrefs::GetInt(keys::Car(0)) == 3 && SPrefs::GetInt(keys::Level(0)) == 3 &&
           SPrefs::GetInt(keys::Engine(0)) == kelkka::kFirstRunUpgradeLevel &&
           SPrefs::GetInt(keys::SelectedGear) == 2 && SPrefs::GetFloat(keys::MusicVolume) == 1.0f;
}

// What the game does at its first start: open the player's store and write the defaults.
void FirstStart(const std::filesystem::path& dir) {
    platform::SetPlayerDataDir(dir);
    platform::SetActivePrefsStore(nullptr);
    kelkka::WriteFirstRunDefaults();
    platform::SetActivePrefsStore(nullptr);
}

TEST(FirstRunKill, EveryKillDuringTheFirstStartLeavesAllOrNothing) {
    // How long a first start takes here, so the kills land all along it.
    const auto started = std::chrono::steady_clock::now();
    {
        testsupport::TempDir dir;
        FirstStart(dir.Path());
    }
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - started);
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> delay(0, span.count() * 3 / 2 + 500);

    int none = 0;
    int all = 0;
    for (int kill = 0; kill < KILLS; ++kill) {
        testsupport::TempDir dir;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            platform::SetLogSink([](const platform::LogEntry&) {});
            FirstStart(dir.Path());
            ::_exit(0);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        platform::LogCapture log;
        platform::SetPlayerDataDir(dir.Path());
        platform::SetActivePrefsStore(nullptr);
        const bool firstRunStarted = SPrefs::HasKey(keys::FirstRun);
        if (firstRunStarted) {
            EXPECT_TRUE(Complete()) << "kill " << kill << " left part of the defaults";
            ++all;
        } else {
            EXPECT_FALSE(SPrefs::HasKey(keys::AllCoins)) << "kill " << kill;
            EXPECT_FALSE(SPrefs::HasKey(keys::Car(0))) << "kill " << kill;
            ++none;
        }
        // A store left by a kill is never taken for a damaged one.
        EXPECT_FALSE(log.Contains("set aside")) << "kill " << kill;
        kelkka::WriteFirstRunDefaults();  // the next start
        EXPECT_TRUE(Complete()) << "after the start that followed kill " << kill;
        platform::SetActivePrefsStore(nullptr);
        platform::SetPlayerDataDir({});
    }
    RecordProperty("killed_before_commit", none);
    RecordProperty("killed_after_commit", all);
    // Kills landed on both sides of the commit, or the test aimed at the wrong moment.
    EXPECT_GT(none, 0);
    EXPECT_GT(all, 0);
}

// A player left incomplete by an older game (the mark written, then killed before the gift
// and sled 0) is completed at the next start; what they already have stays.
TEST(FirstRunKill, AStartThatFindsTheDefaultsIncompleteCompletesThem) {
    platform::SetActivePrefsStore(std::make_unique<platform::MemoryPrefsStore>());
    SPrefs::SetString(keys::FirstRun, "True");
    SPrefs::SetFloat(keys::MusicVolume, 1.0f);
    EXPECT_FALSE(kelkka::WriteFirstRunDefaults());
    EXPECT_TRUE(Complete());

    // One who has played on keeps the balance and choices they have.
    SPrefs::SetInt(keys::AllCoins, 12);
    SPrefs::SetInt(keys::SelectedGear, 4);
    SPrefs::DeleteKey(keys::Car(0));
    kelkka::WriteFirstRunDefaults();
    EXPECT_EQ(SPrefs::GetInt(keys::AllCoins), 12);
    EXPECT_EQ(SPrefs::GetInt(keys::SelectedGear), 4);
    EXPECT_EQ(SPrefs::GetInt(keys::Car(0)), 3);
    platform::SetActivePrefsStore(nullptr);
}

}  // namespace
