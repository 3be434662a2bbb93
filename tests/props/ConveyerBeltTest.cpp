// The conveyor belt: its geometry and run step as plain functions, then the component built
// on a real engine, carrying boxes on both runs at the world's step length and at the 0.02 s
// step the belt assumes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Resources.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderRegistration.h"
#include "props/ConveyerBelt.h"
#include "props/ConveyerBeltLayout.h"

using kelkka::ConveyerBelt;
using kelkka::ConveyerBeltLayout;
using kelkka::moveDirection;

namespace {

// Tests the belt in three stages: the layout worked out from speed, thickness, length and
// direction, the movement made in one step, and the component that applies both to bodies in a
// physics world. The first two are pure functions checked against tables of worked cases. The rig
// sets a belt's fields first and then runs one frame, which builds the parts and already counts as
// a running step. The carrying tests place loose boxes against the runs and compare their speed
// with the travel per step. This tolerance absorbs float rounding in the sums.
constexpr float kTol = 1e-4f;

// Compares component by component, so a failure names the part and the axis that is off.
void ExpectNear(const glm::vec2& actual, const glm::vec2& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTol) << what;
    EXPECT_NEAR(actual.y, expected.y, kTol) << what;
}

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTol) << what;
    EXPECT_NEAR(actual.y, expected.y, kTol) << what;
    EXPECT_NEAR(actual.z, expected.z, kTol) << what;
}

// Geometry

struct LayoutCase {
    // Also becomes the end of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    // The inputs: height is the belt's thickness and thus the rollers' diameter, and width is its
    // full length including the rollers.
    float speed, height, width;
    moveDirection direction;
    // Distance per step, not per second; in these cases it is a tenth of the speed, so 2 gives
    // 0.2.
    float actualSpeed;
    int directionMult;
    // The length between roller centres less one step's travel, by half the thickness less 0.01: 3
    // - 0.5 - 0.1 = 2.4 and 0.25 - 0.01 = 0.24.
    glm::vec2 runSize;
    float runY;  // top run up, bottom run down
    // Half a step's travel long and half the thickness high. By default it fills the gap from the
    // run's end at 1.2 to the roller's centre at 1.25, so its middle is at 1.225.
    glm::vec2 bufferSize;
    glm::vec2 topBufferOffset;  // the bottom buffer's is its negative
    // The roller centres sit half a thickness in from the belt's ends: 1.5 - 0.25 = 1.25.
    float rollerX, rollerRadius;
    float meshY;
    float topMeshTurn;  // about z; the bottom visual turns the other way
    // The visual's length is its y, before the turn lays it along the belt, and equals the
    // distance between roller centres: 3 - 0.5 = 2.5.
    glm::vec3 meshScale;
    // Two repeats for each unit of length, so a visual of 2.5 gets 5 and one of 4.6 gets 9.2.
    glm::vec2 textureScale;
};

class BeltLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(BeltLayout, PartsFollowFromSpeedThicknessLengthAndDirection) {
    const LayoutCase& c = GetParam();
    const ConveyerBeltLayout b =
        kelkka::LayOutConveyerBelt(c.speed, c.height, c.width, c.direction);
    EXPECT_NEAR(b.actualSpeed, c.actualSpeed, kTol);
    EXPECT_EQ(b.directionMult, c.directionMult);
    ExpectNear(b.runSize, c.runSize, "run size");
    ExpectNear(b.topRunOffset, {0, c.runY}, "top run");
    ExpectNear(b.bottomRunOffset, {0, -c.runY}, "bottom run");
    ExpectNear(b.bufferSize, c.bufferSize, "buffer size");
    ExpectNear(b.topBufferOffset, c.topBufferOffset, "top buffer");
    // The buffers are mirrored through the belt's centre, each at the end its run moves towards,
    // so the two lie at opposite ends.
    ExpectNear(b.bottomBufferOffset, -c.topBufferOffset, "bottom buffer");
    ExpectNear(b.rightRollerPosition, {c.rollerX, 0, 0}, "right roller");
    ExpectNear(b.leftRollerPosition, {-c.rollerX, 0, 0}, "left roller");
    EXPECT_NEAR(b.rollerRadius, c.rollerRadius, kTol);
    ExpectNear(b.wheelScale, {c.height, c.height, 1}, "wheel scale");
    ExpectNear(b.topMeshPosition, {0, c.meshY, 0}, "top visual");
    ExpectNear(b.bottomMeshPosition, {0, -c.meshY, 0}, "bottom visual");
    ExpectNear(b.topMeshEuler, {0, 180, c.topMeshTurn}, "top visual turn");
    ExpectNear(b.bottomMeshEuler, {0, 180, -c.topMeshTurn}, "bottom visual turn");
    ExpectNear(b.meshScale, c.meshScale, "visual scale");
    ExpectNear(b.meshTextureScale, c.textureScale, "texture scale");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, BeltLayout,
    ::testing::Values(
        // Runs 2.4 x 0.24 at +-0.125, buffers 0.05 long at +-1.225, rollers r 0.25 at +-1.25.
        LayoutCase{.name = "Defaults", .speed = 1, .height = 0.5f, .width = 3,
                   .direction = moveDirection::right, .actualSpeed = 0.1f, .directionMult = 1,
                   .runSize = {2.4f, 0.24f}, .runY = 0.125f, .bufferSize = {0.05f, 0.25f},
                   .topBufferOffset = {1.225f, 0.125f}, .rollerX = 1.25f, .rollerRadius = 0.25f,
                   .meshY = 0.15f, .topMeshTurn = -90, .meshScale = {0.2f, 2.5f, 0.8f},
                   .textureScale = {1, 5}},
        // Everything that carries the direction is mirrored: the buffers change ends.
        LayoutCase{.name = "Left", .speed = 1, .height = 0.5f, .width = 3,
                   .direction = moveDirection::left, .actualSpeed = 0.1f, .directionMult = -1,
                   .runSize = {2.4f, 0.24f}, .runY = 0.125f, .bufferSize = {0.05f, 0.25f},
                   .topBufferOffset = {-1.225f, 0.125f}, .rollerX = 1.25f, .rollerRadius = 0.25f,
                   .meshY = 0.15f, .topMeshTurn = 90, .meshScale = {0.2f, 2.5f, 0.8f},
                   .textureScale = {1, 5}},
        LayoutCase{.name = "FastThinLong", .speed = 2, .height = 0.4f, .width = 5,
                   .direction = moveDirection::right, .actualSpeed = 0.2f, .directionMult = 1,
                   .runSize = {4.4f, 0.19f}, .runY = 0.1f, .bufferSize = {0.1f, 0.2f},
                   .topBufferOffset = {2.25f, 0.1f}, .rollerX = 2.3f, .rollerRadius = 0.2f,
                   .meshY = 0.1f, .topMeshTurn = -90, .meshScale = {0.2f, 4.6f, 0.8f},
                   .textureScale = {1, 9.2f}}),
    [](const auto& param) { return std::string(param.param.name); });
// clang-format on

struct StepCase {
    const char* name;
    // The belt's own right in world space; for a belt turned upright this is (0, 1) and the travel
    // points up.
    glm::vec2 right;
    float actualSpeed;
    int directionMult;
    float height;
    glm::vec2 travel;
    float rollerRate;
    // Has no sign for direction: the left case scrolls by the same amount, since the layout turns
    // the visuals the other way instead.
    float scroll;
};

class BeltStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(BeltStep, RunsTravelOneStepAlongTheBeltAndRollersTurnAtTheirSurfaceSpeed) {
    const StepCase& c = GetParam();
    const kelkka::BeltRunStep s =
        kelkka::StepConveyerBelt(c.right, c.actualSpeed, c.directionMult, c.height);
    ExpectNear(s.travel, c.travel, "travel");
    // Looser than the usual tolerance, because the expected rates are written to two decimals.
    EXPECT_NEAR(s.rollerAngularVelocity, c.rollerRate, 0.01f);
    ExpectNear(s.textureScroll, {0, c.scroll}, "scroll");
}

