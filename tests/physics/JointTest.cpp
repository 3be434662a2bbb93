/*
 * Runs wheel, spring, hinge, slider and fixed joints in a physics world and compares their motion,
 * reported values and breaks with figures worked out by hand. Bodies come from a loaded scene or
 * from Body(), which JointTest adds to the shared fixture. A joint's Box2D counterpart is made at
 * the first step, so values written before and after that step take different paths, and the tests
 * use both. Steps() advances 1/240 s at a time, so 240 steps are one second.
 */
#include <cmath>
#include <limits>

#include "PhysicsTestSupport.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/physics/WheelJoint2D.h"

using namespace platform;
using namespace physicstest;

namespace {

constexpr float kTwoPi = 6.2831853f;
// No load can exceed an infinite limit, so a case can switch off one limit and test the other
// alone.
constexpr float kNever = std::numeric_limits<float>::infinity();

class JointTest : public PhysicsTest {
protected:
    // With gravity false the gravity scale is 0, so only joints, contacts and velocities set by
    // the test move the body.
    Rigidbody2D& Body(const char* name, glm::vec2 at, float mass, bool gravity = true) {
        Object& o = engine.CreateObject(name);
        o.transform().SetPosition({at, 0.0f});
        auto* rb = o.AddComponent<Rigidbody2D>();
        rb->SetMass(mass);
        if (!gravity) rb->SetGravityScale(0.0f);
        o.AddComponent<CircleCollider2D>()->SetRadius(0.1f);
        return *rb;
    }
};

// Box2D turns a body at most 90° a step: at 60 steps a second a wheel can never pass
// 5400°/s, at 240 it reaches the sled's full motor speed.
TEST_F(JointTest, WheelMotorReachesFullSpeedAtTheFixedStepOnly) {
    engine.LoadSceneNow("WheelMotor");
    auto& joint = Get<WheelJoint2D>("Chassis");
    auto& wheel = Get<Rigidbody2D>("Chassis/Wheel");
    // One second at 240 steps: 14000 / 240 is about 58° a step, under the 90° cap.
    Steps(240);
    EXPECT_NEAR(joint.jointSpeed(), -14000.0f, 140.0f);
    EXPECT_NEAR(wheel.angularVelocity(), -14000.0f, 140.0f);

    // Written from code as one value: the motor turns the other way at the new speed.
    joint.SetMotor({3000.0f, 1000000.0f});
    Steps(240);
    EXPECT_NEAR(wheel.angularVelocity(), 3000.0f, 30.0f);

    // At 60 steps the same speed would need 233° a step, so the cap holds the wheel to 90 * 60 =
    // 5400°/s. Frame() is called directly because Steps() would pass 1/240 s a frame, a quarter of
    // the new step.
    engine.time().SetFixedDeltaTime(1.0 / 60.0);
    joint.SetMotor({-14000.0f, 1000000.0f});
    for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60.0);
    EXPECT_LE(std::fabs(wheel.angularVelocity()), 5400.5f);
}

class MiniSled : public JointTest, public ::testing::WithParamInterface<float> {};

