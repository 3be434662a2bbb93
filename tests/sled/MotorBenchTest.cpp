// The small utilities on real joints and objects, headless: the accelerating wheel motor,
// the sinusoidal hinge and slider motors, and the arrow-key mover.
#include <gtest/gtest.h>

#include <cmath>

#include "app/Game.h"
#include "debug/Cntrl.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "support/TempDir.h"
#include "support/TestScene.h"

namespace {

// One physics step. A game.Step frame holds four of them, while engine().Frame(kStep) takes just
// one.
constexpr double kStep = 1.0 / 240.0;

class MotorBench : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::LoadTestScene(game.engine(), SLED_TEST_DATA "/scenes/MotorBench.json");
    }
    // Throws instead of using ASSERT, which needs a function returning void; the exception fails
    // the test and names the path.
    template <class T>
    T& Get(const char* path) {
        platform::Object* o = game.engine().Find(path);
        if (!o || !o->GetComponent<T>()) throw std::runtime_error(std::string("missing ") + path);
        return *o->GetComponent<T>();
    }
    // The scene time of the last physics step taken.
    double LastStepTime() { return game.engine().time().fixedTime() - kStep; }

    // Must stay declared before the game, whose initializer uses its path; members are also
    // destroyed in reverse, so the directory outlasts the game.
    testsupport::TempDir dataDir;
    kelkka::Game game{{.headless = true, .dataDir = dataDir.Path()}};
};

TEST_F(MotorBench, AcceleratingMotorRampsUpToItsTopSpeedAndHoldsIt) {
    auto& joint = Get<platform::WheelJoint2D>("Hub");
    auto& wheel = Get<platform::Rigidbody2D>("Hub/Wheel");
    game.Step(1);
    // The ramp adds 350/240 per physics step, so one frame of four steps gives about 5.83.
    EXPECT_NEAR(joint.motor().motorSpeed, 4 * 350.0f / 240.0f, 1e-3f);
    game.Step(29);
    EXPECT_NEAR(joint.motor().motorSpeed, 175.0f, 0.01f);
    // Thirty frames, or 120 steps, gave half the top speed. Forty more would reach about 408
    // without the cap, so the exact 350 below shows that the ramp stops there.
    game.Step(40);
    EXPECT_EQ(joint.motor().motorSpeed, 350.0f);
    EXPECT_EQ(joint.motor().maxMotorTorque, 5000.0f);
    EXPECT_NEAR(wheel.angularVelocity(), 350.0f, 3.5f);  // the joint really turns it
}

TEST_F(MotorBench, AcceleratingMotorAboveItsTopSpeedDropsToItOnTheFirstStep) {
    auto& joint = Get<platform::WheelJoint2D>("FastHub");
    // A single physics step rather than a whole frame, to show that the drop to 400 is immediate
    // and not a ramp down.
    game.engine().Frame(kStep);
    EXPECT_EQ(joint.motor().motorSpeed, 400.0f);
    EXPECT_EQ(joint.motor().maxMotorTorque, 7000.0f);
    game.Step(30);
    EXPECT_EQ(joint.motor().motorSpeed, 400.0f);
}

TEST_F(MotorBench, SinusoidalMotorsSwingHingesAndSlidersOnSceneTime) {
    auto& hinge = Get<platform::HingeJoint2D>("Pivot");
    auto& slider = Get<platform::SliderJoint2D>("Rail");
    game.engine().Frame(kStep);  // one step, at scene time 0
    EXPECT_EQ(hinge.motor().motorSpeed, 0.0f);
    EXPECT_EQ(slider.motor().motorSpeed, 0.0f);
    EXPECT_TRUE(hinge.useMotor());
    // The frames add up, so the samples fall at about 0.2, 0.62 and 1.28 s. The last lies beyond
    // the hinge's peak at about 0.79 s, where its speed is falling while the slider's still rises.
    for (int frames : {12, 25, 40}) {
        game.Step(frames);
        const double t = LastStepTime();
        EXPECT_NEAR(hinge.motor().motorSpeed, 90.0 * std::sin(2.0 * t), 1e-3) << t;
        EXPECT_NEAR(slider.motor().motorSpeed, 0.5 * std::sin(t), 1e-5) << t;
        EXPECT_EQ(hinge.motor().maxMotorTorque, 5000.0f);
    }
    // The arm really follows its motor.
    const float arm = Get<platform::Rigidbody2D>("Pivot/Arm").angularVelocity();
    // The tolerance is far wider than for the motor's setting, because this is the speed the
    // solver actually gave the arm.
    EXPECT_NEAR(arm, 90.0 * std::sin(2.0 * LastStepTime()), 2.0);
}

// The speed of 120 and the switched-off motor are the joint's own settings, and both must come
// through 120 physics steps unchanged.
TEST_F(MotorBench, SinusoidalMotorLeavesAJointOfAnotherKindAlone) {
    auto& wheel = Get<platform::WheelJoint2D>("Axle");
    game.Step(30);
    EXPECT_EQ(wheel.motor().motorSpeed, 120.0f);
    EXPECT_FALSE(wheel.useMotor());
}

TEST_F(MotorBench, ArrowKeysMoveTheMarkerAndOppositeKeysCancel) {
    struct Case {
        std::vector<const char*> keys;
        glm::vec2 move;  // after one second
    };
    // Each axis is worked out by itself: right and up together move 1.5 on both, with no
    // shortening of the diagonal.
    const Case cases[] = {
        {{"left"}, {-1.5f, 0.0f}},
        {{"right"}, {1.5f, 0.0f}},
        {{"up"}, {0.0f, 1.5f}},
        {{"down"}, {0.0f, -1.5f}},
        {{"left", "right"}, {0.0f, 0.0f}},
        {{"right", "up"}, {1.5f, 1.5f}},
        {{"up", "down", "left"}, {-1.5f, 0.0f}},
        {{}, {0.0f, 0.0f}},
    };
    // The same marker serves every row and is not put back, so each move is measured from where
    // the previous row left it.
    platform::Transform& marker = Get<kelkka::Cntrl>("Marker").transform();
    for (const Case& c : cases) {
        const glm::vec3 from = marker.position();
        for (const char* key : c.keys) game.input().SetKey(key, true);
        game.Step(60);
        // Keys stay down until cleared, and one left down would push the marker in the next row
        // too.
        for (const char* key : c.keys) game.input().SetKey(key, false);
        const glm::vec3 moved = marker.position() - from;
        EXPECT_NEAR(moved.x, c.move.x, 1e-3f) << c.keys.size();
        EXPECT_NEAR(moved.y, c.move.y, 1e-3f) << c.keys.size();
        EXPECT_EQ(moved.z, 0.0f);
    }
}

}  // namespace
