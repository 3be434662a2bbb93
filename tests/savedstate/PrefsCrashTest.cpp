// A game killed with SIGKILL while it writes: the store must open afterwards, pass SQLite's
// integrity check, and hold every write the game had finished.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>
#include <thread>

#include "platform/services/prefs/SqlitePrefsStore.h"
#include "savedstate/SPrefs.h"
#include "support/TempDir.h"

namespace {

using savedstate::SPrefs;

constexpr int KILLS = 60;
constexpr int INT_KEYS = 16;
constexpr int STRING_KEYS = 4;

// Write number i of the sequence: mostly ints, every fifth a string, and now and then a
// checkpoint so that some kills land inside one.
struct Write {
    std::string key;
    std::string value;
    bool isString;
};

Write WriteNumber(int i) {
    if (i % 5 == 0)
        return {"S" + std::to_string(i / 5 % STRING_KEYS), "text " + std::to_string(i), true};
    return {"K" + std::to_string(i % INT_KEYS), std::to_string(i), false};
}

// The child: writes from first on for ever, reporting each finished write on the pipe.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int first, int report) {
    platform::SetActivePrefsStore(std::make_unique<platform::SqlitePrefsStore>(file));
    for (int i = first;; ++i) {
        const Write w = WriteNumber(i);
        if (w.isString) {
            SPrefs::SetString(w.key, w.value);
        } else {
            SPrefs::SetInt(w.key, std::stoi(w.value));
        }
        if (i % 97 == 0) SPrefs::Save();
        if (::write(report, &i, sizeof i) != sizeof i) ::_exit(3);
    }
}

std::string ReadBack(const Write& w) {
    if (w.isString) return SPrefs::GetString(w.key, "<absent>");
    return std::to_string(SPrefs::GetInt(w.key, -1));
}

TEST(PrefsCrash, EveryFinishedWriteSurvivesSigkill) {
    testsupport::TempDir dir;
    const auto file = dir.Path() / "prefs.sqlite";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 25000);

    std::map<std::string, std::string> expected;  // key -> value, from the reported writes
    std::map<std::string, bool> isString;
    int next = 1;
    int totalReported = 0;
    for (int kill = 0; kill < KILLS; ++kill) {
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            WriteUntilKilled(file, next, report[1]);
        }
        ::close(report[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself, status " << status;

        int last = next - 1;
        for (int i; ::read(report[0], &i, sizeof i) == sizeof i;) {
            ASSERT_EQ(i, last + 1);
            last = i;
            const Write w = WriteNumber(i);
            expected[w.key] = w.value;
            isString[w.key] = w.isString;
            ++totalReported;
        }
        ::close(report[0]);

        platform::SetActivePrefsStore(nullptr);
        auto owned = std::make_unique<platform::SqlitePrefsStore>(file);
        platform::SqlitePrefsStore& store = *owned;
        platform::SetActivePrefsStore(std::move(owned));
        ASSERT_EQ(store.IntegrityCheck(), "ok") << "after kill " << kill;
        // The write after the last report may or may not have landed: both are correct.
        const Write unreported = WriteNumber(last + 1);
        for (const auto& [key, value] : expected) {
            const std::string actual = ReadBack({key, value, isString[key]});
            if (key == unreported.key && actual == unreported.value) {
                expected[key] = actual;
                continue;
            }
            ASSERT_EQ(actual, value) << key << " after kill " << kill;
        }
        platform::SetActivePrefsStore(nullptr);
        next = last + 2;
    }
    // The kills must have hit a writer at work, not only ones still opening the file.
    RecordProperty("reported_writes", totalReported);
    EXPECT_GT(totalReported, KILLS);
}

}  // namespace
