/*
 * Loads scenes by name and checks what the physics components make of their data. The first test
 * reads the values back from the components, from the Box2D bodies beneath them and from the
 * world's dump, so its numbers must change together with the AllParts scene. The second loads
 * faulty scenes and expects a SceneError whose text leads to the offending component.
 */
#include "PhysicsTestSupport.h"
#include "platform/core/SceneError.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/physics/WheelJoint2D.h"

using namespace platform;
using namespace physicstest;

namespace {

using SceneDataTest = PhysicsTest;

TEST_F(SceneDataTest, EveryPartIsBuiltFromItsFields) {
    engine.LoadSceneNow("AllParts");
    // Everything up to the bounds is read from the freshly loaded scene, before a step can move a
    // body.
    auto& sled = Get<Rigidbody2D>("Sled");
    EXPECT_FLOAT_EQ(sled.mass(), 120.0f);
    EXPECT_FLOAT_EQ(sled.body()->GetGravityScale(), 1.5f);
    EXPECT_TRUE(sled.body()->IsBullet());
    EXPECT_FALSE(sled.body()->IsSleepingAllowed());
    EXPECT_TRUE(Get<Rigidbody2D>("Sled/Seat").isKinematic());
    EXPECT_FALSE(Get<Rigidbody2D>("Sled/Lamp").IsAwake());
    EXPECT_FLOAT_EQ(Get<EdgeCollider2D>("Ground").friction(), 0.8f);
    EXPECT_EQ(Get<EdgeCollider2D>("Ground").sharedMaterial(),
              PhysicsMaterial2D::Load(engine.resources(), "grip"));
    // The concave outline is cut into triangles: the notch between its two horns is empty.
    auto& hull = Get<PolygonCollider2D>("Sled");
    // A simple outline of n corners cuts into n - 2 triangles, so three fixtures mean five
    // corners.
    EXPECT_EQ(hull.fixtures().size(), 3u);
    EXPECT_TRUE(hull.OverlapPoint({-0.8f, 2.8f}));
    EXPECT_TRUE(hull.OverlapPoint({0.8f, 2.8f}));
    EXPECT_FALSE(hull.OverlapPoint({0.0f, 2.8f}));
    const Bounds2D b = Get<BoxCollider2D>("Sled").bounds();
    EXPECT_NEAR(b.center().x, 0.0f, 1e-4f);
    EXPECT_NEAR(b.center().y, 2.25f, 1e-4f);
    // Extents are half sizes: the box is 2 x 0.5 and spans y from 2.0 to 2.5.
    EXPECT_NEAR(b.extents().x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.extents().y, 0.25f, 1e-5f);

    Steps(1);
    // One joint of each kind read below: wheel, spring, hinge, slider and fixed, all on the Sled.
    EXPECT_EQ(world->box2d().GetJointCount(), 5);
    auto& wheel = Get<WheelJoint2D>("Sled");
    EXPECT_EQ(wheel.connectedBody(), &Get<Rigidbody2D>("Sled/Wheel"));
    EXPECT_TRUE(wheel.useMotor());
    EXPECT_FLOAT_EQ(wheel.motor().motorSpeed, -1000.0f);
    EXPECT_FLOAT_EQ(wheel.suspension().frequency, 6.0f);
    auto& spring = Get<SpringJoint2D>("Sled");
    EXPECT_FLOAT_EQ(spring.frequency(), 10.0f);
    EXPECT_NEAR(spring.distance(), glm::length(glm::vec2(0.0f, 0.4f)), 1e-4f);
    auto& hinge = Get<HingeJoint2D>("Sled");
    EXPECT_TRUE(hinge.useLimits());
    EXPECT_FLOAT_EQ(hinge.breakForce(), 5000.0f);
    EXPECT_FLOAT_EQ(Get<SliderJoint2D>("Sled").limits().max, 0.2f);
    EXPECT_TRUE(Get<FixedJoint2D>("Sled").enableCollision());

    const nlohmann::json dump = world->Dump();
    EXPECT_EQ(dump["bodies"].size(), 7u);  // the static ground body and six rigid bodies
    EXPECT_EQ(dump["joints"].size(), 5u);
    // The checks rely on the dump's order: the shared static body comes first, then the Sled.
    const auto& ground = dump["bodies"][0];
    EXPECT_EQ(ground["type"], "Static");
    EXPECT_EQ(ground["shapes"][0]["shape"], "chain");
    EXPECT_EQ(ground["shapes"][0]["collider"], "Ground#EdgeCollider2D");
    EXPECT_EQ(dump["bodies"][1]["object"], "Sled");
    EXPECT_EQ(dump["bodies"][1]["mass"], 120.0f);
}

TEST_F(SceneDataTest, FaultsFailTheLoadNamingTheObject) {
    for (const auto& [scene, fragment] : std::vector<std::pair<const char*, const char*>>{
             {"BadBodyType", "Crate#Rigidbody2D.bodyType: \"Floaty\" is not one of Dynamic"},
             {"JointWithoutBody", "Hook#HingeJoint2D: a joint needs a Rigidbody2D"}}) {
        // Each scene gets its own engine, so a load that throws leaves nothing behind for the next
        // one. The physics system has to be added by hand, as the fixture's engine is not used.
        Engine e;
        e.AddSystem(std::make_unique<PhysicsWorld>());
        try {
            e.LoadSceneNow(scene);
            // Reached only when the load did not throw, which is itself the failure.
            ADD_FAILURE() << scene;
        } catch (const SceneError& err) {
            // The fragment may stand anywhere in the message; the first one stops at "Dynamic" and
            // leaves the rest of the list of allowed types open.
            EXPECT_NE(std::string(err.what()).find(fragment), std::string::npos) << err.what();
        }
    }
}

}  // namespace
