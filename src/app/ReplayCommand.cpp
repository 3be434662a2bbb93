#include "app/ReplayCommand.h"

#include <cstdio>

#include "app/Game.h"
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
        platform::SdlWindow& w = *game.window();
        run = RunReplay(game, recorded, [&] { w.Pace(game.engine()); });
        // The end menu stays up until the window closes.
        while (!game.engine().quitRequested()) {
            game.engine().Frame(recorded.header.frameSeconds);
            w.Pace(game.engine());
        }
    }
    std::printf("%s\n", run.ToJson().dump().c_str());
    return run.matches ? 0 : 1;
}

}  // namespace kelkka
