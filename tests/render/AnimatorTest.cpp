/*
 * Drives Animator components through a test scene and checks the state they are in, the time
 * within it and the pose they write. Bools set by a test take effect at the next frame or Advance,
 * which picks transitions, moves state time on and poses the object. Further tests cover
 * cross-fades between states on separate layers, recording and playback, and controllers assigned
 * by code or rejected while parsing. Engine frames apply the time scale, while Advance takes
 * seconds directly, so tests use whichever clock they need. The asset directory is shared by the
 * whole process and is cleared after use.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneError.h"
#include "platform/render/Animator.h"
#include "platform/render/RenderRegistration.h"
#include "platform/render/SpriteRenderer.h"

using namespace platform;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Gives each test a fresh engine with the "Animators" scene loaded, so speeds, bools and states
// changed by one test do not reach the next.
class AnimatorTest : public ::testing::Test {
protected:
    // The order matters: the scene's components are looked up by registered type and its files
    // under the asset directory, so both must be in place before the load.
    void SetUp() override {
        RegisterRenderComponents();
        SetAssetDir(RENDER_TEST_DATA);
        engine.LoadSceneNow("Animators");
    }
    void TearDown() override { SetAssetDir({}); }
    // The object and its Animator are dereferenced unchecked, so the name has to exist in the
    // scene.
    Animator& Get(const char* name) { return *engine.Find(name)->GetComponent<Animator>(); }
    std::string State(Animator& a, int layer = 0) {
        return a.GetCurrentAnimatorStateInfo(layer).name;
    }
    Engine engine;
};

TEST_F(AnimatorTest, BoolsLeadThroughTheControllersStates) {
    Animator& box = Get("AwardBox");
    Transform& t = box.transform();
    EXPECT_EQ(State(box), "Hidden");
    EXPECT_FALSE(box.GetBool("Award"));
    engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(t.localScale().x, 0.0f);

    box.SetBool("Award", true);
    EXPECT_TRUE(box.GetBool("Award"));
    // The frame that sees the bool already switches the state and spends its time in it, so with
    // the 23 frames below 24/60 = 0.4 s of the pop have run.
    engine.Frame(kFrame);
    EXPECT_EQ(State(box), "Pop");
    EXPECT_FLOAT_EQ(box.GetCurrentAnimatorStateInfo(0).length, 0.5f);
    engine.RunFrames(23, kFrame);  // 0.4 s into the pop: its overshoot
    EXPECT_NEAR(t.localScale().x, 1.2f, 1e-3f);
    // Held at its end until the exit time moves it on.
    float lastPopTime = 0.0f;
    int frames = 0;
    // The pop lasts 0.5 s, or 30 frames, of which 24 are done, so about 6 remain. The bound of 60
    // keeps a transition that never fires from hanging the test.
    while (State(box) == "Pop" && frames < 60) {
        lastPopTime = box.GetCurrentAnimatorStateInfo(0).normalizedTime;
        engine.Frame(kFrame);
        ++frames;
    }
    EXPECT_EQ(State(box), "Idle");
    // The last time seen in "Pop" must be its end; leaving earlier would cut the animation short.
    EXPECT_GE(lastPopTime, 1.0f - 1e-4f);
    EXPECT_LE(frames, 8);
    EXPECT_FLOAT_EQ(t.localScale().x, 1.0f);

    box.SetBool("Award", false);
    engine.Frame(kFrame);
    EXPECT_EQ(State(box), "Hidden");
    engine.Frame(kFrame);
    EXPECT_EQ(State(box), "Hidden");  // "Any" never re-enters the state it is in
    EXPECT_LT(box.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f);
}

TEST_F(AnimatorTest, StateTimeRunsOnScaledTimeUnlessTheAnimatorIsUnscaled) {
    Animator& box = Get("AwardBox");
    Animator& menu = Get("PauseMenuBox");
    for (Animator* a : {&box, &menu}) {
        // The bool is set before playing "Pop" because a false "Award" leads back to "Hidden" at
        // the next update.
        a->SetBool("Award", true);
        a->Play("Pop");
    }
    engine.time().SetTimeScale(0.3f);
    engine.RunFrames(24, kFrame);  // 0.4 s of real time, 0.12 s of scene time
    EXPECT_NEAR(box.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.12f / 0.5f, 1e-4f);
    EXPECT_NEAR(menu.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f / 0.5f, 1e-4f);
    engine.time().SetTimeScale(0.0f);
    engine.RunFrames(10, kFrame);
    // A time scale of zero freezes the scaled animator at 0.12 / 0.5 = 0.24. The unscaled one has
    // now run 34 frames, about 0.57 s, past the 0.5 s pop.
    EXPECT_NEAR(box.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.24f, 1e-4f);
    EXPECT_EQ(State(menu), "Idle");  // the menu's box ran on while the game stood still

    Animator& track = Get("Track");  // speed 2 from the scene
    EXPECT_FLOAT_EQ(track.speed, 2.0f);
    engine.time().SetTimeScale(1.0f);
    track.Play("Run");
    engine.RunFrames(15, kFrame);  // 0.25 s at double speed
    EXPECT_NEAR(track.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    EXPECT_NEAR(track.transform().localPosition().x, 0.5f, 1e-4f);
    // Backwards through the start of a loop wraps round to its end.
    track.speed = -1.0f;
    // From 0.5 the step of 0.75 at speed -1 leads to -0.25, which wraps to 0.75.
    track.Advance(0.75f);
    EXPECT_NEAR(track.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f, 1e-4f);
    EXPECT_NEAR(track.transform().localPosition().x, 0.75f, 1e-4f);
}

TEST_F(AnimatorTest, FadeImageReachesFullOpacityExactly) {
    Animator& fader = Get("Fader");
    auto* image = fader.GetComponent<SpriteRenderer>();
    fader.SetBool("Fade", true);
    int frames = 0;
    // The loop waits for exactly 1, so a fade that stopped just short of it would run into the
    // 120-frame bound and fail both checks below.
    while (image->color.a != 1.0f && frames < 120) {
        engine.Frame(kFrame);
        ++frames;
    }
    EXPECT_EQ(image->color.a, 1.0f);
    EXPECT_EQ(frames, 42);  // 0.7 s, the switching frame already fading
}

TEST_F(AnimatorTest, CrossFadeBlendsIntoTheStateOnTheFirstLayerThatHasIt) {
    Animator& carousel = Get("Carousel");
    ASSERT_EQ(carousel.layerCount(), 2);
    // "Next" is missing on layer 0, so CrossFade, given no layer, has to go on to layer 1 and
    // leave layer 0 in "Idle".
    EXPECT_FALSE(carousel.HasState(0, "Next"));
    // The duration is a share of the current state's length, not seconds; here both come to 0.25
    // because "Rest" lasts 1 s.
    carousel.CrossFade("Next", 0.25f);  // a quarter of the 1 s "Rest" state
    EXPECT_EQ(State(carousel, 0), "Idle");
    EXPECT_TRUE(carousel.IsInTransition(1));
    EXPECT_EQ(carousel.GetNextAnimatorStateInfo(1).name, "Next");

    carousel.Advance(0.125f);  // half way: half of "Next" at 0.125 s over "Rest"
    // "Next" moves x by 10 a second here, so at 0.125 s it gives 1.25, and a blend weight of one
    // half makes that 0.625. When the fade ends at 0.25 s the full 2.5 shows.
    EXPECT_NEAR(carousel.transform().localPosition().x, 0.625f, 1e-4f);
    carousel.Advance(0.125f);
    EXPECT_FALSE(carousel.IsInTransition(1));
    EXPECT_EQ(State(carousel, 1), "Next");
    EXPECT_NEAR(carousel.transform().localPosition().x, 2.5f, 1e-4f);

    // Fading to the state already playing does not restart it; the other name does.
    carousel.CrossFade("Next", 0.003f);
    EXPECT_FALSE(carousel.IsInTransition(1));
    carousel.Advance(0.25f);
    // The 0.25 s from the first fade plus 0.25 s now make 0.5; a restart would have left 0.25.
    EXPECT_NEAR(carousel.GetCurrentAnimatorStateInfo(1).normalizedTime, 0.5f, 1e-4f);
    carousel.CrossFade("Prev", 0.003f);
    carousel.Advance(0.01f);
    EXPECT_EQ(State(carousel, 1), "Prev");
    // The fade takes only 0.003 of the 1 s state, so one step of 0.01 s completes it, and "Prev"
    // has run from its own start for that whole step.
    EXPECT_NEAR(carousel.GetCurrentAnimatorStateInfo(1).normalizedTime, 0.01f, 1e-4f);

    // An unknown state name is logged and changes nothing; it does not throw.
    LogCapture log;
    carousel.CrossFade("Sideways", 0.1f);
    EXPECT_TRUE(log.Contains("no state \"Sideways\""));
    EXPECT_EQ(State(carousel, 1), "Prev");
    // A layer given explicitly is not searched beyond, unlike the CrossFade calls above.
    carousel.Play("Next", 0, 0.0f);  // not on that layer
    EXPECT_EQ(State(carousel, 1), "Prev");
}

TEST_F(AnimatorTest, PlaybackReplaysTheRecordingAtTheAnimatorsSpeed) {
    Animator& track = Get("Track");
    track.speed = 1.0f;
    // Nothing recorded: the current state plays on at the animator's speed.
    track.Advance(0.25f);
    track.StartPlayback();
    EXPECT_EQ(track.recorderMode(), AnimatorRecorderMode::Playback);
    track.speed = 0.5f;
    // Without a recording, playback still adds speed times step to the state: 0.25 + 0.5 * 0.5 =
    // 0.5.
    track.Advance(0.5f);
    EXPECT_NEAR(track.transform().localPosition().x, 0.5f, 1e-4f);
    track.StopPlayback();
    EXPECT_EQ(track.recorderMode(), AnimatorRecorderMode::Offline);
    track.speed = 1.0f;

    track.Play("Run");
    // A size of 0 does not cut the recording here: all ten frames are kept. The first is stamped
    // 0, so ten frames 0.1 s apart span nine gaps, 0.9 s.
    track.StartRecording(0);
    for (int i = 0; i < 10; ++i) track.Advance(0.1f);
    track.StopRecording();
    EXPECT_NEAR(track.recorderStopTime() - track.recorderStartTime(), 0.9f, 1e-4f);

    track.StartPlayback();
    EXPECT_FLOAT_EQ(track.playbackTime, track.recorderStartTime());
    track.speed = 4.0f;
    track.Advance(0.1f);  // 0.4 s into the recording: the frame recorded after 0.5 s of play
    EXPECT_NEAR(track.playbackTime, 0.4f, 1e-4f);
    EXPECT_NEAR(track.transform().localPosition().x, 0.5f, 1e-4f);
    // 0.15 s at speed 4 adds 0.6 to 0.4, and 1.0 - 0.9 leaves 0.1.
    track.Advance(0.15f);  // 1.0 s: wrapped round a 0.9 s recording
    EXPECT_NEAR(track.playbackTime, 0.1f, 1e-4f);
    track.speed = -2.0f;
    // 0.1 - 0.2 = -0.1, and adding the 0.9 s length gives 0.8.
    track.Advance(0.1f);  // backwards past the start wraps too
    EXPECT_NEAR(track.playbackTime, 0.8f, 1e-4f);

    track.StopPlayback();
    track.speed = 1.0f;
    // Read after playback has stopped, so the check holds wherever playback left the state; what
    // matters is that normal play goes on from there.
    const float before = track.GetCurrentAnimatorStateInfo(0).normalizedTime;
    track.Advance(0.1f);
    EXPECT_NEAR(track.GetCurrentAnimatorStateInfo(0).normalizedTime, before + 0.1f, 1e-4f);
}

TEST_F(AnimatorTest, PlaybackDoesNotFollowTheBools) {
    Animator& box = Get("AwardBox");
    box.StartPlayback();
    box.SetBool("Award", true);
    box.Advance(0.3f);
    EXPECT_EQ(State(box), "Hidden");
    // State time still runs during playback; only the transitions are held back.
    EXPECT_NEAR(box.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-4f);
    box.StopPlayback();
    // The bool set during playback was kept, so the first step after it makes the switch.
    box.Advance(0.1f);
    EXPECT_EQ(State(box), "Pop");
}

TEST_F(AnimatorTest, RecordingKeepsOnlyTheLastFrames) {
    Animator& track = Get("Track");
    track.speed = 1.0f;
    // The size counts frames. Ten are stamped 0.0 to 0.9, and keeping the last three leaves 0.7,
    // 0.8 and 0.9.
    track.StartRecording(3);
    for (int i = 0; i < 10; ++i) track.Advance(0.1f);
    EXPECT_EQ(track.recorderMode(), AnimatorRecorderMode::Record);
    track.StopRecording();
    EXPECT_NEAR(track.recorderStartTime(), 0.7f, 1e-4f);
    EXPECT_NEAR(track.recorderStopTime(), 0.9f, 1e-4f);
}

TEST_F(AnimatorTest, AControllerGivenByCodeStartsFromItsDefaults) {
    Object& o = engine.CreateObject("Made");
    auto* animator = o.AddComponent<Animator>();
    EXPECT_EQ(animator->layerCount(), 0);
    EXPECT_EQ(State(*animator), "");  // nothing to play yet
    // With no controller there is no parameter to hold this value, and it must not carry over:
    // "Award" reads false once the controller is set.
    animator->SetBool("Award", true);
    animator->Advance(0.1f);

    animator->SetController(engine.resources().Load<AnimatorController>("animators/AwardBox.json"));
    EXPECT_EQ(State(*animator), "Hidden");
    EXPECT_FALSE(animator->GetBool("Award"));  // the controller's default
    animator->SetBool("Award", true);
    animator->Advance(0.1f);
    EXPECT_EQ(State(*animator), "Pop");
    // The controller file was loaded once for this and the scene's animators.
    EXPECT_EQ(animator->controller(), Get("AwardBox").controller());
}

TEST(AnimatorControllerTest, MalformedControllersFailWithWhereAndWhat) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"layers": []})", "needs a non-empty \"layers\" array"},
        {R"({"layers": [{"states": [{"name": "A"}], "defaultState": "B"}]})",
         "ctl.layers[0].defaultState: no state \"B\""},
        {R"({"layers": [{"states": [{"name": "A"}, {"name": "A"}]}]})",
         "ctl.layers[0].A: a second state of that name"},
        {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]}]})",
         "ctl.layers[0].transitions[0]: a transition needs \"when\" or an \"exitTime\""},
        {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "when": {"Go": true}}]}]})",
         "ctl.layers[0].transitions[0]: no parameter \"Go\""},
        {R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "Any", "to": "Any", "exitTime": 1}]}]})",
         "ctl.layers[0].transitions[0]: no state \"Any\""},
        {R"({"layers": [{"states": [{"name": "A", "clip": "animations/None.json"}]}]})",
         "ctl.layers[0].A: no clip at \"animations/None.json\""},
        {R"({"parameters": {"Go": 1}, "layers": [{"states": [{"name": "A"}]}]})",
         "ctl: parameter \"Go\" must be a bool"},
    };
    // Needed by the case with a missing clip, whose path is looked up under the asset directory.
    SetAssetDir(RENDER_TEST_DATA);
    for (const auto& [text, expected] : cases) {
        try {
            AnimatorController::FromJson(nlohmann::json::parse(text), "ctl");
            ADD_FAILURE() << text;
        } catch (const SceneError& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
    SetAssetDir({});
}

TEST(AnimatorControllerTest, ASceneNamingAMissingControllerFailsAtLoad) {
    RegisterRenderComponents();
    // The process id in the name keeps test processes running at the same time out of each other's
    // directory.
    auto dir = std::filesystem::temp_directory_path() /
               (std::string("kelkka-animator-scenes") + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "scenes");
    // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
    // closed before the scene is loaded.
    std::ofstream(dir / "scenes" / "Broken.json")
        << R"({"objects": [{"name": "Box", "components": [{"type": "Animator", "controller": "animators/Gone.json"}]}]})";
    SetAssetDir(dir);
    Engine engine;
    try {
        engine.LoadSceneNow("Broken");
        ADD_FAILURE() << "loaded";
    } catch (const SceneError& e) {
        // The message has to name the object, its component and the field, so that a broken
        // reference can be found in the scene file.
        EXPECT_NE(std::string(e.what()).find("Box#Animator.controller"), std::string::npos)
            << e.what();
    }
    SetAssetDir({});
    std::filesystem::remove_all(dir);
}

}  // namespace
