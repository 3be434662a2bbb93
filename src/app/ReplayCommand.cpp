#include "app/ReplayCommand.h"

#include <algorithm>
#include <cstdio>

#include "app/Game.h"
#include "app/RaceRecorder.h"
#include "app/RaceReplay.h"
#include "app/ScratchDataDir.h"
#include "platform/core/Log.h"
#include "replay/BuildId.h"
#include "replay/ReplayFile.h"

namespace kelkka {

int RunReplayCommand(const std::string& file, bool headless, const platform::WindowOptions& window) {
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
        // In real time: a frame behind the clock is run undrawn, up to a few in a row.
        platform::SdlWindow& w = *game.window();
        double behind = 0.0;
        int undrawn = 0;
        run = RunReplay(game, recorded, [&] {
            behind = std::max(0.0, behind + w.Pace(game.engine()) - recorded.header.frameSeconds);
            const bool draw = behind < recorded.header.frameSeconds || undrawn >= 3;
            undrawn = draw ? 0 : undrawn + 1;
            if (draw) behind = std::min(behind, 0.25);
            if (game.renderer()) game.renderer()->SetDrawing(draw);
        });
        if (game.renderer()) game.renderer()->SetDrawing(true);
        // The end menu stays up until the window closes.
        while (!game.engine().quitRequested()) {
            game.engine().Frame(recorded.header.frameSeconds);
            w.Pace(game.engine());
        }
    }
    std::printf("%s\n", run.ToJson().dump().c_str());
    return run.matches ? 0 : 1;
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
