/*
 * Checks how interface rectangles are placed, first with the bare placement function and then
 * through real objects under a canvas. A rectangle comes from its parent's rectangle, its anchors,
 * pivot, offset and size, and the pixels per unit handed down the chain. The canvas supplies the
 * first scale, taken from its scaler, and each object's own scale multiplies it. Other cases
 * compute that scale from the screen size and check that changes to screen or scaler show at the
 * next query. The last one creates the components by name.
 */
#include <gtest/gtest.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRegistration.h"

using namespace platform;

namespace {

// Rectangles are x, y, width and height, with y growing upward from the lower left corner. The
// tolerance absorbs float rounding from the chained scales.
void ExpectRect(const glm::vec4& actual, const glm::vec4& expected) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << "component " << i;
}

RectLayout Layout(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position,
                  glm::vec2 size) {
    return {anchorMin, anchorMax, pivot, position, size};
}

TEST(RectLayoutTest, PlacesByAnchorsPivotOffsetAndSize) {
    // One unit is two pixels here, so offsets and sizes double. In the corner case the parent's
    // top right is (900, 450); the offset of (-10, -5) units moves the pivot to (880, 440), and a
    // box of 120 by 60 pixels hanging from there starts at (760, 380).
    const RectFrame parent{{100.0f, 50.0f, 800.0f, 400.0f}, glm::vec2(2.0f)};
    const struct {
        const char* what;
        RectLayout layout;
        glm::vec2 scale;
        glm::vec4 expected;
    } cases[] = {
        {"stretched over the parent, inset 10 units on each side",
         Layout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}),
         {1, 1},
         {120, 70, 760, 360}},
        {"a fixed box at the centre",
         Layout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}),
         {1, 1},
         {400, 200, 200, 100}},
        {"top-right corner, pivot at its own top-right, pulled in by (-10, -5) units",
         Layout({1, 1}, {1, 1}, {1, 1}, {-10, -5}, {60, 30}),
         {1, 1},
         {760, 380, 120, 60}},
        {"a bar along the bottom, 40 units high, lifted 5",
         Layout({0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 40}),
         {1, 1},
         {100, 60, 800, 80}},
        {"a centred box shrunk about its pivot",
         Layout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}),
         {0.5f, 0.5f},
         {450, 225, 100, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RectFrame placed = PlaceRect(parent, c.layout, c.scale);
        ExpectRect(placed.rect, c.expected);
        // A child inherits the product of the scales: the box shrunk to 0.5 passes on one pixel
        // per unit instead of two.
        EXPECT_EQ(placed.unitScale, parent.unitScale * c.scale);
    }
}

TEST(RectLayoutTest, ScreenRectFollowsTheParentChainAndTheCanvasScale) {
    Engine engine;
    Screen::Of(engine).SetResolution(1920, 1080, true);
    Object& canvasObject = engine.CreateObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    auto* scaler = canvasObject.AddComponent<CanvasScaler>();
    // Half a pixel per unit, so the panel's 600 units become 300 pixels and its offset of 40
    // becomes 20.
    scaler->scaleFactor = 0.5f;
    canvasObject.AddComponent<RectTransform>();
    Object& panelObject = engine.CreateObject("Panel", &canvasObject.transform());
    // The component is also a RectLayout, and assigning through that base replaces the layout
    // fields while the rest of the component stays as it is.
    auto* panel = panelObject.AddComponent<RectTransform>();
    *static_cast<RectLayout*>(panel) = Layout({0, 0}, {0, 1}, {0, 0.5f}, {40, 0}, {600, 0});
    Object& labelObject = engine.CreateObject("Label", &panelObject.transform());
    auto* label = labelObject.AddComponent<RectTransform>();
    *static_cast<RectLayout*>(label) =
        Layout({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20}, {200, 100});

    // The panel: a 300 px column, 20 px from the left, full height.
    ExpectRect(panel->screenRect(), {20, 0, 300, 1080});
    // The label: 100 × 50 px, centred on the panel, 10 px below its top.
    ExpectRect(label->screenRect(), {120, 1020, 100, 50});

    // Shrinking the panel (as on a notched phone) shrinks what it holds with it.
    panelObject.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    // The pivot at the middle of the left edge stays at (20, 540), so the height halves evenly
    // around it: 540 pixels starting at 270.
    ExpectRect(panel->screenRect(), {20, 270, 150, 540});
    // The label now gets 0.25 pixels per unit, 0.5 from the canvas times 0.5 from the panel. Its
    // top is 5 pixels below the panel's top at 810, so it spans 780 to 805.
    ExpectRect(label->screenRect(), {70, 780, 50, 25});
    EXPECT_TRUE(label->ContainsScreenPoint({95, 790}));
    // 810 is the panel's top edge, 5 pixels above the label.
    EXPECT_FALSE(label->ContainsScreenPoint({95, 810}));

    // A canvas without a rectangle of its own, and a plain object in between, still place
    // their elements on the screen at the canvas scale.
    Object& bare = engine.CreateObject("BareCanvas");
    // The factor of 2 must pass through the group, which has no rectangle: 10 units become 20
    // pixels and 50 become 100.
    bare.AddComponent<Canvas>()->object().AddComponent<CanvasScaler>()->scaleFactor = 2.0f;
    Object& group = engine.CreateObject("Group", &bare.transform());
    Object& iconObject = engine.CreateObject("Icon", &group.transform());
    auto* icon = iconObject.AddComponent<RectTransform>();
    *static_cast<RectLayout*>(icon) = Layout({0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50});
    ExpectRect(icon->screenRect(), {20, 20, 100, 100});

    // A new screen size is picked up at once.
    Screen::Of(engine).SetResolution(1280, 720, true);
    panelObject.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // Only the height follows the new screen. The panel's anchors span it vertically but meet at
    // one point horizontally, so the width stays 300.
    ExpectRect(panel->screenRect(), {20, 0, 300, 720});
}

