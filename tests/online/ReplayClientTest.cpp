// The replay client on scripted answers: a download is checked before it is handed over, and
// the replay of a posted time waits on disk until the server has taken or refused it.
#include <gtest/gtest.h>

#include <fstream>

#include "OnlineTest.h"
#include "online/ReplayDownload.h"
#include "online/ReplayOutbox.h"
#include "online/ReplayUploads.h"
#include "online/protocol/ReplayText.h"
#include "platform/services/http/ScriptedHttp.h"
#include "replay/BuildId.h"
#include "replay/ReplayFile.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace online::test {
namespace {

using Reply = platform::ScriptedHttp::Reply;

// A recorded finish on course 1, as if this build had recorded it.
replay::Replay FinishOnCourse1() {
    replay::Replay run = replay::ReadReplayFile(std::filesystem::path(KELKKA_SOURCE_DIR) /
                                                "tests/replay/fixtures/course1-autoplay.krpl");
    // The fixture carries the id of the build that recorded it; without this stamp the download
    // check would refuse the run as another build's.
    run.header.buildId = std::string(replay::BuildId());
    run.poses = {};  // what is uploaded: the controls, without the ghost's pose track
    return run;
}

// Gives the text form in which a replay travels, used both as the scripted server's answer and as
// the expected content of an upload.
std::string TextOf(const replay::Replay& run) {
    return protocol::EncodeReplayText(replay::EncodeReplay(run));
}

class ReplayClientTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        UseServer("https://scores.example");
        StartGame(true);
        // The engine owns this object, so the pointer is valid only as long as the current game
        // and must be fetched again after a restart.
        http_ = game_->engine().GetSystem<platform::ScriptedHttp>();
        // This crew name is expected later in the download address and in the post that waits on
        // disk.
        savedstate::SPrefs::SetString(savedstate::keys::Tiimi, "Susi jengi");
    }
    platform::ScriptedHttp* http_ = nullptr;
};

TEST_F(ReplayClientTest, ADownloadIsHandedOverOnlyAsAReplayOfThisBuildAndCourse) {
    const replay::Replay run = FinishOnCourse1();
    replay::Replay otherBuild = run;
    otherBuild.header.buildId = "0123abc";
    replay::Replay otherCourse = run;
    otherCourse.header.level = 2;
    struct Case {
        Reply reply;
        bool handedOver;
        const char* error;
    };
    // Each refused case fails at a different point: the HTTP status, the replay's decoding, the
    // text encoding, the build id, the course, and the connection itself. The two replays with a
    // changed header decode properly, so only the comparison with this build and course can refuse
    // them.
    for (const Case& c : {Case{Reply::Ok(TextOf(run)), true, ""},
                          Case{{404, "", "HTTP 404"}, false, "the row has no replay"},
                          Case{Reply::Ok("S1JQTA"), false, "the replay does not read"},
                          Case{Reply::Ok("not base64!"), false, "the answer is not a replay"},
                          Case{Reply::Ok(TextOf(otherBuild)), false, "the replay is of build 0123abc"},
                          Case{Reply::Ok(TextOf(otherCourse)), false, "the replay is of another course"},
                          Case{Reply::Failure("no route"), false, "no route"}}) {
        // The reply is copied into the handler, which stays installed after this case has ended.
        http_->SetHandler([reply = c.reply](const std::string&) { return reply; });
        const auto download = ReplayDownload::CrewBest(game_->engine(), 1);
        EXPECT_FALSE(download->isDone()) << "answered inside the call";
        ASSERT_TRUE(StepUntil([&] { return download->isDone(); }));
        EXPECT_EQ(download->replay() != nullptr, c.handedOver) << c.error;
        if (c.handedOver) {
            EXPECT_EQ(download->replay()->outcome, run.outcome);
        }
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test and the message may go on after the expected words.
        EXPECT_EQ(download->error().rfind(c.error, 0), 0u) << download->error();
    }
    EXPECT_EQ(http_->requests().back()->url(),
              "https://scores.example" +
                  protocol::DownloadReplayTarget({1, "levelcrewtf1", "Susi jengi"}, TEST_SECRET));
}

