// The following camera and the scrolling backgrounds.
#include <gtest/gtest.h>

#include "app/Game.h"
#include "dormant/presentation/Done_BGScroller.h"
#include "platform/core/Layers.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/services/prefs/PrefsStore.h"
#include "presentation/FollowZoom.h"
#include "presentation/FreeParallaxDemo.h"
#include "presentation/ParallaxLayers.h"
#include "presentation/Parallaxing.h"
#include "presentation/SmoothFollow2D.h"
#include "presentation/Smoothing.h"
#include "racestate/RaceState.h"
#include "support/TempDir.h"

using namespace kelkka;

namespace {

class CameraFollowTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.LoadScene("Sandbox");
        camera = &game.engine().Instantiate("RaceCamera", {0, 0, -10});
    }
    void TearDown() override {
        platform::SetActivePrefsStore(nullptr);
    }
    testsupport::TempDir dir;
    Game game{{.headless = true, .dataDir = dir.Path()}};
    platform::Object* camera = nullptr;
};

TEST_F(CameraFollowTest, HoldsTheTargetAtItsViewportPoint) {
    platform::Object& sled = game.engine().CreateObject("Sled");
    sled.tag = "Player";
    sled.transform().SetPosition({40.0f, 12.0f, 0.0f});
    game.Step(3);
    auto* cam = camera->GetComponent<platform::Camera>();
    // Where the race camera's data asks the follow to hold the sled.
    const glm::vec2 held = camera->GetComponent<SmoothFollow2D>()->position;
    glm::vec3 v = cam->WorldToViewportPoint(sled.transform().position());
    EXPECT_NEAR(v.x, held.x, 1e-3f);
    EXPECT_NEAR(v.y, held.y, 1e-3f);
    EXPECT_FLOAT_EQ(camera->transform().position().z, -10.0f);
    // Moving on, the target stays put on screen.
    for (int i = 0; i < 30; ++i) {
        sled.transform().SetPosition(sled.transform().position() + glm::vec3(0.5f, 0.1f, 0));
        game.Step(1);
    }
    v = cam->WorldToViewportPoint(sled.transform().position());
    EXPECT_NEAR(v.x, held.x, 1e-3f);
    EXPECT_NEAR(v.y, held.y, 1e-3f);
}

// The mountains and hills under the race camera stand on the lowest snow in view, wherever
// the sled is: on the flat, with a drop ahead, and high over the snow on a jump.
TEST_F(CameraFollowTest, TheBackgroundLayersStandOnTheLowestSnowInView) {
    platform::Engine& e = game.engine();
    platform::Object& ground = e.CreateObject("Ground");
    ground.layer = platform::LayerFromName("Ground");
    // Flat snow at 0 up to x = 40, then a step down to -3 (within a close view's height).
    ground.AddComponent<platform::EdgeCollider2D>()->SetPoints(
        {{-300.0f, 0.0f}, {40.0f, 0.0f}, {40.1f, -3.0f}, {600.0f, -3.0f}});
    platform::Object& sled = e.CreateObject("Sled");
    sled.tag = "Player";
    auto* body = sled.AddComponent<platform::Rigidbody2D>();
    body->SetBodyType(platform::RigidbodyType2D::Kinematic);
    auto* zoom = camera->GetComponent<FollowZoom>();
    auto* cam = camera->GetComponent<platform::Camera>();
    const float baseSize = cam->orthographicSize;
    struct Case {
        glm::vec2 sled;
        float lowestSnow;
    };
    for (Case c : {Case{{0.0f, 1.0f}, 0.0f}, Case{{30.0f, 1.0f}, -3.0f}, Case{{-200.0f, 15.0f}, 0.0f}}) {
        body->SetPosition(c.sled);
        sled.transform().SetPosition({c.sled.x, c.sled.y, 0.0f});
        game.Step(60 * 4);  // the zoom and the layers settle
        const float scale = cam->orthographicSize / baseSize;
        EXPECT_NEAR(zoom->horizon->position().y, c.lowestSnow + zoom->horizonLift * scale, 0.05f)
            << c.sled.x << ", " << c.sled.y;
        // The snow under the sled is in view (the case over the flat is a jump).
        EXPECT_GT(cam->WorldToViewportPoint({c.sled.x, 0.0f, 0.0f}).y, 0.0f);
    }
}

