// The tape between the virtual input and the drive: it records what the drive read and how
// many physics steps each frame held, and plays the reads back in their place.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/VirtualInput.h"
#include "replay/InputTape.h"

namespace {

using replay::InputTape;
using replay::StepControls;

TEST(InputTapeTest, RecordsReadsAsRunsAndFramesByTheirSteps) {
    platform::Engine engine;
    platform::VirtualInput input;
    InputTape tape;
    tape.Record();
    // Frame 1: two steps with the throttle just pressed; frame 2: one step, still held;
    // frame 3: slow motion that held no step; frame 4: frozen (a pause).
    input.SetButtonDown("Accelerator");
    input.BeginFrame(engine);
    tape.BeginFrame(engine);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(tape.Read(input).acceleratorPressed);
        tape.FixedStep(engine, 1.0 / 240);
    }
    input.BeginFrame(engine);
    tape.BeginFrame(engine);
    const StepControls held = tape.Read(input);
    EXPECT_TRUE(held.acceleratorHeld);
    EXPECT_FALSE(held.acceleratorPressed);
    tape.FixedStep(engine, 1.0 / 240);
    engine.time().SetTimeScale(0.2f);
    tape.BeginFrame(engine);
    engine.time().SetTimeScale(0.0f);
    tape.BeginFrame(engine);

    std::vector<replay::FrameRun> frames;
    std::vector<replay::StepRun> steps;
    tape.TakeRecording(frames, steps);
    EXPECT_EQ(frames, (std::vector<replay::FrameRun>{{1, 2}, {1, 1}, {1, 0}, {1, replay::kFrozenFrame}}));
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].count, 2u);
    EXPECT_EQ(steps[1].controls, held);
    EXPECT_EQ(tape.mode(), InputTape::Mode::Off);
}

TEST(InputTapeTest, PlaysTheRecordedReadsInsteadOfTheInputAndNoticesAnOverrun) {
    platform::VirtualInput input;
    input.SetAxis("Horizontal", -1.0f);  // ignored while playing
    StepControls brake;
    brake.brakeHeld = true;
    brake.horizontal = 0.5f;
    InputTape tape;
    tape.Play({{2, brake}, {1, StepControls{}}});
    EXPECT_EQ(tape.readsLeft(), 3u);
    EXPECT_EQ(tape.Read(input), brake);
    EXPECT_EQ(tape.Read(input), brake);
    EXPECT_EQ(tape.Read(input), StepControls{});
    EXPECT_EQ(tape.readsLeft(), 0u);
    EXPECT_FALSE(tape.overrun());
    tape.Read(input);
    EXPECT_TRUE(tape.overrun());
    tape.Stop();
    EXPECT_EQ(tape.Read(input).horizontal, -1.0f);  // off: the input itself
}

}  // namespace