// By default a travel of 0.1 on a radius of 0.25 is 0.4 radians, or 22.918 degrees a step, and
// dividing by 0.02 s gives 1145.92. The scroll is the travel times two texture repeats per unit,
// 0.2.
INSTANTIATE_TEST_SUITE_P(
    Cases, BeltStep,
    ::testing::Values(
        // 0.1 a step, 5 units a second at 0.02 s; clockwise at -1145.9 degrees a second.
        StepCase{"Defaults", {1, 0}, 0.1f, 1, 0.5f, {0.1f, 0}, -1145.92f, 0.2f},
        StepCase{"Left", {1, 0}, 0.1f, -1, 0.5f, {-0.1f, 0}, 1145.92f, 0.2f},
        StepCase{"TurnedUp", {0, 1}, 0.2f, 1, 0.4f, {0, 0.2f}, -2864.79f, 0.4f}),
    [](const auto& param) { return std::string(param.param.name); });

// The component on a real engine

class BeltRig : public ::testing::Test {
protected:
    // Called once per suite rather than per test. The carrying suite inherits it, so the
    // registration is repeated when both suites run in one process.
    static void SetUpTestSuite() { platform::RegisterRenderComponents(); }
    // The world must be there before a belt or box is created and stepped.
    void SetUp() override { engine.AddSystem(std::make_unique<platform::PhysicsWorld>()); }

    // A belt at (2, 1) on the ground layer, built by its first frame of one step.
    ConveyerBelt& Belt(moveDirection direction, float speed, bool visuals) {
        platform::Object& o = engine.CreateObject("Hihna");
        // Set before the first frame, because the built parts are expected on the belt's layer.
        o.layer = platform::LayerFromName("Ground");
        o.transform().SetPosition({2, 1, 0});
        auto& belt = *o.AddComponent<ConveyerBelt>();
        auto& resources = engine.resources();
        belt.beltFriction = resources.Load<platform::PhysicsMaterial2D>("materials/hihna.json");
        belt.noFriction = resources.Load<platform::PhysicsMaterial2D>("materials/kitkaton.json");
        // Without these templates the belt still builds its bodies but has neither run visuals nor
        // wheels.
        if (visuals) {
            belt.wheelPrefab =
                resources.Load<platform::Template>("templates/ConveyerBeltWheel.json");
            belt.bodyPrefab = resources.Load<platform::Template>("templates/ConveyerBeltRun.json");
        }
        belt.direction = direction;
        belt.speed = speed;
        // Materials, direction and speed must all be in place by now, as this frame builds the
        // parts from them. It also moves the belt once, which tests that count steps have to
        // include.
        Step();
        return belt;
    }
    // The frame lasts exactly one fixed step, so a call advances the world by one step even after
    // a test changes the step length.
    void Step() { engine.Frame(engine.time().fixedDeltaTime()); }
    // The box is 0.2 wide and high and centred on its body, so its faces lie 0.1 from the given
    // point. A negative gravity scale makes it fall upwards.
    platform::Rigidbody2D& Box(const char* name, glm::vec2 at, float gravityScale) {
        platform::Object& o = engine.CreateObject(name);
        o.transform().SetPosition({at, 0});
        auto* body = o.AddComponent<platform::Rigidbody2D>();
        body->SetGravityScale(gravityScale);
        o.AddComponent<platform::BoxCollider2D>()->SetSize({0.2f, 0.2f});
        return *body;
    }

    platform::Engine engine;
};