// A camera step of +1 moves a layer's goal by its z (before the blend).
TEST_F(CameraFollowTest, ParallaxGoalMovesByTheLayersDepth) {
    platform::Engine& e = game.engine();
    auto* p = e.CreateObject("Parallax").AddComponent<Parallaxing>();
    p->smoothing = 60.0f;  // blends all the way in one 1/60 s frame
    for (float z : {2.0f, -2.0f, 0.0f}) {
        platform::Object& layer = e.CreateObject("Layer");
        layer.transform().SetPosition({0.0f, 0.0f, z});
        p->backgrounds.push_back(&layer.transform());
    }
    game.Step(1);
    camera->transform().SetPosition(camera->transform().position() + glm::vec3(1, 0, 0));
    game.Step(1);
    EXPECT_NEAR(p->backgrounds[0]->position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(p->backgrounds[1]->position().x, -2.0f, 1e-4f);
    EXPECT_NEAR(p->backgrounds[2]->position().x, 0.0f, 1e-4f);
}

TEST_F(CameraFollowTest, SpeedScrollerRestsBelowTwentyAndScrollsAtIt) {
    platform::Engine& e = game.engine();
    platform::Object& bg = e.CreateObject("Bg");
    bg.transform().SetPosition({5, 1, 0});
    auto* s = bg.AddComponent<Done_BGScroller>();
    s->tileSizeX = 7.0f;
    RaceState::Of(game.engine()).facts().Vauhti = 19.9f;
    game.Step(30);
    EXPECT_FLOAT_EQ(bg.transform().position().x, 5.0f);
    RaceState::Of(game.engine()).facts().Vauhti = 20.0f;
    game.Step(1);
    const float t = static_cast<float>(e.time().time());
    EXPECT_NEAR(bg.transform().position().x, 5.0f + Repeat(20.0f * t, 7.0f), 1e-3f);
}

TEST_F(CameraFollowTest, PackageParallaxFollowsTheSledSpeed) {
    auto* demo = camera->GetComponent<FreeParallaxDemo>();
    ASSERT_NE(demo->parallax, nullptr);
    struct Case {
        float speed;
        float scroll;
    };
    // Above 1: minus the speed; between -1 and 1: still; below -1: the last value kept.
    for (Case c : {Case{12.0f, -12.0f}, Case{-3.0f, -12.0f}, Case{0.5f, 0.0f}, Case{-5.0f, 0.0f}}) {
        RaceState::Of(game.engine()).facts().Vauhti = c.speed;
        game.Step(1);
        EXPECT_FLOAT_EQ(demo->parallax->Speed, c.scroll) << c.speed;
    }
}

TEST(SmoothingTest, CriticallyDampedStepLandsWithoutOvershoot) {
    glm::vec3 velocity(0.0f);
    const glm::vec3 out = SmoothDamp({0, 0, 0}, {10, -4, 0}, velocity, 0.0f, 1.0f / 60.0f);
    EXPECT_NEAR(out.x, 10.0f, 1e-3f);
    EXPECT_NEAR(out.y, -4.0f, 1e-3f);
    velocity = glm::vec3(0.0f);
    const glm::vec3 slow = SmoothDamp({0, 0, 0}, {10, 0, 0}, velocity, 1.0f, 1.0f / 60.0f);
    EXPECT_GT(slow.x, 0.0f);
    EXPECT_LT(slow.x, 10.0f);
    EXPECT_FLOAT_EQ(Repeat(-1.0f, 4.0f), 3.0f);
    EXPECT_FLOAT_EQ(Repeat(9.0f, 4.0f), 1.0f);
}

}  // namespace
