// The keyboard controller on a sled of eight driven wheels, ridden headless on flat ground:
// the arrow axis drives and tilts, the space bar brakes, the pedals do nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "app/Game.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "sled/drive/WheelJoint_hyvat_saadot.h"
#include "support/TempDir.h"
#include "support/TestScene.h"

using kelkka::WheelJoint_hyvat_saadot;

namespace {

class TunedSled : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::LoadTestScene(game.engine(), SLED_TEST_DATA "/scenes/TunedSled.json");
        platform::Object* sled = game.engine().Find("Sled");
        ASSERT_NE(sled, nullptr);
        body = sled->GetComponent<platform::Rigidbody2D>();
        drive = sled->GetComponent<WheelJoint_hyvat_saadot>();
        joints = sled->GetComponents<platform::WheelJoint2D>();
        ASSERT_EQ(joints.size(), 8u);
    }

    void Key(const char* key, bool down) { game.input().SetKey(key, down); }
    float Axis() { return game.input().GetAxis("Horizontal"); }
    // Every joint runs the controller's copy of its motor, with the scene's torque.
    void ExpectJointsAt(float speed) {
        const platform::JointMotor2D* copies[] = {
            &drive->motorBack,  &drive->motorBack1, &drive->motorBack2, &drive->motorBack3,
            &drive->motorBack4, &drive->motorBack5, &drive->motorBack6, &drive->motorBack7};
        for (size_t i = 0; i < joints.size(); ++i) {
            EXPECT_EQ(joints[i]->motor().motorSpeed, speed) << i;
            EXPECT_EQ(copies[i]->motorSpeed, speed) << i;
            EXPECT_EQ(joints[i]->motor().maxMotorTorque, 60000.0f) << i;
        }
    }
    bool AllStopped() {
        for (auto* j : joints)
            if (j->motor().motorSpeed != 0.0f) return false;
        return true;
    }
    void DriveToTopSpeed() {
        game.Step(30);
        Key("right", true);
        game.Step(180);
        ASSERT_EQ(Axis(), 1.0f);
    }

    testsupport::TempDir dataDir;
    kelkka::Game game{{.headless = true, .dataDir = dataDir.Path()}};
    platform::Rigidbody2D* body = nullptr;
    WheelJoint_hyvat_saadot* drive = nullptr;
    std::vector<platform::WheelJoint2D*> joints;
};

TEST_F(TunedSled, StartMovesTheCentreOfMassOneUnitRightAndUp) {
    const glm::vec2 fromShapes = body->centerOfMass();
    EXPECT_NEAR(fromShapes.x, -0.6f, 1e-4f);  // the box's offset
    game.Step(1);
    EXPECT_NEAR(body->centerOfMass().x, fromShapes.x + 1.0f, 1e-4f);
    EXPECT_NEAR(body->centerOfMass().y, fromShapes.y + 1.0f, 1e-4f);
    game.Step(10);
    EXPECT_NEAR(body->centerOfMass().x, fromShapes.x + 1.0f, 1e-4f);  // once only
}

TEST_F(TunedSled, TheArrowAxisDrivesEveryWheelToTheTunedTopSpeed) {
    const float startX = body->position().x;
    DriveToTopSpeed();
    ExpectJointsAt(-10000.0f);
    EXPECT_EQ(drive->dir, 1.0f);
    EXPECT_EQ(drive->torqueDir, 1.0f);
    EXPECT_GT(body->velocity().x, 10.0f);
    EXPECT_GT(body->position().x - startX, 15.0f);
    EXPECT_LT(std::fabs(body->rotation()), 30.0f);
}

TEST_F(TunedSled, LettingGoStopsTheWheelsWithinATenthOfASecondOfTheAxisReachingZero) {
    DriveToTopSpeed();
    Key("right", false);
    int frames = 0;
    while (Axis() != 0.0f && frames < 60) {
        game.Step(1);
        ++frames;
    }
    ASSERT_EQ(Axis(), 0.0f);
    // The frame in which the axis first read 0 has coasted already.
    int coasting = 1;
    while (!AllStopped() && coasting < 60) {
        game.Step(1);
        ++coasting;
    }
    EXPECT_LE(coasting, 6);  // 0.1 s of frames
    for (int n = 0; n < 120; ++n) {
        game.Step(1);
        ASSERT_TRUE(AllStopped());
    }
    game.Step(240);
    EXPECT_NEAR(body->velocity().x, 0.0f, 0.05f);
}

TEST_F(TunedSled, TheSpaceBarBrakesTheWheelsToZeroEvenWithTheAxisHeld) {
    DriveToTopSpeed();
    Key("space", true);
    game.Step(1);
    // The brake climbs 22500 °/s a second against the axis's forward ramp of 5000, which
    // the speed limit cuts off on the first step.
    EXPECT_NEAR(joints[0]->motor().motorSpeed, -10000.0f + (22500.0f + 3 * 17500.0f) / 240.0f,
                2.0f);
    game.Step(35);  // 10000 / 17500 s
    ExpectJointsAt(0.0f);
    game.Step(240);
    ExpectJointsAt(0.0f);
    EXPECT_NEAR(body->velocity().x, 0.0f, 0.05f);
}

TEST_F(TunedSled, ThePedalsDoNothing) {
    game.Step(120);  // settled on its springs
    const float x = body->position().x;
    game.input().SetButtonDown("Accelerator");
    game.Step(60);
    ExpectJointsAt(0.0f);
    game.input().SetButtonUp("Accelerator");
    game.input().SetButtonDown("Brake");
    game.Step(60);
    ExpectJointsAt(0.0f);
    EXPECT_NEAR(body->position().x, x, 0.05f);
}

}  // namespace
