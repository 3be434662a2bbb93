// A store the game cannot trust is never written: opening it moves it aside whole, with its
// WAL, under a dated name, tells the player where it went, and only then starts a new one.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include "StoreFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/services/crypto/AesEcbCipher.h"
#include "platform/services/crypto/Base64.h"
#include "platform/services/prefs/PlayerStoreOpening.h"
#include "savedstate/Cryptor.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace {

using savedstate::SPrefs;
using testsupport::TempDir;
namespace keys = savedstate::keys;

// Binary mode keeps the bytes exact. A file that cannot be opened reads as an empty string, so
// callers that care must test for existence separately.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the whole file; the stream closes at the end of the statement, so the bytes are on hand
// for the next reader.
void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A player's store with a balance and enough entries to fill several pages.
void WritePlayerStore(const std::filesystem::path& file) {
    // SPrefs writes to whichever store is active, so installing this one directs the writes below
    // into the file.
    platform::SetActivePrefsStore(std::make_unique<platform::SqlitePrefsStore>(file));
    SPrefs::SetInt(keys::AllCoins, 35700);
    for (int i = 0; i < 300; ++i) SPrefs::SetString("Note" + std::to_string(i), std::string(40, 'n'));
    // Closes the store, which holds the file locked while open, so tests can read and alter its
    // bytes afterwards.
    platform::SetActivePrefsStore(nullptr);
}

// Leaves the store as a killed game does: its last writes only in the WAL.
void CopyWhileOpen(const std::filesystem::path& from, const std::filesystem::path& to,
                   const std::function<void()>& write) {
    platform::SetActivePrefsStore(std::make_unique<platform::SqlitePrefsStore>(from));
    write();
    // Both files must be copied before the store is closed: when its last connection closes,
    // SQLite moves the WAL's contents into the database and deletes the WAL.
    std::filesystem::copy_file(from, to);
    std::filesystem::copy_file(from.string() + "-wal", to.string() + "-wal");
    platform::SetActivePrefsStore(nullptr);
}

// One way to spoil a store. make leaves the result at file and may use scratch for working files,
// which keeps the player's folder free of anything but the store under test.
struct Damage {
    const char* name;
    const char* told;  // what the player is told is wrong
    std::function<void(const std::filesystem::path& file, const std::filesystem::path& scratch)> make;
};

// The cases run from files that are not databases to sound databases with the wrong contents, so
// opening without an SQLite error is not enough to accept a store.
const Damage kDamages[] = {
    {"empty file", "is an empty file",
     [](const auto& file, const auto&) { WriteFile(file, ""); }},
    {"one byte", "is not a database",
     [](const auto& file, const auto&) { WriteFile(file, "x"); }},
    {"random bytes in a page", "is damaged",
     [](const auto& file, const auto&) {
         WritePlayerStore(file);
         std::string bytes = ReadFile(file);
         // A fixed seed gives the same damage on each run.
         std::mt19937 random(18);
         // With SQLite's default page size of 4096 bytes this overwrites bytes 8 to 71 of the
         // second page. The first page and its file header stay intact, so the file still looks
         // like a database and the damage has to be found by checking it.
         for (int i = 0; i < 64; ++i) bytes[4096 + 8 + i] = static_cast<char>(random());
         WriteFile(file, bytes);
     }},
    {"one entry garbled", "1 of 2 entries unreadable",
     [](const auto& file, const auto&) {
         platform::SqlitePrefsStore store(file);
         // One entry is encrypted properly, so the store is partly readable and the message must
         // count: 1 of 2.
         store.SetString("a", savedstate::Cryptor::Encrypt("35700"));
         // Set on the store directly, bypassing the encryption SPrefs would apply.
         store.SetString("b", "bm90IG91cnM=");
     }},
    {"values under another key, still in the WAL", "written under another key",
     [](const auto& file, const auto& scratch) {
         CopyWhileOpen(scratch / "other.sqlite", file, [] {
             // Any 32-character key other than the game's own would do; it makes well-formed
             // entries that the game's key cannot read.
             platform::AesEcbCipher other("0123456789abcdef0123456789abcdef");
             for (const char* v : {"35700", "3", "True"}) {
                 // Three readable empty entries sit beside the three foreign ones, so a check must
                 // not take them as a sign that the key fits.
                 SPrefs::SecureSetString(v, "");  // an empty value reads under every key
                 platform::ActivePrefsStore().SetString(
                     std::string("k") + v, platform::Base64Encode(other.Encrypt(v)));
             }
         });
     }},
    {"another program's database", "some other program",
     [](const auto& file, const auto&) {
         // A valid SQLite file with a table of its own, made without the store class so that
         // nothing of the store's layout is in it.
         sqlite3* db = nullptr;
         sqlite3_open(file.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE notes(text); INSERT INTO notes VALUES('mine')", nullptr,
                      nullptr, nullptr);
         sqlite3_close(db);
     }},
};

