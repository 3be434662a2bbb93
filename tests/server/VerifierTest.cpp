// The verifier's pieces without a server: the sandbox a worker runs in, the strict reading
// of a worker's summary, and verdicts on real replays re-run by the game itself.
#include <gtest/gtest.h>
#include <unistd.h>


#include "RecordedRun.h"
#include "online/protocol/ReplayText.h"
#include "replay/ReplayFile.h"
#include "server/SandboxedRun.h"
#include "server/Verifier.h"

namespace scores::testing {
namespace {

using online::protocol::ReplayState;
using End = SandboxOutcome::End;

class VerifierTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("kelkka-verifier-test-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        limits_.wallSeconds = 2;
        limits_.cpuSeconds = 5;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    SandboxOutcome Shell(const std::string& script) {
        return RunSandboxed({"/bin/sh", "-c", script}, dir_, limits_);
    }
    Verdict Verify(const std::filesystem::path& game, const replay::Replay& run) {
        const std::vector<std::uint8_t> bytes = replay::EncodeReplay(run);
        return VerifyReplay({{GameBuildId(), game}}, run.header.buildId, bytes, run.outcome.time,
                            dir_, limits_);
    }

    std::filesystem::path dir_;
    SandboxLimits limits_;
};

TEST_F(VerifierTest, TheSandboxHasNoNetworkAFolderOfItsOwnAndACleanEnvironment) {
    setenv("SECRET", "the server's", 1);
    // The network devices the process sees: only its own namespace's loopback.
    const SandboxOutcome run = Shell(
        "tail -n +3 /proc/net/dev | cut -d: -f1 | tr -d ' '; pwd; echo \"$HOME $TMPDIR $SECRET\"");
    ASSERT_EQ(run.end, End::Exited) << run.error;
    EXPECT_EQ(run.output, "lo\n" + dir_.string() + "\n" + dir_.string() + " " + dir_.string() + " \n");
}

TEST_F(VerifierTest, TheSandboxKillsAtItsLimitsAndKeepsBoundedOutput) {
    EXPECT_EQ(Shell("sleep 60 & while :; do :; done").end, End::TimedOut);
    // The rest must not reach the wall clock, even on a busy machine.
    limits_.wallSeconds = 30;
    const SandboxOutcome crash = Shell("kill -SEGV $$");
    EXPECT_EQ(crash.end, End::Signalled);
    EXPECT_EQ(crash.code, SIGSEGV);
    limits_.cpuSeconds = 1;
    EXPECT_EQ(Shell("while :; do :; done").end, End::Signalled) << "the CPU limit did not hold";
    EXPECT_EQ(Shell("yes").end, End::TooMuchOutput);
    // sort holds its one 100 MB line in memory: within 1 GiB, not within 64 MiB.
    const std::string sort = "head -c 100000000 /dev/zero | sort > /dev/null && echo sorted";
    EXPECT_EQ(Shell(sort).output, "sorted\n");
    limits_.memoryBytes = 64ull * 1024 * 1024;
    EXPECT_EQ(Shell(sort).output, "");
    EXPECT_EQ(RunSandboxed({"/no/such/game"}, dir_, limits_).end, End::NotStarted);
}

TEST_F(VerifierTest, OnlyOneSummaryLineWithAMatchingExitStatusCounts) {
    const std::string good =
        R"({"ending":"finish","matches":true,"time":64.5})"
        "\n";
    struct Case {
        End end;
        int code;
        std::string output;
        ReplayState state;
    };
    for (const Case& c : {
             Case{End::Exited, 0, good, ReplayState::Verified},
             Case{End::Exited, 1, R"({"ending":"finish","matches":false,"time":64.5})" "\n",
                  ReplayState::False},
             Case{End::Exited, 0, R"({"ending":"finish","matches":true,"time":64.25})" "\n",
                  ReplayState::False},
             Case{End::Exited, 0, R"({"ending":"crash","matches":true,"time":64.5})" "\n",
                  ReplayState::False},
             // The exit status and the summary disagree; two lines; no line end; not JSON;
             // fields missing or of another type; an exit status of neither kind.
             Case{End::Exited, 1, good, ReplayState::Unverifiable},
             Case{End::Exited, 0, good + good, ReplayState::Unverifiable},
             Case{End::Exited, 0, good.substr(0, good.size() - 1), ReplayState::Unverifiable},
             Case{End::Exited, 0, "matches true\n", ReplayState::Unverifiable},
             Case{End::Exited, 0, R"({"ending":"finish","matches":"true","time":64.5})" "\n",
                  ReplayState::Unverifiable},
             Case{End::Exited, 0, R"({"ending":"finish","time":64.5})" "\n", ReplayState::Unverifiable},
             Case{End::Exited, 2, good, ReplayState::Unverifiable},
             Case{End::Signalled, SIGSEGV, good, ReplayState::Unverifiable},
             Case{End::TimedOut, 0, good, ReplayState::Unverifiable},
             Case{End::TooMuchOutput, 0, good, ReplayState::Unverifiable},
         }) {
        SandboxOutcome run;
        run.end = c.end;
        run.code = c.code;
        run.output = c.output;
        EXPECT_EQ(JudgeWorker(run, 64.5f).state, c.state) << c.output << " exit " << c.code;
    }
}

TEST_F(VerifierTest, TheGameReRunsAReplayToItsVerdict) {
    // The verdict is what counts here; a busy test machine may take seconds to start a game.
    limits_.wallSeconds = 60;
    limits_.cpuSeconds = 30;
    const replay::Replay& run = RecordedFinish();
    EXPECT_EQ(Verify(GameBinary(), run).state, ReplayState::Verified);
    // The posted time and the recording say 2 s less than the ride took.
    replay::Replay tampered = run;
    tampered.outcome.time -= 2;
    EXPECT_EQ(Verify(GameBinary(), tampered).state, ReplayState::False);
    // A control changed in the middle: the ride no longer reaches the recorded end.
    replay::Replay edited = run;
    edited.steps[edited.steps.size() / 2].controls.brakeHeld ^= true;
    EXPECT_EQ(Verify(GameBinary(), edited).state, ReplayState::False);
    replay::Replay otherBuild = run;
    otherBuild.header.buildId = "0000000000ab";
    EXPECT_EQ(Verify(GameBinary(), otherBuild).state, ReplayState::Unverifiable);
}

TEST_F(VerifierTest, AWorkerThatNeverEndsOrCrashesLeavesTheReplayUnverifiable) {
    const replay::Replay& run = RecordedFinish();
    // Ample time for a shell to start on a busy machine, but for the one that never ends.
    struct Case {
        const char* body;
        double wallSeconds;
        const char* reason;
    };
    for (const Case& c : {Case{"while :; do :; done", 2, "killed at the time limit"},
                          Case{"kill -SEGV $$", 30, "the worker died of signal 11"},
                          Case{"exit 0", 30, "the worker's output is not a summary"},
                          Case{"echo '{\"ending\":\"finish\",\"matches\":true}'", 30,
                               "the worker's output is not a summary"}}) {
        limits_.wallSeconds = c.wallSeconds;
        const Verdict verdict = Verify(StandInGame(dir_, "game", c.body), run);
        EXPECT_EQ(verdict.state, ReplayState::Unverifiable) << c.body;
        EXPECT_EQ(verdict.reason, c.reason) << c.body;
    }
    std::vector<std::string> errors;
    const GameBuilds builds =
        FindGameBuilds({GameBinary(), StandInGame(dir_, "mute", "exit 0"), "/bin/false"}, dir_, errors);
    EXPECT_EQ(builds.size(), 1u);
    EXPECT_EQ(builds.count(GameBuildId()), 1u);
    EXPECT_EQ(errors.size(), 1u) << "the stand-in answers the build id; /bin/false does not";
}

}  // namespace
}  // namespace scores::testing
