// The course's best run in the player's folder: replaced only by a faster finish.
#include <gtest/gtest.h>

#include <fstream>

#include "app/BestRuns.h"
#include "platform/core/Paths.h"
#include "replay/ReplayFile.h"
#include "support/TempDir.h"

namespace kelkka {
namespace {

replay::Replay RunOf(const char* ending, float time) {
    replay::Replay r;
    r.header.level = 1;
    r.header.frameSeconds = 1.0 / 60.0;
    r.outcome.ending = ending;
    r.outcome.time = time;
    return r;
}

TEST(BestRunsTest, OnlyAFasterFinishReplacesTheKeptRun) {
    testsupport::TempDir dir;
    platform::SetPlayerDataDir(dir.Path());
    const struct {
        const char* ending;
        float time;
        bool kept;
        float keptTime;
    } runs[] = {
        {"crash", 20.0f, false, 0.0f},   // nothing kept yet, but no finish
        {"finish", 70.0f, true, 70.0f},  // the first finish
        {"finish", 71.0f, false, 70.0f},
        {"finish", 70.0f, false, 70.0f},  // a tie keeps the older
        {"fuel", 10.0f, false, 70.0f},
        {"finish", 65.5f, true, 65.5f},
    };
    for (const auto& r : runs) {
        EXPECT_EQ(KeepIfBest(RunOf(r.ending, r.time)), r.kept) << r.ending << " " << r.time;
        const auto kept = ReadBestRun(1);
        ASSERT_EQ(kept.has_value(), r.keptTime > 0.0f);
        if (kept) {
            EXPECT_EQ(kept->outcome.time, r.keptTime);
        }
    }
    // A damaged kept file reads as none and gives way to the next finish.
    std::ofstream(BestRunFile(1), std::ios::trunc) << "KRPL broken";
    EXPECT_FALSE(ReadBestRun(1).has_value());
    EXPECT_TRUE(KeepIfBest(RunOf("finish", 80.0f)));
    EXPECT_EQ(ReadBestRun(1)->outcome.time, 80.0f);
}

}  // namespace
}  // namespace kelkka
