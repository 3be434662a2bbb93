/*
 * Passes the drive's reads through, records them or replaces them, all in Read, depending on the
 * mode. Reads are stored as runs of equal controls, and the same list serves as the source when
 * playing, with playRun_ and playedInRun_ as the cursor. BeginFrame and FixedStep count the steps
 * of a frame, which is filed only when the next one begins or the recording is taken, as its count
 * is not final before.
 */
#include "replay/InputTape.h"

#include "platform/core/Engine.h"
#include "platform/input/VirtualInput.h"

namespace replay {

StepControls ReadControls(const platform::VirtualInput& input) {
    StepControls c;
    c.acceleratorHeld = input.GetButton("Accelerator");
    c.acceleratorPressed = input.GetButtonDown("Accelerator");
    c.acceleratorReleased = input.GetButtonUp("Accelerator");
    c.brakeHeld = input.GetButton("Brake");
    c.brakePressed = input.GetButtonDown("Brake");
    c.brakeReleased = input.GetButtonUp("Brake");
    c.horizontal = input.GetAxisRaw("Horizontal");
    return c;
}

// Clearing inFrame_ keeps the next BeginFrame from filing a frame that began before the recording.
void InputTape::Record() {
    mode_ = Mode::Recording;
    frames_.clear();
    stepRuns_.clear();
    inFrame_ = false;
    steps_ = 0;
}

void InputTape::Play(std::vector<StepRun> steps) {
    mode_ = Mode::Playing;
    stepRuns_ = std::move(steps);
    playRun_ = 0;
    playedInRun_ = 0;
    overrun_ = false;
}

void InputTape::TakeRecording(std::vector<FrameRun>& frames, std::vector<StepRun>& steps) {
    // No later BeginFrame will file the frame in progress, so it is added here.
    if (mode_ == Mode::Recording && inFrame_) AppendFrame(frames_, thisFrame());
    inFrame_ = false;
    frames = std::move(frames_);
    steps = std::move(stepRuns_);
    // A moved-from vector's contents are unspecified, so both are emptied explicitly.
    frames_.clear();
    stepRuns_.clear();
    mode_ = Mode::Off;
}

void InputTape::Stop() {
    mode_ = Mode::Off;
    frames_.clear();
    stepRuns_.clear();
}

std::uint64_t InputTape::readsLeft() const {
    if (mode_ != Mode::Playing || playRun_ >= stepRuns_.size()) return 0;
    // With runs of 5 and 3 and two reads taken, this gives 3 + 3 = 6.
    std::uint64_t left = stepRuns_[playRun_].count - playedInRun_;
    for (std::size_t i = playRun_ + 1; i < stepRuns_.size(); ++i) left += stepRuns_[i].count;
    return left;
}

StepControls InputTape::Read(const platform::VirtualInput& input) {
    switch (mode_) {
        case Mode::Off: return ReadControls(input);
        case Mode::Recording: {
            const StepControls c = ReadControls(input);
            AppendStep(stepRuns_, c);
            return c;
        }
        case Mode::Playing: break;
    }
    // Past the end the drive gets neutral controls, and overrun_ stays set until the next Play.
    if (playRun_ >= stepRuns_.size()) {
        overrun_ = true;
        return {};
    }
    const StepControls c = stepRuns_[playRun_].controls;
    // Moves on with a run's last read, so playRun_ reaches the size once all are taken. Counts
    // must be at least 1 for this test to meet them.
    if (++playedInRun_ == stepRuns_[playRun_].count) {
        ++playRun_;
        playedInRun_ = 0;
    }
    return c;
}

void InputTape::BeginFrame(platform::Engine& engine) {
    if (mode_ == Mode::Recording && inFrame_) AppendFrame(frames_, thisFrame());
    inFrame_ = true;
    steps_ = 0;
    frozen_ = engine.time().timeScale() == 0.0f;
}

void InputTape::FixedStep(platform::Engine& /*engine*/, double /*dt*/) { ++steps_; }

}  // namespace replay