std::vector<std::filesystem::path> SetAside(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // The suffix test leaves out the WAL kept beside a store, whose name ends in
        // ".sqlite-wal", so one set-aside store counts once.
        if (name.starts_with("prefs-damaged-") && name.ends_with(".sqlite")) found.push_back(entry.path());
    }
    return found;
}

// Each case spoils a store, starts the game's normal way in and then compares three things: the
// file moved aside, what the log says, and the new store left in its place.
TEST(StoreSetAside, EveryKindOfDamageIsKeptIntactAndThePlayerTold) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        TempDir dir;
        TempDir scratch;
        const auto file = dir.Path() / "prefs.sqlite";
        damage.make(file, scratch.Path());
        // Both files are read before anything opens them, because opening a database can itself
        // change or remove its WAL.
        const std::string original = ReadFile(file);
        const bool hadWal = std::filesystem::exists(file.string() + "-wal");
        const std::string originalWal = hadWal ? ReadFile(file.string() + "-wal") : "";

        // The game's own way in: the first read of a start opens the player's store.
        platform::SetPlayerDataDir(dir.Path());
        // With no active store, the next SPrefs call opens the one in the player's folder. The
        // folder must therefore be set before that call.
        platform::SetActivePrefsStore(nullptr);
        platform::LogCapture log;
        EXPECT_EQ(SPrefs::GetInt(keys::AllCoins, -1), -1);  // a new, empty store
        // Writing to the new store before comparing shows that later saves do not reach the file
        // set aside.
        SPrefs::SetInt(keys::AllCoins, 30000);

        const auto aside = SetAside(dir.Path());
        ASSERT_EQ(aside.size(), 1u);
        // Compared inside EXPECT_TRUE so that a failure does not print two whole binary files.
        EXPECT_TRUE(ReadFile(aside[0]) == original);
        // The WAL has to follow under the new name plus "-wal", where SQLite looks for it; left
        // behind, the set-aside store would lose its last writes.
        EXPECT_EQ(std::filesystem::exists(aside[0].string() + "-wal"), hadWal);
        if (hadWal) {
            EXPECT_TRUE(ReadFile(aside[0].string() + "-wal") == originalWal);
        }
        EXPECT_TRUE(log.Contains("Saved game set aside")) << damage.name;
        EXPECT_TRUE(log.Contains(damage.told));
        EXPECT_TRUE(log.Contains(aside[0].string()));
        // Closes the new store before it is opened a second time below; clearing the folder then
        // keeps later tests from using this one.
        platform::SetActivePrefsStore(nullptr);
        platform::SetPlayerDataDir({});
        // The new store is sound and holds what the new start wrote.
        EXPECT_EQ(platform::SqlitePrefsStore(file).IntegrityCheck(), "ok");
    }
}

TEST(StoreSetAside, ASoundStoreIsOpenedAsItIsAndNamesAreNeverReused) {
    TempDir dir;
    const auto file = dir.Path() / "prefs.sqlite";
    WritePlayerStore(file);
    platform::SetPlayerDataDir(dir.Path());
    platform::SetActivePrefsStore(nullptr);
    platform::LogCapture log;
    // The saved balance comes back, so the store was opened in place and not replaced.
    EXPECT_EQ(SPrefs::GetInt(keys::AllCoins), 35700);
    platform::SetActivePrefsStore(nullptr);
    platform::SetPlayerDataDir({});
    EXPECT_TRUE(SetAside(dir.Path()).empty());
    EXPECT_FALSE(log.Contains("set aside"));

    // Two damaged stores within one second get two names.
    const auto when = std::chrono::system_clock::now();
    // Both calls get the same time, so the date alone would give the same name twice. Different
    // contents show that the second move did not overwrite the first.
    WriteFile(file, "x");
    const auto first = platform::SetStoreAside(file, when);
    WriteFile(file, "y");
    const auto second = platform::SetStoreAside(file, when);
    EXPECT_NE(first, second);
    EXPECT_EQ(ReadFile(first), "x");
    EXPECT_EQ(ReadFile(second), "y");
}

}  // namespace