TEST_F(ReplayClientTest, ThePostedRunWaitsOnDiskUntilTheServerTakesIt) {
    auto& uploads = game_->engine().AddSystem(std::make_unique<ReplayUploads>());
    const replay::Replay run = FinishOnCourse1();
    std::vector<long> statuses{0, 503, 200};
    // Both games' handlers capture this counter by reference, so the script continues across the
    // restart: the first game's request gets status 0, and the second game's first request gets
    // 503.
    std::size_t asked = 0;
    http_->SetHandler([&](const std::string&) -> std::optional<Reply> {
        // The index stops at the last entry: requests 1, 2 and 3 get 0, 503 and 200, and any later
        // one gets 200 again.
        const long status = statuses[std::min(asked++, statuses.size() - 1)];
        if (status == 0) return Reply::Failure("no network");
        return Reply{status, "", status == 200 ? "" : "HTTP " + std::to_string(status)};
    });
    // A finished run alone puts nothing in the outbox. It is stored once a post matches both its
    // time and its course, which the two mismatched posts below check.
    uploads.Finished(run);
    uploads.Posted("Matti", run.outcome.time + 1, 1);  // another time: not this run
    uploads.Posted("Matti", run.outcome.time, 2);      // another course
    EXPECT_FALSE(replay_outbox::Oldest());
    uploads.Posted("Matti", run.outcome.time, 1);
    // Read before any frame has run, so the replay must reach the disk within the call to Posted.
    const std::optional<WaitingReplay> waiting = replay_outbox::Oldest();
    ASSERT_TRUE(waiting);
    EXPECT_EQ(waiting->upload.post.levelName, "levelcrewtf1");
    EXPECT_EQ(waiting->upload.post.crew, "Susi jengi");
    // The run as posted: under the name typed for it, which its ghost shows.
    replay::Replay posted = run;
    posted.header.rider = "Matti";
    EXPECT_EQ(waiting->upload.replayText, TextOf(posted));

    // No network, then 503: kept for later. A new game (a restart) sends it again.
    ASSERT_TRUE(StepUntil([&] { return asked == 1 && http_->requests().back()->isDone(); }));
    // Extra frames let the uploader react to the failed answer, so that a dropped file would show
    // in the next check.
    game_->Step(2);
    EXPECT_TRUE(replay_outbox::Oldest());
    // Destroying the game also ends the uploader and the HTTP object, leaving `uploads` and
    // `http_` dangling. The player folder and the save store belong to the fixture and outlive it.
    game_.reset();
    StartGame(true);
    http_ = game_->engine().GetSystem<platform::ScriptedHttp>();
    // Installed before the uploader is added, so that its first request already finds an answer.
    // Status 0 was used up by the first game and needs no branch here.
    http_->SetHandler([&](const std::string&) -> std::optional<Reply> {
        const long status = statuses[std::min(asked++, statuses.size() - 1)];
        return Reply{status, "", status == 200 ? "" : "HTTP " + std::to_string(status)};
    });
    // This uploader is told of no finished run and no post, so what it sends can come only from
    // the file on disk.
    game_->engine().AddSystem(std::make_unique<ReplayUploads>());
    ASSERT_TRUE(StepUntil([&] { return asked == 2; }));
    game_->Step(3);
    EXPECT_TRUE(replay_outbox::Oldest()) << "a 503 dropped the replay";
    // `waiting` was read before the restart and is a copy, so it can still tell what address the
    // second game should ask for.
    EXPECT_EQ(http_->requests().back()->url(),
              "https://scores.example" + protocol::UploadReplayTarget(waiting->upload, TEST_SECRET));
}

TEST_F(ReplayClientTest, AWaitingFileThatDoesNotReadIsSetAside) {
    const protocol::UploadReplay upload{{"Matti", "64.5", "levelcrewtf1", "tundrafox"},
                                        TextOf(FinishOnCourse1())};
    const std::string good = WriteWaitingReplay(upload);
    ASSERT_TRUE(ReadWaitingReplay(good));
    EXPECT_EQ(ReadWaitingReplay(good)->replayText, upload.replayText);
    // The four spoiled texts lack the last byte, lack the first line, give the time as 64.50
    // instead of 64.5, and exceed the size limit. The third shows that an equal number is not
    // enough: the time must be written in its exact form.
    for (const std::string& bad :
         {good.substr(0, good.size() - 1), good.substr(good.find('\n') + 1),
          "Matti\t64.50\tlevelcrewtf1\ttundrafox\n" + good.substr(good.find('\n') + 1),
          good + std::string(protocol::MAX_UPLOAD_REPLAY_BYTES, 'x')}) {
        EXPECT_FALSE(ReadWaitingReplay(bad));
    }
    // Add returns false for the two uploads beyond the capacity, yet these are not turned away:
    // the oldest file is 3.upload afterwards, so the first two made room for them.
    for (int i = 0; i < static_cast<int>(REPLAY_OUTBOX_CAPACITY) + 2; ++i) {
        EXPECT_EQ(replay_outbox::Add(upload), i < static_cast<int>(REPLAY_OUTBOX_CAPACITY));
    }
    std::filesystem::path first = replay_outbox::Oldest()->file;
    EXPECT_EQ(first.filename(), "3.upload");
    { std::ofstream(first, std::ios::binary) << "damaged"; }
    // Oldest does more than look: on meeting the damaged file it takes it out of its place and
    // goes on to the next one, so one bad file cannot block those behind it.
    EXPECT_EQ(replay_outbox::Oldest()->file.filename(), "4.upload");
    EXPECT_FALSE(std::filesystem::exists(first));
}

}  // namespace
}  // namespace online::test
