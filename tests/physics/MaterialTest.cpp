/*
 * Checks surface materials and the physics settings. Materials are loaded by name as shared
 * assets, copied with Instantiate() and handed to colliders, so that a write to one copy reaches
 * the colliders holding it and leaves the asset's users alone. The settings tests parse a shipped
 * file or inline JSON, then ask which pairs of layers collide.
 */
#include "PhysicsTestSupport.h"
#include "platform/core/SceneError.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody2D.h"

using namespace platform;
using namespace physicstest;

namespace {

class MaterialTest : public PhysicsTest {
protected:
    // A half-metre box: at y = 0.75 its underside is at 0.5, the top of the test's one-metre-high
    // floor centred on 0, so it starts resting there.
    BoxCollider2D& Block(const char* name, glm::vec2 at, std::shared_ptr<PhysicsMaterial2D> m) {
        Object& o = engine.CreateObject(name);
        o.transform().SetPosition({at, 0.0f});
        o.AddComponent<Rigidbody2D>();
        auto* box = o.AddComponent<BoxCollider2D>();
        box->SetSize({0.5f, 0.5f});
        box->SetSharedMaterial(std::move(m));
        return *box;
    }
};

TEST_F(MaterialTest, LoadedByNameOnceAndShared) {
    auto grip = PhysicsMaterial2D::Load(engine.resources(), "grip");
    ASSERT_NE(grip, nullptr);
    EXPECT_EQ(grip->name, "grip");
    EXPECT_FLOAT_EQ(grip->friction(), 0.8f);
    EXPECT_FLOAT_EQ(grip->bounciness(), 0.1f);
    // The same pointer must come back, not just equal values. A name that is absent or isn't a
    // material gives null instead of an exception.
    EXPECT_EQ(PhysicsMaterial2D::Load(engine.resources(), "grip"), grip);
    EXPECT_EQ(PhysicsMaterial2D::Load(engine.resources(), "missing"), nullptr);
    EXPECT_EQ(PhysicsMaterial2D::Load(engine.resources(), "notamaterial"), nullptr);
    auto copy = grip->Instantiate();
    copy->SetFriction(0.1f);
    EXPECT_FLOAT_EQ(grip->friction(), 0.8f);
}

// The track's rollers share one instance, and the garage's grade changes all of them, also
// while they touch the ground; a collider with the loaded asset is left alone.
TEST_F(MaterialTest, AnInstanceRetunesEveryColliderThatSharesIt) {
    Object& ground = engine.CreateObject("Ground");
    auto* floor = ground.AddComponent<BoxCollider2D>();
    floor->SetSize({100, 1});
    floor->SetSharedMaterial(PhysicsMaterial2D::Load(engine.resources(), "grip"));
    auto ice = PhysicsMaterial2D::Load(engine.resources(), "ice");
    auto rollers = ice->Instantiate();
    BoxCollider2D& a = Block("A", {0, 0.75f}, rollers);
    BoxCollider2D& b = Block("B", {5, 0.75f}, rollers);
    // C holds the asset itself, not the copy, so it must go on sliding. It starts ahead of A and B
    // and so doesn't run into them once they stop.
    BoxCollider2D& c = Block("C", {10, 0.75f}, ice);
    for (auto* box : {&a, &b, &c}) box->attachedRigidbody()->SetVelocity({3, 0});
    Steps(60);
    for (auto* box : {&a, &b, &c}) EXPECT_NEAR(box->attachedRigidbody()->velocity().x, 3.0f, 0.01f);
    // The blocks already touch the floor, and Box2D stores friction in a contact when the contact
    // is created, so the new value must reach existing contacts too. Stopping from 3 m/s within
    // 120 steps, half a second, takes at least 6 m/s² of braking.
    rollers->SetFriction(1.0f);
    EXPECT_FLOAT_EQ(a.friction(), 1.0f);
    Steps(120);
    EXPECT_NEAR(a.attachedRigidbody()->velocity().x, 0.0f, 0.01f);
    EXPECT_NEAR(b.attachedRigidbody()->velocity().x, 0.0f, 0.01f);
    EXPECT_NEAR(c.attachedRigidbody()->velocity().x, 3.0f, 0.01f);
    EXPECT_FLOAT_EQ(c.friction(), 0.0f);
}

TEST_F(MaterialTest, EveryShippedMaterialLoads) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SHIPPED_DATA "/materials")) {
        auto m = PhysicsMaterial2D::LoadResource(entry.path());
        // A file that doesn't load ends the test here, before the pointer is used.
        ASSERT_NE(m, nullptr) << entry.path();
        EXPECT_GE(m->friction(), 0.0f) << entry.path();
        ++count;
    }
    // Without this an empty folder would pass with nothing checked.
    EXPECT_GT(count, 0);
    EXPECT_NE(PhysicsMaterial2D::LoadResource(SHIPPED_DATA "/materials/takapyora5.json"), nullptr);
}

TEST(PhysicsSettings, ShippedFileParses) {
    const PhysicsSettings s = LoadPhysicsSettings(SHIPPED_DATA "/physics.json");
    EXPECT_EQ(s.gravity, glm::vec2(0.0f, -9.81f));
    const int sled = LayerFromName("Sled"), ground = LayerFromName("Ground");
    EXPECT_TRUE(s.LayersCollide(sled, ground));
    EXPECT_FALSE(s.LayersCollide(sled, LayerFromName("Rider")));
    EXPECT_FALSE(s.LayersCollide(LayerFromName("Background"), ground));
}

TEST(PhysicsSettings, IgnoredPairsGoBothWaysAndFaultsNameTheFile) {
    const auto s = ParsePhysicsSettings(
        nlohmann::json::parse(R"({"ignore": {"Props": ["Sensor"], "Water": ["*"]}})"), "t.json");
    const int props = LayerFromName("Props"), sensor = LayerFromName("Sensor");
    EXPECT_FALSE(s.LayersCollide(props, sensor));
    EXPECT_FALSE(s.LayersCollide(sensor, props));
    EXPECT_TRUE(s.LayersCollide(props, props));
    // The "*" covers each layer, Water itself included, whereas naming Sensor leaves Props
    // colliding with itself.
    for (int l = 0; l < kLayerCount; ++l) EXPECT_FALSE(s.LayersCollide(l, LayerFromName("Water")));
    // Each text is valid JSON, so the settings parser has to find the fault: an unknown layer, a
    // gravity with one number, a misspelt key, and an iteration count of zero.
    for (const char* bad : {R"({"ignore": {"Props": ["Nowhere"]}})", R"({"gravity": [0]})",
                            R"({"gravty": [0, 1]})", R"({"velocityIterations": 0})"}) {
        try {
            ParsePhysicsSettings(nlohmann::json::parse(bad), "t.json");
            ADD_FAILURE() << bad;
        } catch (const SceneError& e) {
            // Searching backwards from position 0 can match only at the start, so the message must
            // begin with the file name.
            EXPECT_EQ(std::string(e.what()).rfind("t.json: ", 0), 0u) << e.what();
        }
    }
}

}  // namespace
