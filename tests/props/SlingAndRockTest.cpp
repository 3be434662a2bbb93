// The sling prop dragged with a pointer through the main camera, and the rolling rock, on a
// real engine with its pointer, input and physics systems.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/pointer/PointerInput.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "props/Collide.h"
#include "props/RollingRock.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;  // four physics steps
constexpr float kStep = 1.0f / 240.0f;
constexpr float kGravityPerFrame = 9.81f / 60.0f;

class SlingRig : public ::testing::Test {
protected:
    void SetUp() override {
        auto input = std::make_unique<platform::VirtualInput>();
        pointers = &engine.AddSystem(std::make_unique<platform::PointerInput>(*input));
        engine.AddSystem(std::move(input));
        engine.AddSystem(std::make_unique<platform::PhysicsWorld>());
        // 800 x 600 through a camera 5 units high: 60 pixels a unit, the origin at (400, 300).
        platform::Screen::Of(engine).SetResolution(800, 600, false);
        platform::Object& camera = engine.CreateObject("Main Camera");
        camera.tag = "MainCamera";
        camera.transform().SetPosition({0, 0, -10});
        camera.AddComponent<platform::Camera>()->orthographicSize = 5;

        platform::Object& o = engine.CreateObject("Linko");
        o.transform().SetPosition({1, 2, 0});  // off its line until the first frame
        body = o.AddComponent<platform::Rigidbody2D>();
        o.AddComponent<platform::BoxCollider2D>()->SetSize({0.5f, 0.5f});
        prop = o.AddComponent<kelkka::Collide>();
        prop->lockPos = 0;
        prop->springFactor = 100;
        // The first frame puts it on its line, the next one's steps bring its body there.
        Frames(2);
    }

    static glm::vec2 Screen(float x, float y) { return {400 + 60 * x, 300 + 60 * y}; }
    void Frames(int n) { engine.RunFrames(n, kFrame); }
    glm::vec3 At() const { return prop->transform().position(); }
    // Press on the prop at world (x, y), drag the pointer to (toX, toY), hold a few frames.
    void Drag(float x, float y, float toX, float toY) {
        pointers->PointerDown(platform::PointerInput::kMouse, Screen(x, y));
        Frames(1);
        pointers->PointerMove(platform::PointerInput::kMouse, Screen(toX, toY));
        Frames(3);
    }
    void Release(float x, float y) {
        pointers->PointerUp(platform::PointerInput::kMouse, Screen(x, y));
        Frames(1);
    }

    platform::Engine engine;
    platform::PointerInput* pointers = nullptr;
    platform::Rigidbody2D* body = nullptr;
    kelkka::Collide* prop = nullptr;
};

