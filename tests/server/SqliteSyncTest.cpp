// Durable SQLite commits are confirmed by syncs of the log on several lanes: a sync that
// cannot vouch for the log fails, and once one has failed every later one fails too, on
// every lane, even when the log looks right again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "server/ScoreStore.h"

namespace scores {
namespace {

TEST(SqliteSyncTest, AFailedSyncFailsEveryLaterOne) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("kelkka-sync-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "s.sqlite").string();
    {
        auto store = OpenScoreStore("sqlite:" + file, 1, true);
        ASSERT_GE(store->SyncLanes(), 2u);
        WriteOp post;
        post.name = "Ann";
        post.time = 95.25f;
        post.level = "levelcrewtf0";
        post.crew = "tundrafox";
        post.hash = "0123456789abcdef0123456789abcdef";
        ASSERT_EQ(store->Apply(std::span(&post, 1), 60), std::vector{WriteOutcome::Stored});
        for (std::size_t lane = 0; lane < store->SyncLanes(); ++lane) EXPECT_NO_THROW(store->Sync(lane));

        // A log that is no longer the file the lanes opened cannot be vouched for.
        const std::string log = file + "-wal";
        std::filesystem::rename(log, log + ".away");
        std::filesystem::copy_file(log + ".away", log);
        EXPECT_THROW(store->Sync(0), std::runtime_error);
        std::filesystem::remove(log);
        std::filesystem::rename(log + ".away", log);
        // The log is the one opened again, but what the failed sync covered is unknown.
        for (std::size_t lane = 0; lane < store->SyncLanes(); ++lane) {
            EXPECT_THROW(store->Sync(lane), std::runtime_error) << "lane " << lane;
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace scores
