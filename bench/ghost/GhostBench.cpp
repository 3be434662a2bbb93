// What ghosts cost a race frame: the same recorded race re-run with no ghost, with the
// player's own and with the crew's too, side by side in one run, in rounds that take turns.
// Over a stretch of the race where the ghosts ride in sight, drawn offscreen at 1280x720
// (the frame a player waits for) and headless (the simulation's share alone):
//   - the frame's CPU time (this thread's), the best round of each against no ghost's;
//   - the ghosts' own update (placing every body and the label), timed in the same frames
//     as a share of the frame, which a loaded machine disturbs far less;
//   - the triangles drawn a frame, a count.
//   ghost_bench [ROUNDS]     prints one JSON line
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/BestRuns.h"
#include "app/Game.h"
#include "app/RaceReplay.h"
#include "app/ScratchDataDir.h"
#include "platform/render_sdl/SdlRenderer.h"
#include "race/ghost/GhostRiders.h"
#include "replay/ReplayFile.h"

namespace {

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Frames of the race measured: from ten seconds in, twenty seconds of it.
constexpr std::uint64_t kFrom = 600, kFrames = 1200;

// The crew's best, there as soon as it is asked for.
class ReadyCrew : public kelkka::CrewGhostSource {
public:
    explicit ReadyCrew(replay::Replay run) : run_(std::move(run)) {}
    void Fetch(platform::Engine&, int, Done done) override { pending_ = std::move(done); }
    void Poll(platform::Engine&) override {
        if (pending_) std::exchange(pending_, nullptr)(kelkka::CrewGhostAnswer{run_, "Crew"});
    }

private:
    replay::Replay run_;
    Done pending_;
};

struct Stretch {
    double frameSeconds = 0.0;    // CPU, a frame
    double updateSeconds = 0.0;   // of which the ghosts' update
    double triangles = 0.0;       // a frame
};

// The measured stretch, with `ghosts` riding (0, 1 or 2).
Stretch Measure(const replay::Replay& race, int ghosts, bool drawn) {
    kelkka::ScratchDataDir dir("ghost-bench");
    kelkka::GameOptions options;
    options.dataDir = dir.path();
    options.scriptedHttp = true;
    options.ghosts = ghosts > 0;
    options.offscreen = drawn;
    options.window.width = 1280;
    options.window.height = 720;
    kelkka::Game game(options);
    if (ghosts > 0) kelkka::KeepIfBest(race);
    if (ghosts > 1) {
        replay::Replay crew = race;
        crew.header.rider = "Crew";  // not the player's own, so it rides too
        game.ghosts()->SetCrewSource(std::make_unique<ReadyCrew>(crew));
    }
    if (game.renderer()) game.renderer()->SetDrawing(false);
    std::uint64_t frame = 0;
    double from = 0.0, update = 0.0, triangles = 0.0;
    Stretch s;
    kelkka::RunReplay(game, race, [&] {
        ++frame;
        if (frame > kFrom && frame <= kFrom + kFrames) {
            if (game.renderer()) triangles += game.renderer()->stats().triangles;
            if (ghosts > 0) {
                // Placing the ghosts again at the same clock does what this frame's did.
                const double before = ThreadSeconds();
                game.ghosts()->Render(game.engine());
                update += ThreadSeconds() - before;
            }
        }
        if (frame == kFrom) {
            if (game.renderer()) game.renderer()->SetDrawing(true);
            from = ThreadSeconds();
        } else if (frame == kFrom + kFrames) {
            s.frameSeconds = (ThreadSeconds() - from - update) / kFrames;
            if (game.renderer()) game.renderer()->SetDrawing(false);
        }
    });
    if (ghosts > 0 && game.ghosts()->ghosts().size() != static_cast<std::size_t>(ghosts)) {
        std::fprintf(stderr, "ghost_bench: %d ghosts asked for, %zu rode\n", ghosts, game.ghosts()->ghosts().size());
        std::exit(1);
    }
    s.updateSeconds = update / kFrames;
    s.triangles = triangles / kFrames;
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const replay::Replay race =
        replay::ReadReplayFile(std::filesystem::path(KELKKA_FIXTURE_DIR) / "course0-autoplay.krpl");
    nlohmann::json out;
    for (const bool drawn : {true, false}) {
        Stretch best[3];
        for (Stretch& b : best) b.frameSeconds = 1e9;
        for (int r = 0; r < rounds; ++r) {
            for (int ghosts = 0; ghosts < 3; ++ghosts) {
                const Stretch s = Measure(race, ghosts, drawn);
                if (s.frameSeconds < best[ghosts].frameSeconds) best[ghosts] = s;
            }
        }
        const std::string kind = drawn ? "drawn_720p" : "headless";
        out[kind] = {{"frame_ms_no_ghost", best[0].frameSeconds * 1e3},
                     {"frame_ms_one_ghost", best[1].frameSeconds * 1e3},
                     {"frame_ms_two_ghosts", best[2].frameSeconds * 1e3},
                     {"one_ghost_over_none", best[1].frameSeconds / best[0].frameSeconds},
                     {"two_ghosts_over_none", best[2].frameSeconds / best[0].frameSeconds},
                     {"update_share_one_ghost", best[1].updateSeconds / best[1].frameSeconds},
                     {"update_share_two_ghosts", best[2].updateSeconds / best[2].frameSeconds},
                     {"triangles_no_ghost", best[0].triangles},
                     {"triangles_two_ghosts", best[2].triangles}};
    }
    std::printf("%s\n", out.dump().c_str());
    return 0;
}