TEST_F(SlingRig, FloatsOnItsLineAndADragMovesItOnlyVertically) {
    EXPECT_FLOAT_EQ(body->gravityScale(), 0.0f);
    EXPECT_FLOAT_EQ(At().x, 0.0f);
    Frames(30);
    EXPECT_NEAR(At().y, 2.0f, 1e-5f);

    Drag(0, 2, -2, 3);  // two to the left and one up
    EXPECT_FLOAT_EQ(At().x, 0.0f);
    EXPECT_NEAR(At().y, 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(body->velocity().y, 0.0f);
    Release(-2, 3);
    EXPECT_TRUE(prop->straight);
    EXPECT_FLOAT_EQ(At().x, 0.0f);
    EXPECT_NEAR(prop->finalPosition.y - prop->initialPosition.y, 1.0f, 1e-4f);
    // Pulled back down by 100 for one step, then falling.
    EXPECT_NEAR(body->velocity().y, -100 * kStep - kGravityPerFrame, 1e-3f);
}

// Once its first collision has freed it, the pull of a drag two units to the left,
// 100 a unit, is a force of (200, 0) for one step: 0.83 m/s on a 1 kg prop, not the
// 200 m/s of an impulse. The grab point stays under the pointer.
TEST_F(SlingRig, LetGoItIsPulledBackTowardsWhereTheDragBegan) {
    prop->straight = false;
    Drag(0.2f, 2.1f, -1.8f, 2.1f);
    EXPECT_NEAR(At().x, -2.0f, 1e-4f);
    EXPECT_NEAR(At().y, 2.0f, 1e-4f);
    Release(-1.8f, 2.1f);
    EXPECT_NEAR(prop->initialPosition.x - prop->finalPosition.x, 2.0f, 1e-4f);
    EXPECT_NEAR(body->velocity().x, 200 * kStep, 1e-3f);
    EXPECT_NEAR(body->velocity().y, -kGravityPerFrame, 1e-3f);
    EXPECT_FLOAT_EQ(body->gravityScale(), 1.0f);
}

// Two fingers, two props: each follows the finger that holds it.
TEST_F(SlingRig, EachHeldPropFollowsItsOwnPointer) {
    platform::Object& o = engine.CreateObject("Linko2");
    o.transform().SetPosition({3, 2, 0});
    o.AddComponent<platform::Rigidbody2D>();
    o.AddComponent<platform::BoxCollider2D>()->SetSize({0.5f, 0.5f});
    auto* other = o.AddComponent<kelkka::Collide>();
    other->lockPos = 3;
    Frames(1);
    prop->straight = other->straight = false;
    pointers->PointerDown(1, Screen(0, 2));
    pointers->PointerDown(2, Screen(3, 2));
    Frames(1);
    pointers->PointerMove(1, Screen(-1, 2.5f));
    pointers->PointerMove(2, Screen(4, 1));
    Frames(2);
    EXPECT_NEAR(At().x, -1.0f, 1e-4f);
    EXPECT_NEAR(At().y, 2.5f, 1e-4f);
    EXPECT_NEAR(other->transform().position().x, 4.0f, 1e-4f);
    EXPECT_NEAR(other->transform().position().y, 1.0f, 1e-4f);
}

TEST_F(SlingRig, ReleasedWithoutMovingItGetsNoForceButFalls) {
    pointers->PointerDown(platform::PointerInput::kMouse, Screen(0, 2));
    pointers->PointerUp(platform::PointerInput::kMouse, Screen(0, 2));
    Frames(1);
    EXPECT_FLOAT_EQ(body->velocity().x, 0.0f);
    EXPECT_NEAR(body->velocity().y, -kGravityPerFrame, 1e-4f);
    Frames(30);
    EXPECT_LT(At().y, 1.0f);
    EXPECT_FLOAT_EQ(At().x, 0.0f);
}

TEST_F(SlingRig, ItsFirstCollisionFreesItFromItsLine) {
    platform::Object& ball = engine.CreateObject("Kuula");
    ball.transform().SetPosition({0, 3, 0});
    ball.AddComponent<platform::Rigidbody2D>();
    ball.AddComponent<platform::CircleCollider2D>()->SetRadius(0.2f);
    Frames(5);
    EXPECT_TRUE(prop->straight);
    Frames(40);
    ASSERT_FALSE(prop->straight);
    prop->transform().SetPosition({1, 2, 0});
    Frames(1);
    EXPECT_NEAR(At().x, 1.0f, 0.05f);
}

// A constant torque: after one second the spin is torque / inertia degrees a second, the
// same whatever the step, where an impulse each step would spin it 240 times as fast.
TEST(RollingRockTest, TurnsItsBodyWithAConstantTorque) {
    platform::Engine engine;
    engine.AddSystem(std::make_unique<platform::PhysicsWorld>());
    platform::Object& rock = engine.CreateObject("Kivi");
    auto* body = rock.AddComponent<platform::Rigidbody2D>();
    body->SetGravityScale(0);
    body->SetMass(2);
    body->SetAngularDrag(0);
    rock.AddComponent<platform::CircleCollider2D>()->SetRadius(0.5f);
    auto* roller = rock.AddComponent<kelkka::RollingRock>();
    roller->rollTorque = -10;
    engine.RunFrames(60, kFrame);
    EXPECT_EQ(roller->rigidbody2, body);
    EXPECT_NEAR(body->angularVelocity(), -10.0f / body->inertia(), 0.05f);
}

}  // namespace
