// kelkka-replay-fixtures [DIR]: rides every run listed in DIR/fixtures.json (by default the
// tests' fixtures), writes NAME.krpl and NAME.json (the expected summary) for each, and
// prints what changed against the files it replaced.
#include <cstdio>
#include <fstream>

#include "app/FixtureRide.h"
#include "replay/ReplayFile.h"

#ifndef KELKKA_FIXTURE_DIR
#define KELKKA_FIXTURE_DIR "tests/replay/fixtures"
#endif

int main(int argc, char** argv) {
    const std::filesystem::path dir = argc > 1 ? argv[1] : KELKKA_FIXTURE_DIR;
    try {
        int changed = 0;
        for (const kelkka::FixtureRide& ride : kelkka::ReadFixtureRides(dir / "fixtures.json")) {
            const replay::Replay recorded = kelkka::RecordFixture(ride);
            const nlohmann::json summary = kelkka::OutcomeJson(recorded.outcome);
            const std::filesystem::path expected = dir / (ride.name + ".json");
            nlohmann::json before = nlohmann::json::object();
            if (std::ifstream in(expected); in) before = nlohmann::json::parse(in);
            const std::vector<std::string> changes = kelkka::OutcomeChanges(before, summary);
            replay::WriteReplayFile(dir / (ride.name + ".krpl"), recorded);
            std::ofstream(expected) << summary.dump(2) << '\n';
            std::printf("%s: %s\n", ride.name.c_str(), changes.empty() ? "unchanged" : "changed");
            for (const std::string& c : changes) std::printf("  %s\n", c.c_str());
            changed += changes.empty() ? 0 : 1;
        }
        std::printf("%d fixture(s) changed\n", changed);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kelkka-replay-fixtures: %s\n", e.what());
        return 1;
    }
}
