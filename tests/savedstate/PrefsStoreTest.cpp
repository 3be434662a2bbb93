// The platform preference stores: the contract both keep, and what the SQLite file does
// with damaged, foreign and locked files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "platform/core/Paths.h"
#include "platform/services/prefs/MemoryPrefsStore.h"
#include "platform/services/prefs/SqlitePrefsStore.h"
#include "support/TempDir.h"

namespace {

using platform::MemoryPrefsStore;
using platform::PrefsStore;
using platform::PrefsStoreError;
using platform::SqlitePrefsStore;
using testsupport::TempDir;

// Puts the memory and SQLite stores through one set of typed tests, then tests the SQLite store's
// handling of its file alone. The typed tests reach either store only through the PrefsStore that
// Make returns, so the same expectations bind both. The SQLite tests share one path in a temporary
// folder and write, damage or hold that file before opening a SqlitePrefsStore on it. Where
// opening must fail, ErrorOpening turns the exception into text to search, and ReadFile's bytes
// from before and after show that the refused file was left alone. An open store holds its file,
// so it must be closed before the path is opened again.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A store that opens after all is recorded as a failure but does not stop the test: the empty text
// returned then fails the caller's searches too. Exceptions of other types are not caught here.
std::string ErrorOpening(const std::filesystem::path& file) {
    try {
        SqlitePrefsStore store(file);
    } catch (const PrefsStoreError& e) {
        return e.what();
    }
    ADD_FAILURE() << "opened " << file;
    return {};
}

template <typename Store>
class StoreContract : public ::testing::Test {
protected:
    // The two constructors differ, and if constexpr keeps the branch for the other type from being
    // instantiated. The store must be gone before dir_, which holds its file; a local in the test
    // body is.
    std::unique_ptr<PrefsStore> Make() {
        if constexpr (std::is_same_v<Store, SqlitePrefsStore>) {
            return std::make_unique<SqlitePrefsStore>(dir_.Path() / "prefs.sqlite");
        } else {
            return std::make_unique<Store>();
        }
    }
    TempDir dir_;
};

using Stores = ::testing::Types<MemoryPrefsStore, SqlitePrefsStore>;
TYPED_TEST_SUITE(StoreContract, Stores);

TYPED_TEST(StoreContract, KeepsStringsUnderKeys) {
    auto store = this->Make();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetString("a"), "");
    // Find tells absent from empty, which GetString cannot: both read as "" there.
    EXPECT_EQ(store->Find("a"), std::nullopt);

    store->SetString("a", "one");
    store->SetString("b", "");
    store->SetString("a", "two");
    EXPECT_EQ(store->GetString("a"), "two");
    EXPECT_TRUE(store->HasKey("b"));  // stored empty is not absent
    EXPECT_EQ(store->Find("b"), "");

    store->DeleteKey("a");
    // Deleting an absent key must neither throw nor disturb the other entries.
    store->DeleteKey("never there");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_TRUE(store->HasKey("b"));
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
}

// Writes that belong together land together: a transaction that ends without Commit (an
// early return, an exception) undoes them, an inner one joins the outer.
TYPED_TEST(StoreContract, TransactionsCommitTogetherOrNotAtAll) {
    auto store = this->Make();
    store->SetString("kept", "before");
    {
        platform::PrefsTransaction t(*store);
        store->SetString("kept", "changed");
        store->SetString("new", "x");
        EXPECT_EQ(store->GetString("kept"), "changed");  // seen inside before the commit
    }
    // Undoing restores the value from before the transaction; it does not just remove the key.
    EXPECT_EQ(store->GetString("kept"), "before");
    EXPECT_FALSE(store->HasKey("new"));
    {
        platform::PrefsTransaction outer(*store);
        store->SetString("a", "1");
        {
            platform::PrefsTransaction inner(*store);
            store->SetString("b", "2");
            inner.Commit();
        }
        {
            // An inner transaction that ends without Commit takes back its own writes only: a and
            // b outlive it, and the outer one can still commit.
            platform::PrefsTransaction undone(*store);
            store->SetString("c", "3");
        }
        outer.Commit();
    }
    EXPECT_EQ(store->GetString("a"), "1");
    EXPECT_EQ(store->GetString("b"), "2");
    EXPECT_FALSE(store->HasKey("c"));
    {
        platform::PrefsTransaction outer(*store);
        store->SetString("d", "4");
        platform::PrefsTransaction inner(*store);
        store->SetString("e", "5");
        inner.Commit();
    }  // the outer one never committed: the inner one's write goes with it
    EXPECT_FALSE(store->HasKey("d"));
    EXPECT_FALSE(store->HasKey("e"));
}

class SqliteStoreTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return dir_.Path() / "prefs.sqlite"; }
    TempDir dir_;
};

TEST_F(SqliteStoreTest, CommittedWritesSurviveReopeningAndSaveCheckpoints) {
    {
        SqlitePrefsStore store(File());
        store.SetString("coins", "Zm9v");
        store.SetString("gone", "x");
        store.DeleteKey("gone");
        // Committed writes sit in SQLite's write-ahead log until a checkpoint moves them into the
        // main file.
        EXPECT_GT(std::filesystem::file_size(File().string() + "-wal"), 0u);
        store.Save();
        // Save has to cut the log to 0 bytes while the store is still open; a checkpoint that
        // copies the pages but keeps the log's length would fail here.
        EXPECT_EQ(std::filesystem::file_size(File().string() + "-wal"), 0u);
        store.SetString("after save", "y");
    }
    SqlitePrefsStore store(File());
    EXPECT_EQ(store.GetString("coins"), "Zm9v");
    EXPECT_EQ(store.GetString("after save"), "y");
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.IntegrityCheck(), "ok");
    EXPECT_EQ(store.Entries().size(), 2u);
}

TEST_F(SqliteStoreTest, RefusesAFileThatIsNoDatabaseAndLeavesItAlone) {
    std::string junk;
    // The bytes run 0, 138, 25 and so on, the same in every run, and do not start with SQLite's
    // file header.
    for (int i = 0; i < 4096; ++i) junk += static_cast<char>(i * 7919 % 251);
    std::ofstream(File(), std::ios::binary) << junk;

    const std::string error = ErrorOpening(File());
    EXPECT_NE(error.find(File().string()), std::string::npos) << error;
    EXPECT_NE(error.find("not a database"), std::string::npos) << error;
    EXPECT_TRUE(ReadFile(File()) == junk);  // not EXPECT_EQ: no 4 KiB dump on failure
}

TEST_F(SqliteStoreTest, RefusesAnotherProgramsDatabase) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes(text); INSERT INTO notes VALUES('mine')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closed before the bytes are read, so the snapshot is the finished file. It is a valid SQLite
    // database, so the refusal has to come from looking at what is in it.
    sqlite3_close(db);
    const std::string before = ReadFile(File());

    const std::string error = ErrorOpening(File());
    EXPECT_NE(error.find(File().string()), std::string::npos) << error;
    EXPECT_NE(error.find("some other program"), std::string::npos) << error;
    EXPECT_TRUE(ReadFile(File()) == before);
}

TEST_F(SqliteStoreTest, ASecondGameOnTheSameStoreIsRefusedUntilTheFirstEnds) {
    { SqlitePrefsStore(File()).SetString("k", "v"); }
    // The child writes its byte only after its store is open, so the parent's read waits until the
    // file is really held.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // The store above is closed before the fork, because an SQLite connection must not be carried
    // into a child process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SqlitePrefsStore store(File());
        const char byte = 1;
        (void)!::write(ready[1], &byte, 1);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);

    const std::string error = ErrorOpening(File());
    EXPECT_NE(error.find(File().string()), std::string::npos) << error;
    EXPECT_NE(error.find("in use by another running game"), std::string::npos) << error;

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // SIGKILL ran no destructor in the child, and waitpid has seen it end, so its locks went with
    // the process. The file must open as it was left.
    SqlitePrefsStore store(File());
    EXPECT_EQ(store.GetString("k"), "v");
}

TEST_F(SqliteStoreTest, TheActiveStoreOpensInThePlayersDataFolder) {
    platform::SetPlayerDataDir(dir_.Path());
    // Dropping the active store makes the next ActivePrefsStore call open one in the folder just
    // set.
    platform::SetActivePrefsStore(nullptr);
    platform::ActivePrefsStore().SetString("k", "v");
    // Closes the file, which the last line opens again through a store of its own.
    platform::SetActivePrefsStore(nullptr);
    platform::SetPlayerDataDir({});
    EXPECT_EQ(SqlitePrefsStore(File()).GetString("k"), "v");
}

}  // namespace
