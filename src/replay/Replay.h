// A recorded race: what the simulation started from (the header), the controls the drive
// read at each of its physics steps, how many physics steps each frame held, and what came
// of the run. A race is a pure function of the first three; the outcome lets a re-run check
// itself.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "replay/PoseTrack.h"

namespace replay {

// 3 added sections after the outcome (the pose track); files of 2 still read, without one.
inline constexpr std::uint16_t kFormatVersion = 3;
inline constexpr std::uint16_t kOldestFormatVersion = 2;

// The controls as the drive reads them at one physics step.
struct StepControls {
    bool acceleratorHeld = false;
    bool acceleratorPressed = false;
    bool acceleratorReleased = false;
    bool brakeHeld = false;
    bool brakePressed = false;
    bool brakeReleased = false;
    float horizontal = 0.0f;  // raw "Horizontal"

    bool operator==(const StepControls& o) const;
};

// A frame under time scale 0 (a pause, an end menu): it passes no scene time. Told apart
// from a slow-motion frame that happened to hold no step, which does pass time.
inline constexpr std::uint8_t kFrozenFrame = 0xff;

// Runs of unchanged values keep a 90 s race within a few kilobytes.
struct FrameRun {
    std::uint32_t count = 0;  // frames in a row ...
    std::uint8_t steps = 0;   // ... each holding this many physics steps, or kFrozenFrame
    bool operator==(const FrameRun&) const = default;
    int physicsSteps() const { return steps == kFrozenFrame ? 0 : steps; }
};

struct StepRun {
    std::uint32_t count = 0;  // drive reads in a row with these controls
    StepControls controls;
    bool operator==(const StepRun&) const = default;
};

// Every input to the simulation that is not a control: the choices and levels the race
// reads from the store, and the engine's clock when the race scene was asked for.
struct ReplayHeader {
    std::string buildId;
    int level = 0;
    int sled = 0;
    int outfit = 0;
    // "Engine", "Speed", "SuspensionBackFront", "SuspensionBackBack", "TrackFriction",
    // "FrontSuspension" of the sled, in this order.
    std::array<int, 6> upgrades{};
    int loaded = 0;  // the stored "Loaded": whether the scene loads a second copy
    // Loaded at the end of a frame (from the menus, a retry) rather than at once (the
    // autoplay): the race scene's components then start in the next frame.
    bool atFrameEnd = false;
    double frameSeconds = 0.0;
    platform::ClockState clock;  // with the physics step's length
    std::string rider;  // the name shown over a ghost; not an input to the simulation

    bool operator==(const ReplayHeader&) const = default;
};

// What the run came to, compared bit for bit by a re-run.
struct ReplayOutcome {
    std::string ending;  // "finish", "crash", "fuel" or "timeout"
    float time = 0.0f;
    int coins = 0;
    float distance = 0.0f;
    std::uint64_t frames = 0;
    int backflips = 0;
    int frontflips = 0;
    // The sled body at the end: position, rotation (degrees), velocity, spin.
    float x = 0.0f, y = 0.0f, angle = 0.0f;
    float vx = 0.0f, vy = 0.0f, spin = 0.0f;

    bool operator==(const ReplayOutcome&) const;
};

struct Replay {
    ReplayHeader header;
    std::vector<FrameRun> frames;
    std::vector<StepRun> steps;
    ReplayOutcome outcome;
    // Where the sled's bodies were on the race clock, for a ghost; empty when not recorded.
    PoseTrack poses;
};

// Frames and drive reads the runs add up to.
std::uint64_t FrameCount(const std::vector<FrameRun>& runs);
std::uint64_t PhysicsStepCount(const std::vector<FrameRun>& runs);
std::uint64_t ReadCount(const std::vector<StepRun>& runs);

// Appends one value to runs of equal values.
void AppendFrame(std::vector<FrameRun>& runs, std::uint8_t steps);
void AppendStep(std::vector<StepRun>& runs, const StepControls& controls);

}  // namespace replay
