#include <cmath>

#include "PhysicsTestSupport.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"

using namespace platform;
using namespace physicstest;

namespace {

class BodyTest : public PhysicsTest {
protected:
    Rigidbody2D& Box(const char* name, glm::vec2 at, glm::vec2 size, Transform* parent = nullptr) {
        Object& o = engine.CreateObject(name, parent);
        o.transform().SetPosition({at, 0.0f});
        auto* rb = o.AddComponent<Rigidbody2D>();
        o.AddComponent<BoxCollider2D>()->SetSize(size);
        return *rb;
    }
};

// A run of a conveyor belt: every step it is put back by one step's travel and moved to its
// start again, which gives it a velocity without changing its place.
class BeltRun : public Component {
public:
    glm::vec2 travel{0.0f};
    glm::vec2 start{0.0f};
    Rigidbody2D* rb = nullptr;
    void Start() override {
        rb = GetComponent<Rigidbody2D>();
        start = rb->position();
    }
    void FixedUpdate() override {
        rb->SetPosition(start - travel);
        rb->MovePosition(start);
    }
};

struct BeltCase {
    float travelPerStep;
    float expectedSpeed;
};

class KinematicBelt : public BodyTest, public ::testing::WithParamInterface<BeltCase> {};

TEST_P(KinematicBelt, CarriesWhatRestsOnIt) {
    Rigidbody2D& belt = Box("Belt", {0, 0}, {20, 0.5f});
    belt.SetIsKinematic(true);
    belt.object().AddComponent<BeltRun>()->travel = {GetParam().travelPerStep, 0.0f};
    Rigidbody2D& load = Box("Load", {0, 0.5f}, {0.5f, 0.5f});
    Steps(480);
    EXPECT_NEAR(load.velocity().x, GetParam().expectedSpeed, 0.05f);
    EXPECT_NEAR(belt.position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(belt.position().y, 0.0f, 1e-4f);
    EXPECT_EQ(belt.velocity(), glm::vec2(0.0f));  // a kinematic move lasts one step
}

INSTANTIATE_TEST_SUITE_P(Cases, KinematicBelt,
                         ::testing::Values(BeltCase{0.0f, 0.0f},
                                           BeltCase{0.01f, 2.4f},  // 0.01 m × 240 per second
                                           BeltCase{-0.01f, -2.4f}));

// A collider's surface velocity rubs what rests on it along while its body stays put, with
// the surface collider first in Box2D's contact (a box under a circle) or second (a circle
// under a box). The loads cannot turn, so they end up going at the surface's speed.
struct SurfaceCase {
    const char* name;
    bool roundGround;
    float speed;
};

class MovingSurface : public BodyTest, public ::testing::WithParamInterface<SurfaceCase> {};

TEST_P(MovingSurface, CarriesWhatRestsOnItAtItsSpeed) {
    const SurfaceCase& c = GetParam();
    Object& ground = engine.CreateObject("Ground");
    Collider2D* surface = nullptr;
    Rigidbody2D* load = nullptr;
    if (c.roundGround) {
        ground.transform().SetPosition({0, -20, 0});
        auto* circle = ground.AddComponent<CircleCollider2D>();
        circle->SetRadius(20);
        surface = circle;
        load = &Box("Load", {0, 0.25f}, {0.5f, 0.5f});
    } else {
        ground.AddComponent<BoxCollider2D>()->SetSize({40, 1});
        surface = ground.GetComponent<BoxCollider2D>();
        Object& o = engine.CreateObject("Load");
        o.transform().SetPosition({0, 0.75f, 0});
        load = o.AddComponent<Rigidbody2D>();
        o.AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    }
    load->SetFixedRotation(true);
    surface->SetSurfaceVelocity({c.speed, 0});
    Steps(240);
    EXPECT_NEAR(load->velocity().x, c.speed, 0.05f);
    EXPECT_EQ(ground.transform().position(), c.roundGround ? glm::vec3(0, -20, 0) : glm::vec3(0));
    // Stopping the surface lets friction stop the load.
    surface->SetSurfaceVelocity({0, 0});
    Steps(240);
    EXPECT_NEAR(load->velocity().x, 0.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Cases, MovingSurface,
                         ::testing::Values(SurfaceCase{"BoxUnderCircle", false, 2.4f},
                                           SurfaceCase{"BoxUnderCircleBackwards", false, -2.4f},
                                           SurfaceCase{"CircleUnderBox", true, 2.4f},
                                           SurfaceCase{"CircleUnderBoxBackwards", true, -2.4f}),
                         [](const auto& param) { return std::string(param.param.name); });

class StepCounter : public Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

TEST_F(BodyTest, TimeScaleZeroRunsNoStep) {
    Rigidbody2D& box = Box("Box", {0, 10}, {1, 1});
    auto* counter = box.object().AddComponent<StepCounter>();
    engine.time().SetTimeScale(0.0f);
    engine.RunFrames(30, 1.0 / 60.0);
    EXPECT_EQ(world->stepCount(), 0);
    EXPECT_EQ(counter->steps, 0);
    EXPECT_EQ(box.position(), glm::vec2(0, 10));
    EXPECT_EQ(box.transform().position().y, 10.0f);
    engine.time().SetTimeScale(1.0f);
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(world->stepCount(), 4);
    EXPECT_EQ(counter->steps, 4);
    EXPECT_LT(box.position().y, 10.0f);
}

// A body under a moved and turned parent starts where its object is, and its object follows
// it in the parent's coordinates.
TEST_F(BodyTest, ObjectsFollowTheirBodies) {
    Object& parent = engine.CreateObject("Sled");
    parent.transform().SetPosition({10, 0, 2});
    parent.transform().SetEulerAngles({0, 0, 90});
    parent.transform().SetLocalScale({2, 2, 2});
    Object& child = engine.CreateObject("Wheel", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0.5f});
    auto* rb = child.AddComponent<Rigidbody2D>();
    child.AddComponent<CircleCollider2D>();
    EXPECT_NEAR(rb->position().x, 10.0f, 1e-5f);
    EXPECT_NEAR(rb->position().y, 2.0f, 1e-5f);
    EXPECT_NEAR(rb->rotation(), 90.0f, 1e-3f);

    rb->SetGravityScale(0.0f);
    rb->SetVelocity({0, -3});
    rb->SetAngularVelocity(720.0f);
    rb->SetAngularDrag(0.0f);
    Steps(240);
    EXPECT_NEAR(rb->rotation(), 810.0f, 0.5f);  // counts whole turns
    EXPECT_NEAR(rb->position().y, -1.0f, 1e-3f);
    const glm::vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, rb->position().x, 1e-4f);
    EXPECT_NEAR(p.y, rb->position().y, 1e-4f);
    EXPECT_NEAR(p.z, 3.0f, 1e-5f);  // depth is left alone
    EXPECT_NEAR(child.transform().eulerAngles().z, 90.0f, 0.5f);
    EXPECT_NEAR(child.transform().localScale().x, 1.0f, 1e-6f);

    // Moved by code between steps: the body goes along and keeps its velocity.
    child.transform().SetPosition({-4, 7, 3});
    Steps(1);
    EXPECT_NEAR(rb->position().x, -4.0f, 1e-4f);
    EXPECT_NEAR(rb->position().y, 7.0f - 3.0f / 240.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, -3.0f, 1e-4f);
}

TEST_F(BodyTest, ASleepingBodyMovedByCodeWakesUp) {
    Object& ground = engine.CreateObject("Ground");
    ground.AddComponent<BoxCollider2D>()->SetSize({20, 1});
    Rigidbody2D& box = Box("Box", {0, 1}, {1, 1});
    Steps(480);
    ASSERT_TRUE(box.IsSleeping());
    box.transform().SetPosition({0, 5, 0});
    Steps(24);
    EXPECT_LT(box.position().y, 5.0f - 0.04f);
    box.Sleep();
    box.SetPosition({3, 5});
    Steps(24);
    EXPECT_LT(box.position().y, 5.0f - 0.04f);
}

// A crate parented under a moving body but resting on its own falls asleep; its object must
// stay where the crate is while the parent moves on.
TEST_F(BodyTest, ASleepingChildStaysPutUnderAMovingParent) {
    Object& ledge = engine.CreateObject("Ledge");
    ledge.transform().SetPosition({5, 0, 0});
    ledge.AddComponent<BoxCollider2D>()->SetSize({2, 1});
    Rigidbody2D& mover = Box("Mover", {0, 10}, {1, 1});
    mover.SetGravityScale(0.0f);
    mover.SetVelocity({1, 0});
    Rigidbody2D& crate = Box("Crate", {5, 0.75f}, {0.5f, 0.5f}, &mover.transform());
    Steps(480);
    ASSERT_TRUE(crate.IsSleeping());
    ASSERT_TRUE(mover.IsAwake());
    EXPECT_NEAR(crate.transform().position().x, crate.position().x, 1e-4f);
    EXPECT_NEAR(crate.transform().position().y, crate.position().y, 1e-4f);
}

TEST_F(BodyTest, CollidersBelowABodyBelongToIt) {
    Object& sled = engine.CreateObject("Sled");
    auto* rb = sled.AddComponent<Rigidbody2D>();
    rb->SetMass(50.0f);
    Object& ski = engine.CreateObject("Ski", &sled.transform());
    ski.transform().SetLocalPosition({2, 0, 0});
    auto* collider = ski.AddComponent<BoxCollider2D>();
    EXPECT_EQ(collider->attachedRigidbody(), rb);
    EXPECT_FLOAT_EQ(rb->mass(), 50.0f);  // the body's own mass, not the shapes'
    EXPECT_NEAR(rb->centerOfMass().x, 2.0f, 1e-5f);
    // A 1 × 1 box 50 kg heavy turns with 50/6 kg·m² about its centre.
    EXPECT_NEAR(rb->inertia(), 50.0f / 6.0f, 1e-3f);

    // A trigger with no density senses without moving the centre or the inertia.
    Object& sensor = engine.CreateObject("Sensor", &sled.transform());
    sensor.transform().SetLocalPosition({-3, -1, 0});
    auto* sensing = sensor.AddComponent<CircleCollider2D>();
    sensing->SetIsTrigger(true);
    sensing->SetDensity(0.0f);
    EXPECT_NEAR(rb->centerOfMass().x, 2.0f, 1e-5f);
    EXPECT_NEAR(rb->inertia(), 50.0f / 6.0f, 1e-3f);

    rb->SetCenterOfMass(rb->centerOfMass() + glm::vec2(0.0f, 0.0f));
    EXPECT_NEAR(rb->centerOfMass().x, 2.0f, 1e-5f);
    rb->SetCenterOfMass(rb->centerOfMass() + glm::vec2(-1.0f, 0.5f));
    EXPECT_NEAR(rb->centerOfMass().x, 1.0f, 1e-5f);
    EXPECT_NEAR(rb->centerOfMass().y, 0.5f, 1e-5f);
    EXPECT_NEAR(rb->inertia(), 50.0f / 6.0f, 1e-3f);
    // A set centre stays where it was put when the shapes change.
    ski.AddComponent<CircleCollider2D>()->SetOffset({5, 0});
    EXPECT_NEAR(rb->centerOfMass().x, 1.0f, 1e-5f);
    rb->SetMass(20.0f);
    EXPECT_FLOAT_EQ(rb->mass(), 20.0f);

    rb->SetUseAutoMass(true);
    collider->SetDensity(3.0f);
    EXPECT_NEAR(rb->mass(), 3.0f + 3.14159f * 0.25f, 1e-3f);

    // Without its body the collider is static: it stops falling.
    rb->SetEnabled(false);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    EXPECT_TRUE(collider->inWorld());
    Steps(10);
    EXPECT_EQ(ski.transform().position().y, 0.0f);
    rb->SetEnabled(true);
    EXPECT_EQ(collider->attachedRigidbody(), rb);
    Steps(10);
    EXPECT_LT(ski.transform().position().y, 0.0f);
}

// In the test settings Props and Sensor do not meet.
TEST_F(BodyTest, LayersThatDoNotMeetPassThroughEachOther) {
    Object& floor = engine.CreateObject("Floor");
    floor.layer = LayerFromName("Sensor");
    floor.AddComponent<BoxCollider2D>()->SetSize({20, 1});
    Rigidbody2D& ghost = Box("Ghost", {-4, 1}, {0.5f, 0.5f});
    ghost.object().layer = LayerFromName("Props");
    Rigidbody2D& crate = Box("Crate", {0, 1}, {0.5f, 0.5f});
    Rigidbody2D& barrel = Box("Barrel", {4, 1}, {0.5f, 0.5f});
    Steps(240);
    EXPECT_LT(ghost.position().y, -1.0f);
    EXPECT_NEAR(crate.position().y, 0.75f, 0.02f);
    EXPECT_NEAR(barrel.position().y, 0.75f, 0.02f);
    // A change of layer takes effect at the next step, touching or not.
    crate.object().layer = LayerFromName("Props");
    world->IgnoreLayerCollision(0, LayerFromName("Sensor"));
    EXPECT_TRUE(world->GetIgnoreLayerCollision(LayerFromName("Sensor"), 0));
    Steps(240);
    EXPECT_LT(crate.position().y, -1.0f);
    EXPECT_LT(barrel.position().y, -1.0f);
}

TEST_F(BodyTest, ForcesTorquesAndImpulses) {
    Rigidbody2D& box = Box("Box", {0, 0}, {1, 1});
    box.SetGravityScale(0.0f);
    box.SetAngularDrag(0.0f);
    box.SetMass(2.0f);
    box.AddForce({0, 0}, ForceMode2D::Impulse);
    box.AddForce({4, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(box.velocity().x, 2.0f, 1e-5f);
    // Applied for one step, a force changes the velocity by F·Δ/m.
    box.AddForce({0, 480.0f});
    Steps(1);
    EXPECT_NEAR(box.velocity().y, 1.0f, 1e-4f);
    Steps(1);
    EXPECT_NEAR(box.velocity().y, 1.0f, 1e-4f);
    // Degree units: a torque equal to the inertia turns the body 1 °/s faster each second.
    const float inertia = box.inertia();
    box.AddTorque(inertia * 240.0f);
    Steps(1);
    EXPECT_NEAR(box.angularVelocity(), 1.0f, 1e-3f);
    box.AddTorque(inertia * 9.0f, ForceMode2D::Impulse);
    EXPECT_NEAR(box.angularVelocity(), 10.0f, 1e-3f);
    // Off centre, an impulse also turns the body.
    box.AddForceAtPosition({0, 1}, box.worldCenterOfMass() + glm::vec2(0.5f, 0),
                           ForceMode2D::Impulse);
    EXPECT_GT(box.angularVelocity(), 10.0f);
}

TEST_F(BodyTest, SceneLoadMakesANewWorldAndKeepsWhatWasKept) {
    engine.LoadSceneNow("Triggers");
    Steps(2);
    Rigidbody2D& kept = Box("Kept", {0, 20}, {1, 1});
    kept.object().DontDestroyOnLoad();
    kept.SetGravityScale(0.0f);
    kept.SetVelocity({1, 0});
    const b2World* before = &world->box2d();
    engine.LoadSceneNow("WheelMotor");
    EXPECT_NE(&world->box2d(), before);
    // The static ground body, the chassis, the wheel and the kept box.
    EXPECT_EQ(world->box2d().GetBodyCount(), 4);
    EXPECT_EQ(kept.velocity(), glm::vec2(1, 0));
    EXPECT_EQ(kept.GetComponent<Collider2D>()->fixtures().size(), 1u);
    Steps(240);
    EXPECT_NEAR(kept.position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(Get<WheelJoint2D>("Chassis").jointSpeed(), -14000.0f, 140.0f);
}

// The old world goes whole with what the scene left in it; a kept pair, its joint and a
// collider on a child of a kept body move over intact, and what went leaves nothing behind.
TEST_F(BodyTest, SceneLoadDropsTheOldSceneWholeButMovesKeptJointsAndChildColliders) {
    engine.LoadSceneNow("Triggers");
    for (int i = 0; i < 50; ++i) {
        Rigidbody2D& a = Box("A", {i * 3.0f, 5}, {1, 1});
        Rigidbody2D& b = Box("B", {i * 3.0f + 1, 5}, {1, 1}, &a.transform());
        a.object().AddComponent<HingeJoint2D>()->SetConnectedBody(&b);
    }
    Steps(1);
    Rigidbody2D& root = Box("KeptRoot", {0, 20}, {1, 1});
    root.SetGravityScale(0.0f);
    Rigidbody2D& arm = Box("KeptArm", {2, 20}, {1, 1}, &root.transform());
    arm.SetGravityScale(0.0f);
    auto* hinge = root.object().AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(&arm);
    Object& tip = engine.CreateObject("Tip", &arm.transform());
    tip.transform().SetPosition({3, 20, 0});
    tip.AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    root.object().DontDestroyOnLoad();
    Steps(1);
    engine.LoadSceneNow("WheelMotor");
    // The static ground body, the chassis, the wheel and the kept two.
    EXPECT_EQ(world->box2d().GetBodyCount(), 5);
    Steps(2);
    EXPECT_EQ(world->box2d().GetJointCount(), 2);  // the wheel's and the kept hinge
    ASSERT_NE(hinge->joint(), nullptr);
    EXPECT_EQ(hinge->joint()->GetBodyB(), arm.body());
    EXPECT_EQ(tip.GetComponent<Collider2D>()->attachedRigidbody(), &arm);
    EXPECT_EQ(tip.GetComponent<Collider2D>()->fixtures().front()->GetBody(), arm.body());
}

}  // namespace
