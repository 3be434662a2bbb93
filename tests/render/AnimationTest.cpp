/*
 * Exercises keyframe animation from a single curve up to clips played on scene objects. Curves
 * give a value at a time, a clip binds them to a child path, component type and property, and the
 * Animation component advances the clip and poses the objects. Property writes and the parsing of
 * clip JSON are also tested on their own. Tests that read scene data must register the render
 * components and set the asset directory before loading, and clear the directory afterwards
 * because it outlives the engine.
 */
#include <gtest/gtest.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneError.h"
#include "platform/render/Animation.h"
#include "platform/render/Light.h"
#include "platform/render/RenderRegistration.h"
#include "platform/render/SpriteRenderer.h"

using namespace platform;

namespace {

TEST(AnimationCurveTest, InterpolatesBetweenKeysAndHoldsTheEnds) {
    // Keys are sorted by time before use; between them the value is linear, so at 1.25 it is 3 +
    // (0 - 3) * 0.25 = 2.25.
    const AnimationCurve curve({{1.0f, 3.0f}, {0.0f, 0.0f}, {2.0f, 0.0f}});  // out of order
    const std::pair<float, float> cases[] = {
        {-1.0f, 0.0f},  {0.0f, 0.0f}, {0.5f, 1.5f}, {1.0f, 3.0f},
        {1.25f, 2.25f}, {2.0f, 0.0f}, {7.0f, 0.0f},
    };
    for (const auto& [t, v] : cases) EXPECT_FLOAT_EQ(curve.Evaluate(t), v) << t;
    // A lone key has no neighbour to interpolate with and holds its value at a time well past it.
    EXPECT_FLOAT_EQ(AnimationCurve({{0.5f, 4.0f}}).Evaluate(9.0f), 4.0f);
}

TEST(AnimationTest, TestClipMovesTheLowerBoneAndEnds) {
    Engine engine;
    Object& strip = engine.CreateObject("Tela");
    // The curve path "Lower" is relative to the object that carries the Animation, so the bone has
    // to be its child.
    Object& lower = engine.CreateObject("Lower", &strip.transform());
    auto* animation = strip.AddComponent<Animation>();
    auto clip = std::make_shared<AnimationClip>();
    clip->SetCurve("Lower", "Transform", "m_LocalPosition.z",
                   AnimationCurve({{0.0f, 0.0f}, {1.0f, 3.0f}, {2.0f, 0.0f}}));
    // The length was never set by hand; it follows from the last key's time.
    EXPECT_FLOAT_EQ(clip->length, 2.0f);
    animation->AddClip(clip, "test");
    // An unknown name is refused with false rather than an exception, and the known clip can still
    // be played afterwards.
    EXPECT_FALSE(animation->Play("other"));
    ASSERT_TRUE(animation->Play("test"));
    EXPECT_TRUE(animation->IsPlaying("test"));

    animation->Advance(0.5f);
    EXPECT_FLOAT_EQ(lower.transform().localPosition().z, 1.5f);
    animation->Advance(0.5f);
    EXPECT_FLOAT_EQ(lower.transform().localPosition().z, 3.0f);
    // This step runs from 1.0 s to 2.5 s, beyond the 2 s clip. The end pose must still be written,
    // or the bone would stay at the 3.0 of the step before.
    animation->Advance(1.5f);
    EXPECT_FLOAT_EQ(lower.transform().localPosition().z, 0.0f);  // the last pose, then done
    EXPECT_FALSE(animation->isPlaying());
}

TEST(AnimationTest, LoopingClipFromSceneDataRunsOnScaledFrameTime) {
    RegisterRenderComponents();
    SetAssetDir(RENDER_TEST_DATA);
    Engine engine;
    engine.LoadSceneNow("Animations");
    Object* glow = engine.Find("Glow");
    auto* light = glow->GetComponent<Light>();
    auto* animation = glow->GetComponent<Animation>();
    ASSERT_NE(animation->GetClip("Pulse"), nullptr);  // named by its file
    ASSERT_NE(animation->GetClip("Blink"), nullptr);  // named in its file
    engine.time().SetTimeScale(0.5f);
    engine.RunFrames(60, 1.0 / 60.0);  // 0.5 s of scene time
    EXPECT_TRUE(animation->IsPlaying("Pulse"));
    EXPECT_NEAR(animation->time(), 0.5f, 1e-3f);
    // Half a second between those keys gives 2 + (10 - 2) * 0.5 = 6.
    EXPECT_NEAR(light->intensity, 6.0f, 1e-3f);  // keys 2 at 0 s and 10 at 1 s
    engine.RunFrames(180, 1.0 / 60.0);           // 2 s in: a whole loop later
    EXPECT_NEAR(light->intensity, 2.0f, 1e-2f);
    EXPECT_TRUE(animation->isPlaying());

    // Fields reached through a child path and a vector component.
    ASSERT_TRUE(animation->Play("Blink"));
    // Advance moves the clip directly, without an engine frame, so the 0.5 time scale set above
    // does not apply here.
    animation->Advance(0.25f);
    auto* lamp = engine.Find("Glow/Lamp")->GetComponent<SpriteRenderer>();
    EXPECT_NEAR(lamp->color.a, 0.5f, 1e-5f);
    // Only the alpha component is animated; red has to keep its value.
    EXPECT_FLOAT_EQ(lamp->color.r, 1.0f);
    SetAssetDir({});
}

TEST(AnimationClipTest, MalformedClipDataFailsWithWhereAndWhat) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"curves": [{"type": "Light", "property": "intensity", "keys": []}]})",
         "clip.curves[0]: a curve needs a non-empty \"keys\" array"},
        {R"({"curves": [{"type": "Light", "keys": [[0, 1]]}]})",
         "clip.curves[0]: missing \"property\""},
        {R"({"curves": [{"type": "Light", "property": "intensity", "keys": [[0]]}]})",
         "clip.curves[0]: a key is [time, value]"},
        {R"({"curves": [], "speed": 2})", "clip: unknown clip key \"speed\""},
        {R"({"length": -1, "curves": []})", "clip: \"length\" must be a number of seconds"},
    };
    // Parsing must throw, so reaching ADD_FAILURE means bad data was accepted. The message is
    // searched for the expected part, which leaves room for other text around it.
    for (const auto& [text, expected] : cases) {
        try {
            AnimationClip::FromJson(nlohmann::json::parse(text), "clip");
            ADD_FAILURE() << text;
        } catch (const SceneError& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
}

TEST(AnimationClipTest, PropertiesThatNameNothingArePassedOver) {
    RegisterRenderComponents();  // components are found by their registered names
    Engine engine;
    Object& o = engine.CreateObject("Lamp");
    auto* light = o.AddComponent<Light>();
    // The last argument is a blend weight: 1 replaces the value, while 0.25 below moves range from
    // 4 towards 8, to 4 + 4 * 0.25 = 5.
    EXPECT_TRUE(WriteAnimatedProperty(o, "Light", "range", 4.0f, 1.0f));
    EXPECT_FLOAT_EQ(light->range, 4.0f);
    EXPECT_TRUE(WriteAnimatedProperty(o, "Light", "range", 8.0f, 0.25f));  // a quarter of the way
    EXPECT_FLOAT_EQ(light->range, 5.0f);
    EXPECT_TRUE(WriteAnimatedProperty(o, "Light", "color.g", 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(light->color.g, 0.0f);
    EXPECT_TRUE(WriteAnimatedProperty(o, "Transform", "m_LocalScale.y", 2.0f, 1.0f));
    EXPECT_FLOAT_EQ(o.transform().localScale().y, 2.0f);
    // The first entry spells out std::pair so that the braced ones after it take its type. They
    // cover an unknown field, an unknown component letter, a component of a plain number, a whole
    // vector, a component the object lacks and an unknown transform property.
    for (const auto& [type, property] : {std::pair{"Light", "colour.g"},
                                         {"Light", "color.q"},
                                         {"Light", "range.x"},
                                         {"Light", "color"},
                                         {"Camera", "depth"},
                                         {"Transform", "m_Position.x"}}) {
        EXPECT_FALSE(WriteAnimatedProperty(o, type, property, 1.0f, 1.0f)) << type << property;
    }
    // The rejected "range.x" write carried 1.0, so 5 shows that it left the number untouched.
    EXPECT_FLOAT_EQ(light->range, 5.0f);
}

}  // namespace
