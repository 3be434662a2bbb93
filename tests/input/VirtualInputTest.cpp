/*
 * Checks how keys, touch buttons and script-fed values turn into held state, one-frame edges and
 * raw or smoothed axes. Tests feed the input between frames and read the buttons after
 * Engine::Frame, while a raw axis value set directly can be read back without a frame. Most tests
 * share the fixture's engine and input; the script test builds its own pair, because there a
 * second system drives the input.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/VirtualInput.h"

using namespace platform;

namespace {

constexpr double kFrame = 1.0 / 60.0;

InputMap TestMap() {
    InputMap m;
    m.buttons.push_back({"Accelerator", {"up", "w"}});
    m.buttons.push_back({"Quit", {"escape"}});
    InputMap::Axis h;
    h.name = "Horizontal";
    h.negative = {"left"};
    h.positive = {"right"};
    m.axes.push_back(h);
    return m;
}

// The engine owns the input; the fixture keeps a plain pointer to it, good only while the engine
// lives.
class VirtualInputTest : public ::testing::Test {
protected:
    VirtualInputTest() {
        input = &engine.AddSystem(std::make_unique<VirtualInput>(TestMap()));
    }
    Engine engine;
    VirtualInput* input;
};

TEST_F(VirtualInputTest, PressAndReleaseEdgesLastExactlyOneFrame) {
    input->SetButtonDown("Accelerator");
    engine.Frame(kFrame);
    EXPECT_TRUE(input->GetButtonDown("Accelerator"));
    EXPECT_TRUE(input->GetButton("Accelerator"));
    engine.Frame(kFrame);
    EXPECT_FALSE(input->GetButtonDown("Accelerator"));
    EXPECT_TRUE(input->GetButton("Accelerator"));
    input->SetButtonUp("Accelerator");
    engine.Frame(kFrame);
    EXPECT_TRUE(input->GetButtonUp("Accelerator"));
    EXPECT_FALSE(input->GetButton("Accelerator"));
    engine.Frame(kFrame);
    EXPECT_FALSE(input->GetButtonUp("Accelerator"));
}

TEST_F(VirtualInputTest, ATapBetweenTwoFramesGivesBothEdges) {
    input->SetButtonDown("Quit");
    // Both calls come before the frame, so that one frame must report the press and the release,
    // yet end with the button not held.
    input->SetButtonUp("Quit");
    engine.Frame(kFrame);
    EXPECT_TRUE(input->GetButtonDown("Quit"));
    EXPECT_TRUE(input->GetButtonUp("Quit"));
    EXPECT_FALSE(input->GetButton("Quit"));
}

TEST_F(VirtualInputTest, KeysAndTouchHoldTheSameButton) {
    input->SetKey("w", true);
    engine.Frame(kFrame);
    EXPECT_TRUE(input->GetButtonDown("Accelerator"));
    input->SetButtonDown("Accelerator");  // a thumb joins the key
    input->SetKey("w", false);            // the key lets go
    // The touch takes over before the key's release is seen, so the button has no gap and no
    // release edge, although the key has its own.
    engine.Frame(kFrame);
    EXPECT_TRUE(input->GetButton("Accelerator"));
    EXPECT_FALSE(input->GetButtonUp("Accelerator"));
    EXPECT_FALSE(input->GetKey("w"));
    EXPECT_TRUE(input->GetKeyUp("w"));
}

TEST_F(VirtualInputTest, RawAxisFollowsKeysAndSetValuesAtOnce) {
    input->SetAxisNegative("Horizontal");
    EXPECT_EQ(input->GetAxisRaw("Horizontal"), -1.0f);  // read back in the same step
    input->SetAxisZero("Horizontal");
    input->SetKey("right", true);
    engine.Frame(kFrame);
    EXPECT_EQ(input->GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_EQ(input->GetAxisRaw("NoSuchAxis"), 0.0f);
}

TEST_F(VirtualInputTest, SmoothedAxisRampsAndSnapsOnReversal) {
    input->SetKey("right", true);
    engine.RunFrames(10, kFrame);  // 3 units a second: 0.5 after 10 frames
    EXPECT_NEAR(input->GetAxis("Horizontal"), 0.5f, 1e-4f);
    input->SetKey("right", false);
    input->SetKey("left", true);
    engine.Frame(kFrame);
    // Snapped through 0, then one step towards -1.
    EXPECT_NEAR(input->GetAxis("Horizontal"), -0.05f, 1e-4f);
    input->SetKey("left", false);
    // From -0.05 a single frame at 3 units a second covers the way back; 30 frames also prove that
    // the axis stops at exactly 0 and does not swing past it.
    engine.RunFrames(30, kFrame);
    EXPECT_EQ(input->GetAxis("Horizontal"), 0.0f);
}

TEST_F(VirtualInputTest, ScriptActsAtItsFrames) {
    Engine e;
    // The script needs a reference to the input, yet is added to the engine before it. The input
    // is therefore made with a bare new, and the engine takes ownership two lines down.
    auto& in = *new VirtualInput(TestMap());
    auto& script = e.AddSystem(std::make_unique<ScriptedInput>(in));
    e.AddSystem(std::unique_ptr<VirtualInput>(&in));
    script.Press(3, "Accelerator");
    script.Release(5, "Accelerator");
    script.SetAxis(4, "Horizontal", -1.0f);
    std::vector<bool> held;
    for (int i = 0; i < 6; ++i) {
        e.Frame(kFrame);
        held.push_back(in.GetButton("Accelerator"));
    }
    // Script frames count from 1: Press(3) shows at index 2 and Release(5) at index 4, so the
    // button is held for frames 3 and 4.
    EXPECT_EQ(held, (std::vector<bool>{false, false, true, true, false, false}));
    EXPECT_EQ(in.GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_TRUE(script.finished());
}

}  // namespace

// What the old scene's components fed (the finish's tilt override, a bot's throttle) is
// gone after a load; the keys still held go on, and the load itself makes no edges.
TEST_F(VirtualInputTest, ASceneLoadKeepsOnlyTheKeysHeld) {
    input->SetAxis("Horizontal", -1.0f);
    input->SetButtonDown("Quit");
    input->SetKey("up", true);
    engine.Frame(kFrame);
    ASSERT_EQ(input->GetAxisRaw("Horizontal"), -1.0f);
    input->SceneChanging(engine);
    EXPECT_EQ(input->GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_EQ(input->GetAxis("Horizontal"), 0.0f);
    engine.Frame(kFrame);
    EXPECT_FALSE(input->GetButton("Quit"));
    // The load drops the touch hold on Quit without a release edge, so new scene code does not see
    // a button let go.
    EXPECT_FALSE(input->GetButtonUp("Quit"));
    EXPECT_TRUE(input->GetButton("Accelerator"));
    EXPECT_FALSE(input->GetButtonDown("Accelerator"));
    input->SetKey("right", true);
    engine.Frame(kFrame);
    EXPECT_EQ(input->GetAxisRaw("Horizontal"), 1.0f);
}