// The drive's sign: a negative motor speed turns the wheels clockwise and drives the sled
// towards +x, over the bumps of a chain ground; a motor at 0 holds it.
TEST_P(MiniSled, DrivesTheWayItsMotorSpeedSays) {
    engine.LoadSceneNow("MiniSled");
    const float speed = GetParam();
    for (auto* joint : Find("Sled").GetComponents<WheelJoint2D>())
        joint->SetMotor({speed, 200000.0f});
    auto& sled = Get<Rigidbody2D>("Sled");
    Steps(480);
    // 0.3 m wheels at 720 °/s roll 3.77 m/s.
    const float expected = -speed * kTwoPi / 360.0f * 0.3f * 2.0f;
    // Two seconds at 3.77 m/s give about 7.54 m, counted from x = 0. The margin is 0.5 m plus a
    // tenth of the way, about 1.25 m here; with the motor at 0 the sled must stay within 0.5 m.
    EXPECT_NEAR(sled.position().x, expected, 0.5f + 0.1f * std::fabs(expected));
    EXPECT_GT(sled.position().y, 0.3f);  // still on its wheels
    EXPECT_NEAR(Find("Sled").transform().position().x, sled.position().x, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, MiniSled, ::testing::Values(-720.0f, 0.0f, 720.0f));

TEST_F(JointTest, WheelMotorWrittenOnceSwitchesTheMotorOn) {
    Rigidbody2D& chassis = Body("Chassis", {0, 0}, 1.0f);
    // A static chassis cannot turn, so the joint's speed is the wheel's own.
    chassis.SetBodyType(RigidbodyType2D::Static);
    Rigidbody2D& wheel = Body("Wheel", {1, 0}, 1.0f);
    auto* joint = chassis.object().AddComponent<WheelJoint2D>();
    joint->SetConnectedBody(&wheel);
    joint->SetAnchor({1, 0});
    Steps(60);
    EXPECT_FALSE(joint->useMotor());
    EXPECT_NEAR(wheel.angularVelocity(), 0.0f, 1.0f);
    // Nothing else switches the motor on: writing the motor value must do it, also on a joint that
    // already exists.
    joint->SetMotor({-720.0f, 10000.0f});
    EXPECT_TRUE(joint->useMotor());
    Steps(60);
    EXPECT_NEAR(joint->jointSpeed(), -720.0f, 7.2f);
}

struct SpringCase {
    float frequency;
    float dampingRatio;
    float massA;
    float massB;  // 0: tied to the world
};

class SpringStiffness : public JointTest, public ::testing::WithParamInterface<SpringCase> {};

// k = m·ω² and c = 2·m·ζ·ω with ω = 2πf and m the pair's reduced mass.
TEST_P(SpringStiffness, FollowsFrequencyDampingRatioAndMass) {
    const SpringCase p = GetParam();
    Rigidbody2D& a = Body("A", {0, 0}, p.massA, false);
    auto* spring = a.object().AddComponent<SpringJoint2D>();
    if (p.massB > 0.0f) {
        // The connected anchor is local to the connected body, or a world point when there is
        // none, so both branches put the spring's ends 2 m apart.
        spring->SetConnectedBody(&Body("B", {0, 2}, p.massB, false));
        spring->SetConnectedAnchor({0, 0});
    } else {
        spring->SetConnectedAnchor({0, 2});
    }
    // Set before the joint exists, as a suspension does at start.
    spring->SetFrequency(p.frequency);
    spring->SetDampingRatio(p.dampingRatio);
    Steps(1);
    ASSERT_NE(spring->joint(), nullptr);
    // No distance was set, so it is taken from the gap between the anchors.
    EXPECT_FLOAT_EQ(spring->distance(), 2.0f);
    // For masses 1 and 4 at 5 Hz, m = 0.8 and ω = 31.4, so k is about 790 and, with ζ = 0.5, c is
    // about 25.1. A body tied to the world counts with its own mass alone. The damping tolerance
    // scales with m·ω rather than with c, which is 0 in the undamped case.
    auto expect = [&](float frequency, float massA) {
        const float m = p.massB > 0.0f ? massA * p.massB / (massA + p.massB) : massA;
        const float w = kTwoPi * frequency;
        EXPECT_NEAR(spring->stiffness(), m * w * w, 1e-3f * m * w * w);
        EXPECT_NEAR(spring->damping(), 2.0f * m * p.dampingRatio * w, 1e-3f * m * w + 1e-6f);
    };
    expect(p.frequency, p.massA);
    // No step runs between these writes and their checks: a new frequency or mass must reach the
    // live joint's values at once. Doubling the frequency makes k four times as large.
    spring->SetFrequency(p.frequency * 2.0f);
    expect(p.frequency * 2.0f, p.massA);
    a.SetMass(p.massA * 3.0f);
    expect(p.frequency * 2.0f, p.massA * 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpringStiffness,
                         ::testing::Values(SpringCase{10.0f, 0.1f, 20.0f, 0.0f},
                                           SpringCase{2.0f, 0.0f, 3.0f, 0.0f},
                                           SpringCase{5.0f, 0.5f, 1.0f, 4.0f}));

TEST_F(JointTest, UndampedSpringSwingsAtItsFrequency) {
    Rigidbody2D& bob = Body("Bob", {0, -2.5f}, 3.0f, false);
    auto* spring = bob.object().AddComponent<SpringJoint2D>();
    spring->SetConnectedAnchor({0, 0});
    spring->SetDistance(2.0f);
    spring->SetFrequency(2.0f);
    std::vector<double> crossings;
    // Offset from the rest position y = -2; the bob starts at -0.5, with the spring stretched by
    // half a metre.
    float previous = bob.position().y + 2.0f;
    for (int i = 0; i < 240 * 3; ++i) {
        Steps(1);
        const float now = bob.position().y + 2.0f;
        // Only upward passes count, one for each full swing. Landing exactly on zero counts once,
        // since the next step then starts from previous = 0.
        if (previous < 0.0f && now >= 0.0f) crossings.push_back(engine.time().fixedTime());
        previous = now;
    }
    ASSERT_GE(crossings.size(), 4u);
    // n passes enclose n - 1 periods; the check above also keeps the divisor from being zero.
    const double period = (crossings.back() - crossings.front()) / (crossings.size() - 1);
    EXPECT_NEAR(period, 0.5, 0.015);
}

TEST_F(JointTest, RigidSpringKeepsItsDistance) {
    Rigidbody2D& bob = Body("Bob", {0, -1.0f}, 1.0f);
    auto* rod = bob.object().AddComponent<SpringJoint2D>();
    rod->SetConnectedAnchor({0, 0});
    // Frequency 0 makes the spring a rigid rod. At 3 m/s the bob can climb 9 / 20 = 0.45 m under
    // 10 m/s², so it swings below its anchor.
    rod->SetFrequency(0.0f);
    bob.SetVelocity({3.0f, 0.0f});
    Steps(240);
    EXPECT_NEAR(glm::length(bob.position()), 1.0f, 0.01f);
}

TEST_F(JointTest, GripWithBreakForceZeroBreaksAtTheNextStepAndReportsOnce) {
    engine.LoadSceneNow("Grip");
    // Must follow the load, since the journal is handed only to listeners already in the scene.
    Listen();
    auto& grip = Get<HingeJoint2D>("Arm");
    auto& boot = Get<FixedJoint2D>("Boot");
    auto& arm = Get<ReportListener>("Arm");
    EXPECT_EQ(grip.joint(), nullptr);  // made at the first step
    Steps(1);
    EXPECT_TRUE(grip.broken());
    EXPECT_EQ(grip.joint(), nullptr);
    EXPECT_EQ(arm.joints, 1);
    EXPECT_EQ(journal, std::vector<std::string>{"arm break Arm"});
    EXPECT_FALSE(boot.broken());

    // Freeing the boot as the rider does on a break: one step later, reported once.
    boot.SetBreakForce(0.0f);
    // The 60 steps below are 0.25 s, in which free fall under 10 m/s² covers about 0.31 m; the
    // last check asks for more than 0.2 m.
    const float bootY = Get<Rigidbody2D>("Boot").position().y;
    Steps(60);
    EXPECT_TRUE(boot.broken());
    EXPECT_EQ(arm.joints, 1);
    EXPECT_EQ(Get<ReportListener>("Boot").joints, 1);
    // Broken joints are removed from the Box2D world, not left there idle.
    EXPECT_EQ(world->box2d().GetJointCount(), 0);
    EXPECT_LT(Get<Rigidbody2D>("Boot").position().y, bootY - 0.2f);
}

struct BreakCase {
    const char* name;
    float breakForce;
    float breakTorque;
    float mass;
    glm::vec2 hangAt;  // where the weight hangs from its anchor
    bool breaks;
};

class JointBreaks : public JointTest, public ::testing::WithParamInterface<BreakCase> {};

// A fixed joint holding a weight against gravity (10 m/s²).
TEST_P(JointBreaks, WhenItsLoadExceedsTheLimit) {
    const BreakCase p = GetParam();
    Rigidbody2D& weight = Body("Weight", p.hangAt, p.mass);
    auto* weld = weight.object().AddComponent<FixedJoint2D>();
    // The anchor is local to the weight: a weight at (2, 0) with anchor (-2, 0) is held at the
    // world origin, on a 2 m lever.
    weld->SetAnchor(-p.hangAt);
    weld->SetConnectedAnchor({0, 0});
    weld->SetBreakForce(p.breakForce);
    weld->SetBreakTorque(p.breakTorque);
    Steps(60);
    EXPECT_EQ(weld->broken(), p.breaks) << p.name;
    // The load is compared only where the joint survives; 10 kg must show 100 N within 5 N.
    if (!p.breaks) {
        EXPECT_NEAR(glm::length(weld->reactionForce()), p.mass * 10.0f, p.mass * 0.5f) << p.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JointBreaks,
    ::testing::Values(BreakCase{"no limits", kNever, kNever, 10.0f, {0, 0}, false},
                      BreakCase{"100 N on 50 N", 50.0f, kNever, 10.0f, {0, 0}, true},
                      BreakCase{"100 N on 500 N", 500.0f, kNever, 10.0f, {0, 0}, false},
                      // 10 N at 2 m: 20 N·m, about 1146 in degree units.
                      BreakCase{"torque over", kNever, 1000.0f, 1.0f, {2, 0}, true},
                      BreakCase{"torque under", kNever, 1300.0f, 1.0f, {2, 0}, false}),
    [](const auto& param) {
        // GoogleTest wants only letters, digits and underscores in these names, so "100 N on 50 N"
        // becomes 100_N_on_50_N. The cast is needed because isalnum is undefined for negative char
        // values.
        std::string n = param.param.name;
        for (char& c : n) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return n;
    });

TEST_F(JointTest, HingeAndSliderMotorsDriveTheirJoints) {
    Rigidbody2D& base = Body("Base", {0, 0}, 1.0f);
    base.SetBodyType(RigidbodyType2D::Static);
    Rigidbody2D& arm = Body("Arm", {1, 0}, 1.0f, false);
    Rigidbody2D& cart = Body("Cart", {0, 3}, 1.0f, false);
    auto* hinge = base.object().AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(&arm);
    hinge->SetMotor({90.0f, 1000.0f});
    // At 90°/s the arm would reach 90° in the second simulated below; the limit stops it at 45°.
    hinge->SetLimits({0.0f, 45.0f});
    hinge->SetUseLimits(true);
    auto* slider = base.object().AddComponent<SliderJoint2D>();
    slider->SetConnectedBody(&cart);
    slider->SetAnchor({0, 3});  // the rail runs through the cart
    slider->SetMotor({2.0f, 1000.0f});
    Steps(240);
    EXPECT_NEAR(hinge->jointAngle(), 45.0f, 1.0f);
    EXPECT_NEAR(arm.rotation(), 45.0f, 1.0f);
    EXPECT_NEAR(slider->jointSpeed(), 2.0f, 0.01f);
    // The slider has no limit set, so 2 m/s for one second carries the cart 2 m along x, while the
    // rail keeps its height at 3.
    EXPECT_NEAR(cart.position().x, 2.0f, 0.05f);
    EXPECT_NEAR(cart.position().y, 3.0f, 1e-3f);
}

}  // namespace
