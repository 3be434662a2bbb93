// Between the virtual input and the drive: it records the controls the drive reads at each
// physics step and how many steps each frame held, or plays recorded controls back in
// their place. Recording what the drive reads, not the keys, keeps a replay independent
// of how the input arrived (keys, touches, a script or the autoplay rider).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "replay/Replay.h"

namespace platform {
class VirtualInput;
}

namespace replay {

class InputTape : public platform::EngineSystem {
public:
    enum class Mode { Off, Recording, Playing };

    // Starts an empty recording; the frame now beginning is its first.
    void Record();
    // Plays these controls back from the next drive read on; the caller runs the frames.
    void Play(std::vector<StepRun> steps);
    // Stops and hands over what was recorded (the frame in progress included).
    void TakeRecording(std::vector<FrameRun>& frames, std::vector<StepRun>& steps);
    void Stop();

    Mode mode() const { return mode_; }
    // Playing: the drive read past the end of the recording.
    bool overrun() const { return overrun_; }
    // Playing: drive reads not yet taken.
    std::uint64_t readsLeft() const;
    // The frame in progress (or the last one, between frames) as a frame run counts it:
    // its physics steps, or kFrozenFrame.
    std::uint8_t thisFrame() const { return frozen_ ? kFrozenFrame : steps_; }

    // The drive's read at one physics step.
    StepControls Read(const platform::VirtualInput& input);

    void BeginFrame(platform::Engine& engine) override;
    void FixedStep(platform::Engine& engine, double dt) override;

private:
    Mode mode_ = Mode::Off;
    std::vector<FrameRun> frames_;
    std::vector<StepRun> stepRuns_;
    bool inFrame_ = false;
    std::uint8_t steps_ = 0;
    bool frozen_ = false;
    std::size_t playRun_ = 0;
    std::uint32_t playedInRun_ = 0;
    bool overrun_ = false;
};

// The controls as the virtual input holds them now.
StepControls ReadControls(const platform::VirtualInput& input);

}  // namespace replay
