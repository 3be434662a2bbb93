// What SPrefs costs over the work it cannot avoid: GetInt and SetInt against a baseline of
// a bare SQLite point read or write on the same kind of file (WAL, synchronous=NORMAL,
// exclusive lock) plus one SHA-1 and one AES-256-ECB operation with reused contexts. Both
// run in one process, in turn, and the ratios are printed at the end.
//   build/bin/prefs_bench
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/prefs/SqlitePrefsStore.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace {

using savedstate::SPrefs;

// The benchmarks walk through this many keys in turn, by i % KEYS, so no single row is hit over
// and over.
constexpr int KEYS = 64;

// Filled once by main. That must happen before a Baseline is made, because its constructor writes
// a row for every key listed here.
std::vector<std::string>& Keys() {
    static std::vector<std::string> keys;
    return keys;
}

// The unavoidable work, written straight against SQLite and OpenSSL.
class Baseline {
public:
    explicit Baseline(const std::filesystem::path& file)
        : md_(EVP_MD_fetch(nullptr, "SHA1", nullptr)),
          mdCtx_(EVP_MD_CTX_new()),
          cipher_(EVP_CIPHER_fetch(nullptr, "AES-256-ECB", nullptr)),
          encrypt_(EVP_CIPHER_CTX_new()),
          decrypt_(EVP_CIPHER_CTX_new()) {
        const unsigned char key[32] = {1, 2, 3};
        // The key is expanded once here. Read and Write later pass a null cipher and key, which
        // restarts the context and keeps the expanded key, so its setup is not part of the timing.
        EVP_CipherInit_ex2(encrypt_, cipher_, key, nullptr, 1, nullptr);
        EVP_CipherInit_ex2(decrypt_, cipher_, key, nullptr, 0, nullptr);
        sqlite3_open(file.c_str(), &db_);
        // Exclusive locking is set before WAL is first used, which lets SQLite keep the WAL index
        // in its own memory instead of a shared file. CREATE TABLE has no IF NOT EXISTS, so the
        // file must be new; main's fresh directory sees to that.
        sqlite3_exec(db_,
                     "PRAGMA locking_mode = EXCLUSIVE; PRAGMA journal_mode = WAL;"
                     "PRAGMA synchronous = NORMAL;"
                     "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL) "
                     "WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db_, "SELECT value FROM kv WHERE key = ?1", -1, &read_, nullptr);
        sqlite3_prepare_v2(db_,
                           "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, &write_, nullptr);
        // Needs the write statement and the encryption context prepared above. It gives each key a
        // row, so that timed reads find one and timed writes replace one.
        for (const std::string& k : Keys()) Write(k, "250");
    }
    ~Baseline() {
        // Statements go first: sqlite3_close refuses to close a connection that still has
        // unfinalized ones.
        sqlite3_finalize(read_);
        sqlite3_finalize(write_);
        sqlite3_close(db_);
        EVP_CIPHER_CTX_free(decrypt_);
        EVP_CIPHER_CTX_free(encrypt_);
        EVP_CIPHER_free(cipher_);
        EVP_MD_CTX_free(mdCtx_);
        EVP_MD_free(md_);
    }

    // Returns the length of the decrypted text, 3 for "250", or 0 when the key has no row.
    int Read(const std::string& key) {
        const std::array<char, 40> hex = Sha1Hex(key);
        // SQLITE_STATIC means SQLite keeps the pointer without copying. The array outlives the
        // step, and each call binds again before the next step, so the old pointer is not read
        // later.
        sqlite3_bind_text(read_, 1, hex.data(), 40, SQLITE_STATIC);
        unsigned char plain[32];
        int n = 0;
        if (sqlite3_step(read_) == SQLITE_ROW) {
            // The blob belongs to SQLite and is valid only until the statement is stepped or
            // reset, so the decryption has to finish before the reset below.
            const auto* block = static_cast<const unsigned char*>(sqlite3_column_blob(read_, 0));
            int last = 0;
            EVP_CipherInit_ex2(decrypt_, nullptr, nullptr, nullptr, -1, nullptr);
            EVP_CipherUpdate(decrypt_, plain, &n, block, sqlite3_column_bytes(read_, 0));
            // With padding on, the update holds back the last block and the final call releases it
            // without its padding. For "250" the update yields 0 bytes and this yields 3.
            EVP_CipherFinal_ex(decrypt_, plain + n, &last);
            n += last;
        }
        sqlite3_reset(read_);
        return n;
    }

    // The text may be at most 31 characters: padding always adds 1 to 16 bytes, so 31 become 32,
    // which just fills the block, and 32 would need 48.
    void Write(const std::string& key, const char* text) {
        const std::array<char, 40> hex = Sha1Hex(key);
        unsigned char block[32];
        int n = 0;
        int last = 0;
        EVP_CipherInit_ex2(encrypt_, nullptr, nullptr, nullptr, -1, nullptr);
        EVP_CipherUpdate(encrypt_, block, &n, reinterpret_cast<const unsigned char*>(text),
                         static_cast<int>(std::char_traits<char>::length(text)));
        EVP_CipherFinal_ex(encrypt_, block + n, &last);
        sqlite3_bind_text(write_, 1, hex.data(), 40, SQLITE_STATIC);
        sqlite3_bind_blob(write_, 2, block, n + last, SQLITE_STATIC);
        // No transaction is open, so each step commits on its own and the timing includes one
        // commit per write.
        sqlite3_step(write_);
        sqlite3_reset(write_);
    }

private:
    // Turns the 20 digest bytes into 40 lowercase digits, high half first, so 0xaf becomes "af".
    // There is no terminating zero, which is why the callers bind a length of 40.
    std::array<char, 40> Sha1Hex(const std::string& text) {
        unsigned char digest[20];
        unsigned int length = 0;
        EVP_DigestInit_ex2(mdCtx_, md_, nullptr);
        EVP_DigestUpdate(mdCtx_, text.data(), text.size());
        EVP_DigestFinal_ex(mdCtx_, digest, &length);
        static constexpr char digits[] = "0123456789abcdef";
        std::array<char, 40> hex;
        for (int i = 0; i < 20; ++i) {
            hex[2 * i] = digits[digest[i] >> 4];
            hex[2 * i + 1] = digits[digest[i] & 15];
        }
        return hex;
    }

    EVP_MD* md_;
    EVP_MD_CTX* mdCtx_;
    EVP_CIPHER* cipher_;
    EVP_CIPHER_CTX* encrypt_;
    EVP_CIPHER_CTX* decrypt_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* read_ = nullptr;
    sqlite3_stmt* write_ = nullptr;
};

// Empty until main fills it after the keys, and emptied by main again before the directory goes,
// which a plain static object would not allow.
std::unique_ptr<Baseline>& TheBaseline() {
    static std::unique_ptr<Baseline> baseline;
    return baseline;
}

void GetIntSPrefs(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(SPrefs::GetInt(Keys()[i++ % KEYS]));
    state.SetItemsProcessed(state.iterations());
}

void GetIntBaseline(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(TheBaseline()->Read(Keys()[i++ % KEYS]));
    state.SetItemsProcessed(state.iterations());
}

void SetIntSPrefs(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        // Stores the same number that SetIntBaseline writes as text, over a key that already
        // exists, so both sides measure a replacement and not an insert.
        SPrefs::SetInt(Keys()[i % KEYS], 250);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

void SetIntBaseline(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        TheBaseline()->Write(Keys()[i % KEYS], "250");
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

// Keeps the console output and remembers each benchmark's real times for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Repetitions also produce mean, median and deviation rows. Only real runs are kept,
            // as the others would distort the median taken here.
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                times_[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() {
        std::printf("\nmedian real time per call, SPrefs against the bare baseline:\n");
        for (const char* op : {"GetInt", "SetInt"}) {
            const double prefs = Median(std::string(op) + "/SPrefs");
            const double base = Median(std::string(op) + "/baseline");
            // Median gives 0 for a benchmark that was filtered out or failed, and its ratio is
            // skipped.
            if (prefs <= 0 || base <= 0) continue;
            std::printf("  %s: SPrefs %.3f us, baseline %.3f us, ratio %.2f (goal <= 1.5)\n", op,
                        prefs / 1000, base / 1000, prefs / base);
        }
        const double read = Median("GetInt/SPrefs");
        // Times are in nanoseconds, the library's default unit: 2000 a read would print as 500000
        // reads per second.
        if (read > 0) std::printf("  reads per second through SPrefs: %.0f\n", 1e9 / read);
    }

private:
    double Median(const std::string& name) {
        // Looking up an unknown name adds an empty list, which the next line turns into 0. With
        // five runs the third smallest is taken; an even count takes the upper of the middle two.
        auto& v = times_[name];
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }

    std::map<std::string, std::vector<double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
    // The machine is shared and noisy: by default each pair runs five times, interleaved, and
    // the ratios use the medians. Flags given on the command line come later and win.
    std::vector<char*> args{argv[0]};
    // Writable arrays, because Initialize takes char pointers that are not const.
    char repetitions[] = "--benchmark_repetitions=5";
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.push_back(repetitions);
    args.push_back(interleave);
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    char pattern[] = "/tmp/kelkka-prefs-bench-XXXXXX";
    // mkdtemp replaces the X's in the pattern and creates a new directory, so runs do not share
    // files.
    const std::filesystem::path dir = ::mkdtemp(pattern);
    for (int n = 0; n < KEYS; ++n) Keys().push_back(savedstate::keys::Car(n));
    platform::SetActivePrefsStore(
        std::make_unique<platform::SqlitePrefsStore>(dir / "prefs.sqlite"));
    // Gives SPrefs the same 64 keys and value that the Baseline constructor writes on its side.
    for (const std::string& k : Keys()) SPrefs::SetInt(k, 250);
    TheBaseline() = std::make_unique<Baseline>(dir / "baseline.sqlite");

    // Registered in pairs, so that each SPrefs run has its baseline right beside it.
    benchmark::RegisterBenchmark("GetInt/baseline", GetIntBaseline);
    benchmark::RegisterBenchmark("GetInt/SPrefs", GetIntSPrefs);
    benchmark::RegisterBenchmark("SetInt/baseline", SetIntBaseline);
    benchmark::RegisterBenchmark("SetInt/SPrefs", SetIntSPrefs);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();

    // Both databases are closed before their directory is removed.
    TheBaseline().reset();
    platform::SetActivePrefsStore(nullptr);
    std::filesystem::remove_all(dir);
    return 0;
}