TEST(CanvasScalerTest, ScaleFactorForScreenSizes) {
    const glm::vec2 reference(1080.0f, 1920.0f);
    // Match 0 uses the width ratio and 1 the height ratio; between them the two are blended by
    // powers, not averaged. For 2160 by 1920 the ratios are 2 and 1, and a match of 0.5 gives the
    // square root of 2.
    const struct {
        glm::vec2 screen;
        float match;
        float expected;
    } cases[] = {
        {{1080, 1920}, 0.0f, 1.0f},    {{720, 1280}, 0.0f, 0.6667f},
        {{720, 1280}, 1.0f, 0.6667f},  {{1920, 1080}, 0.0f, 1.7778f},
        {{1920, 1080}, 1.0f, 0.5625f}, {{1920, 1080}, 0.5f, 1.0f},     // sqrt(1.7778 × 0.5625)
        {{2160, 1920}, 0.5f, 1.4142f}, {{1920, 1080}, 3.0f, 0.5625f},  // match clamped to height
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(ScaleWithScreenSize(c.screen, reference, c.match), c.expected, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    // A reference size of zero gives a factor of 1 instead of a division by zero.
    EXPECT_FLOAT_EQ(ScaleWithScreenSize({1920, 1080}, {0, 0}, 0.5f), 1.0f);
}

TEST(CanvasScalerTest, CanvasTakesItsFactorFromTheScalerInEitherMode) {
    Engine engine;
    Screen::Of(engine).SetResolution(720, 1280, false);
    Object& o = engine.CreateObject("Canvas");
    auto* canvas = o.AddComponent<Canvas>();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);  // no scaler
    auto* scaler = o.AddComponent<CanvasScaler>();
    scaler->scaleFactor = 0.6667f;  // what the screen fitting sets
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.6667f);
    // In this mode the fixed scaleFactor set above no longer counts. With match 1 the height
    // decides: 1920 / 1920 is 1, and 960 / 1920 is 0.5.
    scaler->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080.0f, 1920.0f};
    scaler->matchWidthOrHeight = 1.0f;
    Screen::Of(engine).SetResolution(1080, 1920, false);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    Screen::Of(engine).SetResolution(540, 960, false);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    // A disabled scaler counts as none, so the canvas falls back to 1.
    scaler->SetEnabled(false);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
}

TEST(UiRegistrationTest, EveryUiComponentIsMadeByItsPlainName) {
    RegisterUiComponents();
    for (const char* name : {"Button", "Canvas", "CanvasScaler", "Image", "InputField",
                             "RectTransform", "Slider", "Text", "Toggle"}) {
        auto c = ComponentRegistry::Instance().Create(name);
        // Stops the test on an unknown name, because the next check dereferences the component.
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->TypeName(), name);
    }
}

}  // namespace
