// kelkka-prefs run as a program against stores the game wrote, and its refusals.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "StoreFixture.h"
#include "savedstate/Cryptor.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace {

using savedstate::Cryptor;
using savedstate::SPrefs;
namespace keys = savedstate::keys;

// Runs the kelkka-prefs executable through the shell and compares its exit code and output with
// what SPrefs wrote to, or later reads from, the same store. The fixture holds the game's store
// open, and the tool refuses a held store, so tests call Close before Run and Open before reading
// back through SPrefs. Run captures both output streams in files and returns their text with the
// exit code. In the codes expected here, 0 is success, 1 an absent or unreadable entry or a check
// that found damage, and 2 arguments, settings or a store the tool cannot work with.
struct Result {
    int code;
    std::string out;
    std::string err;
};

class PrefsToolTest : public savedstate::test::StoreFixture {
protected:
    // Runs kelkka-prefs on dataDir (this test's folder by default). Close the game's store
    // first: the tool cannot open a store that a running game holds.
    // environment is put before the command, as in "NAME=value".
    Result Run(const std::string& args, std::filesystem::path dataDir = {},
               const std::string& environment = {}) {
        // A default argument cannot name the member dir_, so an empty path stands for it.
        if (dataDir.empty()) dataDir = dir_.Path();
        // The captures go to the test's own folder even when dataDir is another one. Each Run
        // overwrites them, but a Result holds its own copy of the text.
        const auto out = dir_.Path() / "out.txt";
        const auto err = dir_.Path() / "err.txt";
        // The shell splits args, so a test quotes an operand that contains a space: 'crew name'
        // arrives as one. An assignment in front of the command applies to that one run only.
        const std::string command = environment + " " + std::string(KELKKA_PREFS_TOOL) +
                                    " --data-dir '" + dataDir.string() + "' " + args + " >'" +
                                    out.string() + "' 2>'" + err.string() + "'";
        const int status = std::system(command.c_str());
        // The exit code is defined only for a normal exit. Otherwise -1 is returned, which matches
        // none of the expected codes.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
    }

