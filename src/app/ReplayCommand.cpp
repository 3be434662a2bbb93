/*
 * Runs recorded races again from the command line and saves recordings to files. RunReplayCommand
 * reads a file, refuses one with a different build id, re-runs it in a scratch folder and prints
 * the summary before it settles the exit code; a matching re-run can then be written out with
 * fresh poses. WriteLastRun takes its recording from the game's own recorder instead. Both turn a
 * replay error during writing into a logged message and a 1.
 */
#include "app/ReplayCommand.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/Game.h"
#include "app/RaceRecorder.h"
#include "app/RaceReplay.h"
#include "app/ScratchDataDir.h"
#include "platform/core/Log.h"
#include "replay/BuildId.h"
#include "replay/ReplayFile.h"

namespace kelkka {

int RunReplayCommand(const std::string& file, bool headless, const platform::WindowOptions& window,
                     const std::string& recordFile) {
    replay::Replay recorded;
    try {
        recorded = replay::ReadReplayFile(file);
    } catch (const replay::ReplayError& e) {
        platform::LogError("kelkka: " + file + ": " + e.what());
        return 1;
    }
    if (recorded.header.buildId != replay::BuildId()) {
        platform::LogError("kelkka: " + file + ": recorded by build " + recorded.header.buildId +
                           ", this is build " + std::string(replay::BuildId()) +
                           "; a replay re-runs exactly only on the build that recorded it");
        return 1;
    }
    // Declared before the game, so it is destroyed after it: the folder goes only once the game is
    // gone.
    ScratchDataDir scratch("replay");
    GameOptions options;
    options.dataDir = scratch.path();
    options.headless = headless;
    options.scriptedHttp = true;  // a re-run asks the network nothing
    options.window = window;
    Game game(options);
    ReplayRun run;
    if (headless) {
        run = RunReplay(game, recorded);
    } else {
        // In real time: ahead of the clock, wait; behind it, run the next frame undrawn (at
        // most three in a row); more than a quarter second behind, let the rest go.
        using Clock = std::chrono::steady_clock;
        const double frame = recorded.header.frameSeconds;
        Clock::time_point start = Clock::now();
        std::uint64_t frames = 0;
        int undrawn = 0;
        run = RunReplay(game, recorded, [&] {
            ++frames;
            double ahead = frames * frame - std::chrono::duration<double>(Clock::now() - start).count();
            if (ahead > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(ahead));
            // With 0.02 s frames, 100 frames make 2.0 s of race; if 2.4 s have passed, ahead is
            // -0.4 and start moves 0.15 s later, which leaves the run 0.25 s behind.
            if (ahead < -0.25) start += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(-0.25 - ahead));
            const bool draw = ahead > -frame || undrawn >= 3;
            undrawn = draw ? 0 : undrawn + 1;
            if (game.renderer()) game.renderer()->SetDrawing(draw);
        });
        // The last frame may have been an undrawn one, and the window goes on from here.
        if (game.renderer()) game.renderer()->SetDrawing(true);
        game.RunWindowed();  // the end menu stays up until the window closes
    }
    std::printf("%s\n", run.ToJson().dump().c_str());
    if (!run.matches) return 1;
    if (!recordFile.empty()) {
        // Just the poses are replaced; the rest of the recording is written back as it was read.
        recorded.poses = run.poses;
        try {
            replay::WriteReplayFile(recordFile, recorded);
        } catch (const replay::ReplayError& e) {
            platform::LogError(std::string("kelkka: ") + e.what());
            return 1;
        }
    }
    return 0;
}

int WriteLastRun(Game& game, const std::string& file) {
    const RaceRecorder* recorder = game.recorder();
    if (!recorder || !recorder->lastRun()) {
        platform::LogError("kelkka: no race reached its ending; nothing recorded in " + file);
        return 1;
    }
    try {
        replay::WriteReplayFile(file, *recorder->lastRun());
    } catch (const replay::ReplayError& e) {
        platform::LogError(std::string("kelkka: ") + e.what());
        return 1;
    }
    return 0;
}

}  // namespace kelkka
