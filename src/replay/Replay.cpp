/*
 * Compares recorded controls and outcomes, and builds and totals the lists of runs. AppendStep
 * merges by the same bitwise equality that StepControls defines, so a run expands to exactly the
 * controls that went in.
 */
#include "replay/Replay.h"

#include <bit>

namespace replay {

namespace {
// Bit for bit: 0.0 and -0.0 differ, and a NaN equals itself.
bool Same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
}  // namespace

bool StepControls::operator==(const StepControls& o) const {
    return acceleratorHeld == o.acceleratorHeld && acceleratorPressed == o.acceleratorPressed &&
           acceleratorReleased == o.acceleratorReleased && brakeHeld == o.brakeHeld &&
           brakePressed == o.brakePressed && brakeReleased == o.brakeReleased &&
           Same(horizontal, o.horizontal);
}

// No tolerance: a difference in the last bit of one float makes two outcomes unequal.
bool ReplayOutcome::operator==(const ReplayOutcome& o) const {
    return ending == o.ending && Same(time, o.time) && coins == o.coins &&
           Same(distance, o.distance) && frames == o.frames && backflips == o.backflips &&
           frontflips == o.frontflips && Same(x, o.x) && Same(y, o.y) && Same(angle, o.angle) &&
           Same(vx, o.vx) && Same(vy, o.vy) && Same(spin, o.spin);
}

std::uint64_t FrameCount(const std::vector<FrameRun>& runs) {
    std::uint64_t n = 0;
    for (const FrameRun& r : runs) n += r.count;
    return n;
}

std::uint64_t PhysicsStepCount(const std::vector<FrameRun>& runs) {
    std::uint64_t n = 0;
    // Ten frames of 2 steps and five frozen ones give 20. The cast comes before the product, which
    // could otherwise wrap in 32 bits.
    for (const FrameRun& r : runs) n += static_cast<std::uint64_t>(r.count) * r.physicsSteps();
    return n;
}

std::uint64_t ReadCount(const std::vector<StepRun>& runs) {
    std::uint64_t n = 0;
    for (const StepRun& r : runs) n += r.count;
    return n;
}

// Steps 2, 2, 1 become the runs {2, 2} and {1, 1}. kFrozenFrame is compared as it stands, so
// frozen frames stay apart from frames with no step.
void AppendFrame(std::vector<FrameRun>& runs, std::uint8_t steps) {
    if (!runs.empty() && runs.back().steps == steps) {
        ++runs.back().count;
    } else {
        runs.push_back({1, steps});
    }
}

// With a plain float comparison -0.0 would join a run of 0.0 and lose its sign when played back.
void AppendStep(std::vector<StepRun>& runs, const StepControls& controls) {
    if (!runs.empty() && runs.back().controls == controls) {
        ++runs.back().count;
    } else {
        runs.push_back({1, controls});
    }
}

}  // namespace replay