    // A file that cannot be opened reads as an empty string.
    static std::string Slurp(const std::filesystem::path& file) {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

bool Contains(const std::string& text, const std::string& fragment) {
    return text.find(fragment) != std::string::npos;
}

TEST_F(PrefsToolTest, ReadsWhatTheGameWrote) {
    SPrefs::SetInt(keys::AllCoins, 31250);
    SPrefs::SetFloat(keys::BestTime(1, 3), 83.27f);
    SPrefs::SetString(keys::BestNimi(1, 3), "Aino \"A\"");
    SPrefs::SetInt(keys::Car(2), 3);
    SPrefs::SetBool("Flag", true);
    Close();

    EXPECT_EQ(Run("get AllCoins --type int").out, "31250\n");
    EXPECT_EQ(Run("get BestTime13 --type float").out, "83.27\n");
    EXPECT_EQ(Run("--type string get BestNimi13").out, "Aino \"A\"\n");
    EXPECT_EQ(Run("get Flag --type bool").out, "true\n");

    const Result dump = Run("dump");
    EXPECT_EQ(dump.code, 0);
    // Stored keys are hashes, from which no name can be read back. Flag, a name given here as a
    // literal and not through keys, is not in the dump, although check below counts it: four lines
    // against five entries. The lines are grouped by type, not in the order of writing, and a
    // string is quoted and escaped where get prints it bare.
    EXPECT_EQ(dump.out,
              "AllCoins\tint\t31250\n"
              "Car2\tint\t3\n"
              "BestTime13\tfloat\t83.27\n"
              "BestNimi13\tstring\t\"Aino \\\"A\\\"\"\n");

    const Result check = Run("check");
    EXPECT_EQ(check.code, 0) << check.err;
    EXPECT_EQ(check.out, "ok: 5 entries, all readable\n");
}

TEST_F(PrefsToolTest, WritesWhatTheGameReads) {
    Close();
    ASSERT_EQ(Run("set SelectedCar 2 --type int").code, 0);
    ASSERT_EQ(Run("set EngineVolume 0.74 --type float").code, 0);
    ASSERT_EQ(Run("set Tiimi 'crew name' --type string").code, 0);
    ASSERT_EQ(Run("set Flag false --type bool").code, 0);
    // Written first, so that the missing key at the end is the work of delete.
    ASSERT_EQ(Run("set SelectedLevel 5 --type int").code, 0);
    ASSERT_EQ(Run("delete SelectedLevel").code, 0);
    Open();
    EXPECT_EQ(SPrefs::GetInt(keys::SelectedCar), 2);
    EXPECT_EQ(SPrefs::GetFloat(keys::EngineVolume), 0.74f);
    EXPECT_EQ(SPrefs::GetString(keys::Tiimi), "crew name");
    // With true as the default, false can only come from the entry the tool wrote.
    EXPECT_FALSE(SPrefs::GetBool("Flag", true));
    EXPECT_FALSE(SPrefs::HasKey(keys::SelectedLevel));
}

TEST_F(PrefsToolTest, AbsentAndUnreadableEntriesAreReported) {
    SPrefs::SetInt(keys::AllCoins, 5);
    // Two kinds of damage: "junk!" is no cipher text at all, while "many" decrypts properly but is
    // not an int.
    Raw().SetString(Cryptor::Hash(SPrefs::STRING_SALT() + "Tiimi"), "junk!");
    Raw().SetString(Cryptor::Hash(SPrefs::INT_SALT() + "Car1"), Cryptor::Encrypt("many"));
    Close();

    // The type's salt is part of the stored key, so an int entry is not found as a float.
    const Result absent = Run("get AllCoins --type float");
    EXPECT_EQ(absent.code, 1);
    EXPECT_TRUE(Contains(absent.err, "AllCoins has no float entry")) << absent.err;
    const Result junk = Run("get Tiimi --type string");
    EXPECT_EQ(junk.code, 1);
    EXPECT_TRUE(Contains(junk.err, "Tiimi has an unreadable entry")) << junk.err;

    const Result dump = Run("dump");
    // An unreadable entry is shown in its line and does not make dump fail; check is the command
    // whose exit code reports it.
    EXPECT_EQ(dump.code, 0);
    EXPECT_TRUE(Contains(dump.out, "Car1\tint\t<unreadable: not an int: many>\n")) << dump.out;
    EXPECT_TRUE(Contains(dump.out, "Tiimi\tstring\t<unreadable: ")) << dump.out;

    // check looks at every entry's cipher text; "many" decrypts, "junk!" does not.
    const Result check = Run("check");
    EXPECT_EQ(check.code, 1);
    EXPECT_TRUE(Contains(check.out, "1 of 3 entries are unreadable")) << check.out;
}

TEST_F(PrefsToolTest, CheckFindsADamagedFile) {
    // Enough entries to take the file past its first 4096 bytes.
    for (int n = 0; n < 40; ++n) SPrefs::SetInt(keys::Car(n), 3);
    Close();
    {
        // Everything past the database header's page, the tables' pages, is overwritten; the
        // file still opens as a database, but nothing in it holds together.
        const auto size = std::filesystem::file_size(File());
        // Fatal, because the length below is unsigned: a file of 4096 bytes would be left
        // undamaged, and a smaller one would wrap round to a huge length.
        ASSERT_GT(size, 4096u);
        // Opened for reading as well as writing, since writing alone would empty the file and lose
        // the header that must survive.
        std::fstream file(File(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(4096);
        file << std::string(size - 4096, '\xff');
    }
    // Found when opening (the tool refuses the store) or by the integrity check; either way
    // the check fails and says so.
    const Result check = Run("check");
    EXPECT_NE(check.code, 0);
    EXPECT_TRUE(Contains(check.out + check.err, "save store " + File().string() + " is damaged"))
        << check.out << check.err;
}

TEST_F(PrefsToolTest, UsesTheGamesSettingsWithTheirEnvironmentOverrides) {
    SPrefs::SetInt(keys::AllCoins, 5);
    Close();
    ASSERT_EQ(Run("get AllCoins --type int").out, "5\n");

    // Another salt gives another hash, so the lookup misses and the entry counts as absent.
    const Result otherSalt =
        Run("get AllCoins --type int", {}, "KELKKA_SAVEDSTATE_INT_SALT=Other123");
    EXPECT_EQ(otherSalt.code, 1);
    EXPECT_TRUE(Contains(otherSalt.err, "AllCoins has no int entry")) << otherSalt.err;

    // The cipher key has no part in the hash, so the entry is found and fails only when decrypted:
    // unreadable, not absent.
    const Result otherKey = Run("get AllCoins --type int", {},
                                "KELKKA_SAVEDSTATE_CIPHER_KEY=00000000000000000000000000000000");
    EXPECT_EQ(otherKey.code, 1);
    EXPECT_TRUE(Contains(otherKey.err, "AllCoins has an unreadable entry")) << otherKey.err;

    const Result badKey =
        Run("get AllCoins --type int", {}, "KELKKA_SAVEDSTATE_CIPHER_KEY=tooshort");
    EXPECT_EQ(badKey.code, 2);
    EXPECT_TRUE(Contains(badKey.err, "savedstate.cipher_key")) << badKey.err;
    // The message names the setting but must not repeat its value, which is a key.
    EXPECT_FALSE(Contains(badKey.err, "tooshort")) << badKey.err;
}

TEST_F(PrefsToolTest, RefusesBadArguments) {
    // A held store also gives code 2, so it is closed to leave the arguments as the only reason to
    // refuse.
    Close();
    // Each row pairs the arguments with the start of the expected message. 2147483648 is one more
    // than the largest 32-bit int and must be refused, not wrapped to a negative number.
    const std::pair<const char*, const char*> cases[] = {
        {"", "no command given"},
        {"frobnicate", "unknown command frobnicate"},
        {"get AllCoins", "get needs --type"},
        {"get AllCoins --type double", "unknown type \"double\""},
        {"set AllCoins lots --type int", "\"lots\" is not an int"},
        {"set AllCoins 2147483648 --type int", "\"2147483648\" is not an int"},
        {"set Flag maybe --type bool", "\"maybe\" is not a bool"},
        {"delete", "delete takes 1 operand"},
        {"dump --type int", "dump takes no --type"},
        {"dump --verbose", "unknown option --verbose"},
        {"dump --type", "--type needs a value"},
    };
    for (const auto& [args, message] : cases) {
        const Result r = Run(args);
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_TRUE(Contains(r.err, std::string("kelkka-prefs: ") + message))
            << args << ": " << r.err;
        EXPECT_TRUE(Contains(r.err, "usage: kelkka-prefs")) << args;
    }
}

TEST_F(PrefsToolTest, RefusesStoresItCannotUse) {
    SPrefs::SetInt(keys::AllCoins, 5);
    const Result held = Run("get AllCoins --type int");  // the game still has the store open
    EXPECT_EQ(held.code, 2);
    EXPECT_TRUE(Contains(held.err, File().string() + " is in use by another running game"))
        << held.err;
    Close();

    const auto empty = dir_.Path() / "empty";
    std::filesystem::create_directory(empty);
    const Result none = Run("dump", empty);
    EXPECT_EQ(none.code, 2);
    EXPECT_TRUE(
        Contains(none.err, "there is no save store at " + (empty / "prefs.sqlite").string()))
        << none.err;
    // Opening a missing file with SQLite's defaults would create it; looking for a store must not
    // leave an empty one behind.
    EXPECT_FALSE(std::filesystem::exists(empty / "prefs.sqlite"));

    std::ofstream(empty / "prefs.sqlite") << std::string(2048, 'x');
    // A file that is no store at all is check's verdict, as a damaged one is.
    const Result damaged = Run("check", empty);
    EXPECT_EQ(damaged.code, 1);
    EXPECT_TRUE(Contains(damaged.out, (empty / "prefs.sqlite").string() + " is not a database"))
        << damaged.out;
    // The same file gives code 1 on standard output for check, whose answer it is, and code 2 on
    // standard error for get, which cannot do its work.
    const Result unusable = Run("get AllCoins --type int", empty);
    EXPECT_EQ(unusable.code, 2);
    EXPECT_TRUE(Contains(unusable.err, (empty / "prefs.sqlite").string() + " is not a database"))
        << unusable.err;
}

}  // namespace

namespace {

// A store left as a killed game leaves it (its WAL not yet checkpointed), on media mounted
// read-only: check and get read it and change nothing. Needs a mount namespace (root).
TEST_F(PrefsToolTest, ReadsAStoreOnReadOnlyMedia) {
    if (std::system("unshare -m true 2>/dev/null") != 0) GTEST_SKIP() << "no mount namespace here";
    SPrefs::SetInt(keys::AllCoins, 4321);
    SPrefs::SetString(keys::Tiimi, "yetis");
    const auto media = dir_.Path() / "media";
    std::filesystem::create_directory(media);
    // Copied while the game holds it open: the newest values are still in the WAL.
    std::filesystem::copy_file(File(), media / "prefs.sqlite");
    ASSERT_TRUE(std::filesystem::exists(File().string() + "-wal"));
    // SQLite finds the log by adding -wal to the database's name, so the copy needs the matching
    // name. Without it the newest values would be missing.
    std::filesystem::copy_file(File().string() + "-wal", media / "prefs.sqlite-wal");
    Close();
    const std::string before = Slurp(media / "prefs.sqlite") + Slurp(media / "prefs.sqlite-wal");

    const std::string m = "'" + media.string() + "'";
    // Private propagation keeps these mounts out of the rest of the system, and binding the folder
    // to itself gives a mount point that can be made read-only. The touch is expected to fail,
    // hence the semicolon after it; if the probe file does appear, the command stops before the
    // tool runs. The mounts end with the namespace.
    const std::string readOnly =
        "unshare -m sh -c \"mount --make-rprivate / && mount --bind " + m + " " + m +
        " && mount -o remount,bind,ro " + m + " " + m + " && touch " + m +
        "/probe 2>/dev/null; test ! -e " + m + "/probe && ";
    const auto out = dir_.Path() / "out.txt";
    const auto run = [&](const std::string& args) {
        // The closing quote comes before the redirection, so the outer shell writes out.txt,
        // outside the read-only folder. Both streams land in it, so the exact match for get below
        // also rules out any warning.
        const std::string command = readOnly + KELKKA_PREFS_TOOL + " --data-dir " + m + " " +
                                    args + "\" >'" + out.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return std::pair{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out)};
    };
    const auto [checkCode, checkOut] = run("check");
    EXPECT_EQ(checkCode, 0) << checkOut;
    EXPECT_TRUE(Contains(checkOut, "all readable")) << checkOut;
    const auto [getCode, getOut] = run("get AllCoins --type int");
    EXPECT_EQ(getCode, 0) << getOut;
    EXPECT_EQ(getOut, "4321\n");
    EXPECT_TRUE(Slurp(media / "prefs.sqlite") + Slurp(media / "prefs.sqlite-wal") == before);
}

}  // namespace
