/*
 * Checks how the picture is fitted to screens of different shapes. The first tests call the bare
 * rules with numbers; the rest attach the components that apply them to objects in a live engine
 * and read back the screen, camera, canvas or transform. The stored resolution choice and the
 * screen size are inputs, so they are set before the component is added. Some components have
 * acted as soon as AddComponent returns, while the camera crop and the background are read after
 * one frame. The prefs store and the canvas instance are global, so the fixture resets them for
 * each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/prefs/MemoryPrefsStore.h"
#include "platform/ui/CanvasScaler.h"
#include "presentation/CameraCrop.h"
#include "presentation/CanvasScreenAutoFix.h"
#include "presentation/FullscreenSprite.h"
#include "presentation/ScreenFitting.h"
#include "presentation/SetResolutionCanvas.h"
#include "presentation/SetTargetFrameRate.h"
#include "presentation/iPhoneXFix.h"
#include "savedstate/SPrefs.h"

using namespace kelkka;
using platform::Screen;

namespace {

// A viewport is x, y, width and height as fractions of the screen; the tolerance suits the
// four-digit values in the tables.
void ExpectRect(const glm::vec4& actual, const glm::vec4& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    EXPECT_NEAR(actual.w, expected.w, 1e-4f);
}

TEST(ScreenFittingRules, ViewportKeepsTheTargetAspectWithBarsOnTheLongSides) {
    // Worked for 2160 x 1080: the aspect is 2, so the view takes 1.7778 / 2 = 0.8889 of the width
    // and each bar half the rest, 0.0556. For 1024 x 768 the height shrinks instead, to 1.3333 /
    // 1.7778 = 0.75, with bars of 0.125.
    const struct {
        float w, h;
        glm::vec4 viewport;
    } cases[] = {
        {2160, 1080, {0.0556f, 0.0f, 0.8889f, 1.0f}},  // wider: bars left and right
        {1024, 768, {0.0f, 0.125f, 1.0f, 0.75f}},      // narrower: bars above and below
        {1920, 1080, {0.0f, 0.0f, 1.0f, 1.0f}},           {1280, 720, {0.0f, 0.0f, 1.0f, 1.0f}},
        {1080, 1920, {0.0f, 0.341797f, 1.0f, 0.316406f}},  // a phone held upright
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        ExpectRect(FitViewport(c.w / c.h, 16.0f / 9.0f), c.viewport);
    }
    // 900 x 506 is not quite 16:9: the tolerance is relative and tiny.
    EXPECT_GT(FitViewport(900.0f / 506.0f, 16.0f / 9.0f).x, 0.0f);
    ExpectRect(FitViewport(16.0f / 9.0f * (1.0f + 5e-7f), 16.0f / 9.0f), {0, 0, 1, 1});
}

TEST(ScreenFittingRules, CanvasScaleAgainstTheUprightReference) {
    // No value means that the screen matches the reference and the canvas needs no scaling.
    EXPECT_FALSE(CanvasScaleFor(1080, 1920, 1080, 1920).has_value());
    EXPECT_NEAR(*CanvasScaleFor(720, 1280, 1080, 1920), 0.6667f, 1e-4f);
    // The smaller of the two ratios counts: 1920 / 1080 = 1.7778 against 1080 / 1920 = 0.5625.
    EXPECT_NEAR(*CanvasScaleFor(1920, 1080, 1080, 1920), 0.5625f, 1e-6f);
    EXPECT_NEAR(*CanvasScaleFor(2160, 3840, 1080, 1920), 2.0f, 1e-6f);
}

TEST(ScreenFittingRules, ResolutionChoicesNotchedScreenAndBackgroundFactor) {
    EXPECT_EQ(ResolutionForChoice(0), glm::ivec2(900, 506));
    EXPECT_EQ(ResolutionForChoice(1), glm::ivec2(1280, 720));
    EXPECT_EQ(ResolutionForChoice(2), glm::ivec2(1920, 1080));
    // A number outside 0 to 2 gives no value, and callers then leave the screen as it is.
    EXPECT_FALSE(ResolutionForChoice(3).has_value());
    EXPECT_FALSE(ResolutionForChoice(-1).has_value());

    EXPECT_TRUE(IsIPhoneXScreen(2436, 1125));
    // Width and height are matched exactly and in that order, so the same screen held upright does
    // not count.
    EXPECT_FALSE(IsIPhoneXScreen(1125, 2436));
    EXPECT_FALSE(IsIPhoneXScreen(2436, 1124));

    // Orthographic size 5 at 16:9: a view of 17.7778 x 10 fits a 10 x 5 sprite by width.
    EXPECT_NEAR(FullscreenFactor(10.0f * 16.0f / 9.0f, 10.0f, {10.0f, 5.0f}), 1.7778f, 1e-4f);
    // An upright view fits by height.
    EXPECT_NEAR(FullscreenFactor(5.625f, 10.0f, {10.0f, 5.0f}), 2.0f, 1e-6f);
}

class ScreenFittingComponents : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetActivePrefsStore(std::make_unique<platform::MemoryPrefsStore>());
        // This static pointer outlives a test; a leftover would keep the next test's first canvas
        // from becoming the instance.
        CanvasScreenAutoFix::instance = nullptr;
    }
    // Runs before the engine member is destroyed, so components torn down with the engine find no
    // active store.
    void TearDown() override { platform::SetActivePrefsStore(nullptr); }
    Screen& screen() { return Screen::Of(engine); }

    platform::Engine engine;
};

TEST_F(ScreenFittingComponents, CameraCropAppliesTheStoredChoiceThenFitsTheViewport) {
    // Choice 7 does not exist, so size and window mode stay and the 4:3 screen gets bars. In the
    // last row 900 / 506 = 1.77866, so the view is 1.77778 / 1.77866 = 0.9995 wide with 0.00025 on
    // each side.
    const struct {
        int stored;  // -1: nothing stored
        glm::ivec2 screenBefore;
        glm::ivec2 screenAfter;
        bool fullScreen;
        glm::vec4 viewport;
    } cases[] = {
        {1, {1024, 768}, {1280, 720}, true, {0, 0, 1, 1}},
        {7, {1024, 768}, {1024, 768}, false, {0, 0.125f, 1, 0.75f}},
        {2, {2160, 1080}, {1920, 1080}, true, {0, 0, 1, 1}},
        // A store without the key reads 0: 900 x 506, a hair wider than 16:9.
        {-1, {1024, 768}, {900, 506}, true, {0.00025f, 0, 0.9995f, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // SetUp runs once for the whole table, so each row has to clear the previous row's choice
        // itself.
        savedstate::SPrefs::DeleteAll();
        if (c.stored >= 0) savedstate::SPrefs::SetInt("Resolution", c.stored);
        // Starts windowed, so a full screen afterwards can only come from the applied choice.
        screen().SetResolution(c.screenBefore.x, c.screenBefore.y, false);
        platform::Object& o = engine.CreateObject("Main Camera");
        auto* camera = o.AddComponent<platform::Camera>();
        auto* crop = o.AddComponent<CameraCrop>();
        engine.RunFrames(1, 1.0 / 60.0);
        EXPECT_EQ(crop->_camera, camera);
        EXPECT_EQ(glm::ivec2(screen().width(), screen().height()), c.screenAfter);
        EXPECT_EQ(screen().fullScreen(), c.fullScreen);
        ExpectRect(camera->rect, c.viewport);
        engine.Destroy(o);
        // This frame lets the removal finish before the next row makes another camera.
        engine.RunFrames(1, 1.0 / 60.0);
    }
}

// A picture of a set size (a screenshot) keeps it; the view still fits 16:9 inside.
TEST_F(ScreenFittingComponents, AFixedScreenKeepsItsSizeAndStillGetsTheBars) {
    savedstate::SPrefs::SetInt("Resolution", 2);
    // The stored choice would ask for 1920 x 1080; a fixed size has to win over it.
    screen().FixSize(1024, 768);
    platform::Object& o = engine.CreateObject("Main Camera");
    auto* camera = o.AddComponent<platform::Camera>();
    o.AddComponent<CameraCrop>();
    engine.RunFrames(1, 1.0 / 60.0);
    EXPECT_EQ(glm::ivec2(screen().width(), screen().height()), glm::ivec2(1024, 768));
    ExpectRect(camera->rect, {0, 0.125f, 1, 0.75f});
}

TEST_F(ScreenFittingComponents, SetResolutionCanvasAppliesTheChoiceOnCreation) {
    savedstate::SPrefs::SetInt("Resolution", 0);
    screen().SetResolution(640, 480, false);
    // No frame is run: the choice must already be applied when AddComponent returns.
    engine.CreateObject("Canvas").AddComponent<SetResolutionCanvas>();
    EXPECT_EQ(screen().width(), 900);
    EXPECT_EQ(screen().height(), 506);
    EXPECT_TRUE(screen().fullScreen());
}

TEST_F(ScreenFittingComponents, CanvasScreenAutoFixScalesItsCanvasAndTheFirstIsTheInstance) {
    screen().SetResolution(720, 1280, true);
    platform::Object& first = engine.CreateObject("Canvas");
    auto* scaler = first.AddComponent<platform::CanvasScaler>();
    // The scaler is already on the object, so attaching the fix can set its factor at once: 720 /
    // 1080 = 0.6667.
    auto* fix = first.AddComponent<CanvasScreenAutoFix>();
    EXPECT_NEAR(fix->scaleRatio, 0.6667f, 1e-4f);
    EXPECT_NEAR(scaler->scaleFactor, 0.6667f, 1e-4f);
    EXPECT_EQ(CanvasScreenAutoFix::instance, fix);

    // On the reference screen the canvas stays as designed and the ratio reads 1.
    screen().SetResolution(1080, 1920, true);
    platform::Object& second = engine.CreateObject("Canvas 2");
    auto* keptScaler = second.AddComponent<platform::CanvasScaler>();
    // A value other than 1, so that writing the ratio of 1 to the scaler would show up.
    keptScaler->scaleFactor = 1.5f;
    auto* other = second.AddComponent<CanvasScreenAutoFix>();
    EXPECT_FLOAT_EQ(other->scaleRatio, 1.0f);
    EXPECT_FLOAT_EQ(other->ResizeCanvas(), 1.0f);
    EXPECT_FLOAT_EQ(keptScaler->scaleFactor, 1.5f);
    EXPECT_EQ(CanvasScreenAutoFix::instance, fix);

    screen().SetResolution(1920, 1080, true);
    // ResizeCanvas measures the screen anew on each call, returns the ratio and passes it to the
    // scaler.
    EXPECT_FLOAT_EQ(fix->ResizeCanvas(), 0.5625f);
    EXPECT_FLOAT_EQ(scaler->scaleFactor, 0.5625f);

    // A destroyed instance is not left behind for the next scene.
    engine.Destroy(first);
    engine.RunFrames(1, 1.0 / 60.0);
    // The second canvas is still alive, yet it does not take over: the pointer is cleared, not
    // handed on.
    EXPECT_EQ(CanvasScreenAutoFix::instance, nullptr);
}

TEST_F(ScreenFittingComponents, IPhoneXFixShrinksItsPanelOnlyOnThatScreen) {
    // The scale is replaced, not multiplied: a panel starting at y = 2 ends at 0.83, not 1.66.
    const struct {
        int w, h;
        glm::vec3 scale;
        bool logged;
    } cases[] = {
        {2436, 1125, {0.83f, 0.83f, 1.0f}, true},
        {1125, 2436, {1.0f, 2.0f, 1.0f}, false},
        {1920, 1080, {1.0f, 2.0f, 1.0f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w);
        screen().SetResolution(c.w, c.h, true);
        // A fresh capture for each row, so a message logged for an earlier screen is not counted.
        platform::LogCapture log;
        platform::Object& panel = engine.CreateObject("Panel");
        panel.transform().SetLocalScale({1.0f, 2.0f, 1.0f});
        panel.AddComponent<iPhoneXFix>();
        EXPECT_EQ(panel.transform().localScale(), c.scale);
        EXPECT_EQ(log.Contains("iPhone X detected!"), c.logged);
    }
}

// On a 4:3 screen the camera is cropped to 16:9 when the scene starts; the background is
// stretched over that cropped view, not over the whole screen it had before.
TEST_F(ScreenFittingComponents, FullscreenSpriteFillsTheMainCameraViewOnceItIsCropped) {
    savedstate::SPrefs::SetInt("Resolution", 7);  // no choice: the screen keeps its size
    // Both sizes must give the same factor. The view is 10 high and, once cropped to 16:9, 17.7778
    // wide, so the 10-unit sprite scales by 1.7778; the uncropped 4:3 view would be 13.3333 wide
    // and give 1.3333.
    for (const glm::ivec2 size : {glm::ivec2(1920, 1080), glm::ivec2(1024, 768)}) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        screen().SetResolution(size.x, size.y, true);
        platform::Object& cam = engine.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<platform::Camera>()->orthographicSize = 5.0f;
        cam.AddComponent<CameraCrop>();

        platform::Object& background = engine.CreateObject("Background");
        // Placed off centre so that the move to the origin, z included, can be seen.
        background.transform().SetPosition({3.0f, -2.0f, 4.0f});
        auto* renderer = background.AddComponent<platform::SpriteRenderer>();
        // 1000 x 500 pixels at 100 pixels a unit: 10 x 5 units.
        renderer->sprite = platform::Sprite::Create(std::make_shared<platform::Texture>(1000, 500),
                                                    {0, 0, 1000, 500}, glm::vec2(0.5f));
        background.AddComponent<FullscreenSprite>();
        engine.RunFrames(1, 1.0 / 60.0);
        EXPECT_EQ(background.transform().position(), glm::vec3(0.0f));
        const glm::vec3 s = background.transform().localScale();
        EXPECT_NEAR(s.x, 1.7778f, 1e-4f);
        EXPECT_NEAR(s.y, 1.7778f, 1e-4f);
        EXPECT_EQ(s.z, 0.0f);
        // Both go before the next size, or a second camera tagged MainCamera would be in the
        // scene.
        engine.Destroy(cam);
        engine.Destroy(background);
        engine.RunFrames(1, 1.0 / 60.0);
    }
}

TEST_F(ScreenFittingComponents, SetTargetFrameRateTurnsVsyncOffAndAimsAtFifty) {
    // Switched on first, so the 0 read below cannot be just a starting value.
    engine.time().SetVSyncCount(1);
    engine.CreateObject("Settings").AddComponent<SetTargetFrameRate>();
    EXPECT_EQ(engine.time().vSyncCount(), 0);
    EXPECT_EQ(engine.time().targetFrameRate(), 50);
}

}  // namespace
