/*
 * Checks how an orthographic Camera converts between world, viewport and screen points, and the
 * Screen settings it relies on. World points pass through the camera's position and rotation into
 * a viewport running from 0 to 1, then through the camera's rect into pixels counted from the
 * bottom left. In both viewport and screen points z is the distance in front of the camera, which
 * the way back needs. The screen belongs to the engine, so its resolution is set before a camera's
 * aspect is read.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

using namespace platform;

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
protected:
    // Builds a camera that Camera::main can find, as it carries the "MainCamera" tag. The size is
    // half the view's height in world units: 5 shows 10 units from bottom to top.
    Camera& MakeCamera(const glm::vec3& position, float size) {
        Object& o = engine.CreateObject("Main Camera");
        o.tag = "MainCamera";
        o.transform().SetPosition(position);
        auto* camera = o.AddComponent<Camera>();
        camera->orthographicSize = size;
        return *camera;
    }
    Engine engine;
};

TEST_F(CameraTest, FullScreenViewportMapsTheViewToTheUnitSquare) {
    Screen::Of(engine).SetResolution(1920, 1080, true);
    Camera& camera = MakeCamera({10.0f, 2.0f, -15.0f}, 5.0f);
    EXPECT_NEAR(camera.aspect(), 16.0f / 9.0f, 1e-5f);
    const float halfWidth = 5.0f * 16.0f / 9.0f;
    struct Case {
        glm::vec3 world;
        glm::vec3 viewport;
        glm::vec3 screen;
    };
    // The camera is at z -15, so a point at z 0 has depth 15 and one at z 5 has depth 20. For the
    // hold point, 0.4 of a half width left of centre is 0.5 - 0.2 = 0.3 across, and 0.3 * 1920 =
    // 576 pixels.
    const Case cases[] = {
        {{10.0f, 2.0f, 0.0f}, {0.5f, 0.5f, 15.0f}, {960.0f, 540.0f, 15.0f}},
        {{10.0f - halfWidth, -3.0f, 0.0f}, {0.0f, 0.0f, 15.0f}, {0.0f, 0.0f, 15.0f}},
        {{10.0f + halfWidth, 7.0f, 5.0f}, {1.0f, 1.0f, 20.0f}, {1920.0f, 1080.0f, 20.0f}},
        // The follow camera's hold point: 30 % across, half way up.
        {{10.0f - 0.4f * halfWidth, 2.0f, 0.0f}, {0.3f, 0.5f, 15.0f}, {576.0f, 540.0f, 15.0f}},
    };
    for (const Case& c : cases) {
        ExpectNear(camera.WorldToViewportPoint(c.world), c.viewport);
        ExpectNear(camera.ViewportToWorldPoint(c.viewport), c.world);
        // Pixel values are far larger than the unit square's, so float rounding needs the wider
        // tolerance.
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, 0.05f);
        ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world);
    }
}

TEST_F(CameraTest, LetterboxedViewportKeepsItsAspectAndOffsetsScreenPoints) {
    // A 2:1 screen cropped to 16:9: bars left and right.
    Screen::Of(engine).SetResolution(2160, 1080, true);
    Camera& camera = MakeCamera({0.0f, 0.0f, -10.0f}, 5.0f);
    // The share of a 2:1 screen that a 16:9 picture fills: 1.7778 / 2 = 0.8889, or 1920 of 2160
    // pixels, with 120 left for each bar.
    const float width = (16.0f / 9.0f) / 2.0f;
    camera.rect = {(1.0f - width) / 2.0f, 0.0f, width, 1.0f};
    EXPECT_NEAR(camera.aspect(), 16.0f / 9.0f, 1e-4f);
    const glm::vec4 pixels = camera.pixelRect();
    EXPECT_NEAR(pixels.x, 120.0f, 0.01f);
    EXPECT_NEAR(pixels.z, 1920.0f, 0.01f);

    const float halfWidth = 5.0f * 16.0f / 9.0f;
    // The view's left edge is at the end of the left bar, not at the screen's edge.
    ExpectNear(camera.WorldToScreenPoint({-halfWidth, -5.0f, 0.0f}), {120.0f, 0.0f, 10.0f}, 0.05f);
    ExpectNear(camera.WorldToScreenPoint({halfWidth, 5.0f, 0.0f}), {2040.0f, 1080.0f, 10.0f},
               0.05f);
    // A point in the bar lies outside the viewport.
    EXPECT_LT(camera.ScreenToViewportPoint({60.0f, 540.0f, 0.0f}).x, 0.0f);
    // The middle of the screen at depth 10 lies 10 in front of the camera at z -10, which is the
    // world origin.
    ExpectNear(camera.ScreenToWorldPoint({1080.0f, 540.0f, 10.0f}), {0.0f, 0.0f, 0.0f});

    // Bars above and below on a 4:3 screen.
    Screen::Of(engine).SetResolution(1024, 768, true);
    // The rect is in shares of the screen: 0.75 * 768 = 576 pixels high, and 1024 / 576 is 16:9.
    // It starts at 96, so the view's top edge is at 96 + 576 = 672.
    camera.rect = {0.0f, 0.125f, 1.0f, 0.75f};
    EXPECT_NEAR(camera.aspect(), 16.0f / 9.0f, 1e-4f);
    ExpectNear(camera.WorldToScreenPoint({0.0f, 5.0f, 0.0f}), {512.0f, 672.0f, 10.0f}, 0.05f);
}

TEST_F(CameraTest, ATurnedCameraConvertsThroughItsRotation) {
    // A square screen makes the view 5 units to each side both ways, so a swapped axis shows up in
    // the position and not in the scale.
    Screen::Of(engine).SetResolution(1000, 1000, false);
    Camera& camera = MakeCamera({0.0f, 0.0f, -10.0f}, 5.0f);
    camera.transform().SetEulerAngles({0.0f, 0.0f, 90.0f});
    // The camera's right now points along world +y.
    ExpectNear(camera.WorldToViewportPoint({0.0f, 5.0f, 0.0f}), {1.0f, 0.5f, 10.0f});
    // Up has turned to world -x, so the middle of the view's top edge is 5 units that way.
    ExpectNear(camera.ViewportToWorldPoint({0.5f, 1.0f, 10.0f}), {-5.0f, 0.0f, 0.0f});
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    Object& other = engine.CreateObject("Minimap");
    other.AddComponent<Camera>();
    // An enabled camera without the tag does not count as the main one.
    EXPECT_EQ(Camera::main(engine), nullptr);
    Camera& main = MakeCamera({}, 5.0f);
    EXPECT_EQ(Camera::main(engine), &main);
    main.SetEnabled(false);
    EXPECT_EQ(Camera::main(engine), nullptr);
}

TEST(ScreenTest, ResolutionAndQualityStayInRange) {
    Engine engine;
    Screen& screen = Screen::Of(engine);
    EXPECT_EQ(&Screen::Of(engine), &screen);  // one per engine
    screen.SetResolution(900, 506, true);
    EXPECT_EQ(screen.width(), 900);
    EXPECT_EQ(screen.height(), 506);
    EXPECT_TRUE(screen.fullScreen());
    // Zero and negative sizes are raised to 1, which keeps a later width by height division
    // defined.
    screen.SetResolution(0, -4, false);
    EXPECT_EQ(screen.width(), 1);
    EXPECT_EQ(screen.height(), 1);
    // Quality levels run from 0 to 5; requests outside are clamped to the nearer end, as 9 to 5
    // and -1 to 0.
    for (const auto& [asked, got] : {std::pair{3, 3}, {0, 0}, {5, 5}, {9, 5}, {-1, 0}}) {
        screen.SetQualityLevel(asked);
        EXPECT_EQ(screen.qualityLevel(), got) << asked;
    }
}

}  // namespace