TEST_F(BeltRig, BuildsKinematicRunsBuffersAndRollersAsItsChildren) {
    ConveyerBelt& belt = Belt(moveDirection::right, 1, true);
    const auto& material = belt.beltFriction;
    struct Part {
        const char* name;
        platform::Rigidbody2D* body;
        glm::vec2 size, offset;
        // Points at the belt's own material handle, so the comparison is for the same material
        // object and not merely for equal values.
        const std::shared_ptr<platform::PhysicsMaterial2D>* material;
    };
    for (const Part& p :
         {Part{"TopRect", belt.topRect, {2.4f, 0.24f}, {0, 0.125f}, &material},
          Part{"BottomRect", belt.bottomRect, {2.4f, 0.24f}, {0, -0.125f}, &material},
          Part{"TopBuffer", belt.topBuffer, {0.05f, 0.25f}, {1.225f, 0.125f}, &belt.noFriction},
          Part{"BottomBuffer",
               belt.bottomBuffer,
               {0.05f, 0.25f},
               {-1.225f, -0.125f},
               &belt.noFriction}}) {
        ASSERT_NE(p.body, nullptr) << p.name;
        platform::Object& o = p.body->object();
        EXPECT_EQ(o.name, p.name);
        EXPECT_EQ(o.transform().parent(), &belt.transform());
        EXPECT_EQ(o.layer, belt.object().layer) << p.name;
        EXPECT_TRUE(p.body->isKinematic()) << p.name;
        // All four bodies sit at the belt's own position; the runs and buffers are set apart by
        // their collider offsets alone.
        ExpectNear(p.body->position(), {2, 1}, p.name);
        const auto* box = o.GetComponent<platform::BoxCollider2D>();
        ExpectNear(box->size(), p.size, p.name);
        ExpectNear(box->offset(), p.offset, p.name);
        EXPECT_EQ(box->sharedMaterial(), *p.material) << p.name;
    }
    // The rollers are placed by their bodies instead, at 2 + 1.25 and 2 - 1.25.
    for (auto [body, x] : {std::pair{belt.rightCircle, 3.25f}, std::pair{belt.leftCircle, 0.75f}}) {
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->isKinematic());
        ExpectNear(body->position(), {x, 1}, body->object().name.c_str());
        const auto* circle = body->object().GetComponent<platform::CircleCollider2D>();
        EXPECT_FLOAT_EQ(circle->radius(), 0.25f);
        EXPECT_EQ(circle->sharedMaterial(), material);
        const platform::Transform* wheel = body->transform().Find("WheelMesh");
        ASSERT_NE(wheel, nullptr);
        // The wheel is scaled to the full thickness of 0.5, twice the collider's radius.
        ExpectNear(wheel->localScale(), {0.5f, 0.5f, 1}, "wheel");
    }
    EXPECT_EQ(belt.rightCircle->object().name, "RightCircle");
    EXPECT_EQ(belt.leftCircle->object().name, "LeftCircle");
    ExpectNear(belt.topRectStartPos, {2, 1}, "top start");
    ExpectNear(belt.bottomRectStartPos, {2, 1}, "bottom start");

    ASSERT_NE(belt.beltMeshTop, nullptr);
    ASSERT_NE(belt.beltMeshBottom, nullptr);
    EXPECT_EQ(belt.beltMeshTop->name, "TopBeltMesh");
    EXPECT_EQ(belt.beltMeshBottom->name, "BottomBeltMesh");
    ExpectNear(belt.beltMeshTop->transform().localPosition(), {0, 0.15f, 0}, "top visual");
    ExpectNear(belt.beltMeshBottom->transform().localPosition(), {0, -0.15f, 0}, "bottom visual");
    ExpectNear(belt.beltMeshTop->transform().localScale(), {0.2f, 2.5f, 0.8f}, "visual scale");
    // Turned a quarter about z and flipped about y, each visual's length (its y) lies along
    // the belt, the two facing opposite ways.
    const glm::vec3 topLength = belt.beltMeshTop->transform().localRotation() * glm::vec3(0, 1, 0);
    // Rotating the unit y vector shows where the visual's length ends up, without depending on how
    // the rotation is split into angles.
    const glm::vec3 bottomLength =
        belt.beltMeshBottom->transform().localRotation() * glm::vec3(0, 1, 0);
    // Either sign along x is accepted here; the next check then demands that the bottom visual
    // face the other way.
    EXPECT_NEAR(std::abs(topLength.x), 1.0f, kTol);
    ExpectNear(bottomLength, -topLength, "bottom visual against the top one");
    auto* mesh = belt.beltMeshTop->GetComponent<platform::MeshRenderer>();
    ExpectNear(mesh->material.mainTextureScale, {1, 5}, "texture scale");
}

TEST_F(BeltRig, RunVisualsScrollTheirTextureEveryStep) {
    ConveyerBelt& belt = Belt(moveDirection::right, 1, true);  // one step so far
    Step();
    Step();
    for (platform::Object* visual : {belt.beltMeshTop, belt.beltMeshBottom}) {
        const auto& material = visual->GetComponent<platform::MeshRenderer>()->material;
        // The building frame plus two more steps make three scrolls of 0.2, so the offset adds up
        // to 0.6 on both visuals.
        ExpectNear(material.mainTextureOffset, {0, 3 * 0.2f}, visual->name.c_str());
    }
}

TEST_F(BeltRig, WithoutVisualsTheBeltStillRuns) {
    ConveyerBelt& belt = Belt(moveDirection::right, 1, false);
    Step();
    EXPECT_EQ(belt.beltMeshTop, nullptr);
    EXPECT_EQ(belt.beltMeshBottom, nullptr);
    EXPECT_EQ(belt.rightCircle->transform().Find("WheelMesh"), nullptr);
    // The rollers turn at the same rate as in a belt with visuals, so the motion does not depend
    // on them.
    EXPECT_NEAR(belt.rightCircle->angularVelocity(), -1145.92f, 0.01f);
}

struct CarryCase {
    const char* name;
    moveDirection direction;
    // The world's step in seconds, which may differ from the 0.02 s used for the rollers' rate.
    double step;
};

// The parameter interface is added beside the rig, which already is a gtest fixture; TestWithParam
// would bring in a second test base.
class BeltCarries : public BeltRig, public ::testing::WithParamInterface<CarryCase> {};

// A box on the top run goes the belt's way, one pressed up under the bottom run (gravity
// reversed) the other way, at one step's travel per step of the world; the rollers keep the
// rate worked out for 0.02 s whatever the step, and the runs stay where they were built.
TEST_P(BeltCarries, BothRunsAtOneStepsTravelPerWorldStep) {
    const CarryCase& c = GetParam();
    // Must come before the belt is built, because building it already runs a frame of this length.
    engine.time().SetFixedDeltaTime(c.step);
    // A speed of 0.01 gives a travel of 0.001 per step, the figure used in the sums below.
    ConveyerBelt& belt = Belt(c.direction, 0.01f, false);
    // The top run's face at 1.245, the bottom run's at 0.755.
    platform::Rigidbody2D& onTop = Box("OnTop", {2, 1.35f}, 1);
    // Its upper face starts at 0.75, which is 0.005 below the bottom run, the same gap the other
    // box has above the top run.
    platform::Rigidbody2D& under = Box("Under", {2, 0.65f}, -1);
    // Half a second of world time whatever the step, so 25 steps at 0.02 s, for the boxes to
    // settle and reach the run's speed.
    const int steps = static_cast<int>(0.5 / c.step);
    for (int i = 0; i < steps; ++i) Step();

    const float sign = c.direction == moveDirection::right ? 1.0f : -1.0f;
    // The travel per step is fixed, so the speed per second depends on the step: 0.24 at 1/240 s
    // but 0.05 at 0.02 s. The checks allow two percent of it.
    const float surfaceSpeed = 0.001f / static_cast<float>(c.step);
    EXPECT_NEAR(onTop.velocity().x, sign * surfaceSpeed, 0.02f * surfaceSpeed);
    EXPECT_NEAR(under.velocity().x, -sign * surfaceSpeed, 0.02f * surfaceSpeed);
    EXPECT_GT(onTop.position().y, 1.3f);  // resting on the run, not fallen through
    EXPECT_LT(under.position().y, 0.7f);
    // A travel of 0.001 on a radius of 0.25 is 0.004 radians, or 0.229 degrees, and over 0.02 s
    // that gives about 11.46 degrees a second. The case's own step is left out on purpose.
    const float rollerRate = -sign * 0.001f * 57.29578f / 0.25f / 0.02f;
    EXPECT_NEAR(belt.leftCircle->angularVelocity(), rollerRate, 0.01f);
    EXPECT_NEAR(belt.rightCircle->angularVelocity(), rollerRate, 0.01f);
    // The boxes were carried although the runs end where they began, so the travel must not build
    // up in the bodies' positions.
    ExpectNear(belt.topRect->position(), belt.topRectStartPos, "top run");
    ExpectNear(belt.bottomRect->position(), belt.bottomRectStartPos, "bottom run");
}

// Only in the last case do the rollers' rims match the runs: 0.004 radians on 0.25 per 0.02 s is
// 0.05 units a second. At 1/240 s the rims keep that speed while the runs carry at 0.24.
INSTANTIATE_TEST_SUITE_P(
    Cases, BeltCarries,
    ::testing::Values(CarryCase{"RightAtWorldStep", moveDirection::right, 1.0 / 240},
                      CarryCase{"LeftAtWorldStep", moveDirection::left, 1.0 / 240},
                      CarryCase{"RightAtBeltStep", moveDirection::right, 0.02}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
