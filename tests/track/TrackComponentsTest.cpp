// The track and effect components on small scenes: the grip over a fixture's rollers, the
// skinned test strip, and the track animator, sprays and lights under scripted pedals and
// revolutions.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <vector>

#include "debug/Tela.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneError.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RegisterPhysicsComponents.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderRegistration.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "racestate/RaceState.h"
#include "sled/SledRegistration.h"
#include "sled/effects/Etuvalo.h"
#include "sled/effects/Jarruvalo.h"
#include "sled/effects/SnowBlow.h"
#include "sled/effects/SnowBlow1.h"
#include "sled/effects/SnowBlow2.h"
#include "sled/sound/EngineSound.h"
#include "sled/suspension/TelaAnimation.h"
#include "sled/suspension/TelanPito.h"

namespace {

using platform::AnimatorRecorderMode;
using platform::CircleCollider2D;
using platform::Object;

// The tests run track and effect components in small scenes, with the pedals and the engine's
// published facts written by hand in place of a running sled. A test sets up its objects,
// publishes revolutions and velocity, presses or releases a pedal, steps a frame and then reads
// what the component did to its collider, animator, particle system or light. The engine belongs
// to the fixture, so each test starts with a fresh one, while the asset directory is shared by the
// process and must be set before anything loads and reset afterwards. Component types are
// registered before the first test of a suite.
class TrackTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        platform::RegisterPhysicsComponents();
        platform::RegisterRenderComponents();
        kelkka::RegisterSledComponents();
    }
    void SetUp() override {
        platform::SetAssetDir(TRACK_TEST_DATA);
        // The engine takes ownership of the input system; the fixture keeps a plain pointer that
        // is valid as long as the engine lives.
        input = &engine.AddSystem(std::make_unique<platform::VirtualInput>());
        engine.AddSystem(std::make_unique<platform::PhysicsWorld>());
    }
    // The asset directory outlives the engine, so it is reset here to keep this fixture's data out
    // of later tests.
    void TearDown() override { platform::SetAssetDir({}); }

    // A fixed step, so 60 calls advance the scene by one second whatever the machine's speed.
    void Frame() { engine.Frame(1.0 / 60.0); }
    // What EngineSound would publish this frame.
    void Publish(float rpm, float velocity) {
        // The facts stay as written until the next Publish, so a test can run further frames on
        // the same values.
        kelkka::RaceFacts& facts = kelkka::RaceState::Of(engine).facts();
        facts.PaskaRpm = rpm;
        facts.Vauhti = velocity;
    }
    void Press(const char* pedal) { input->SetButtonDown(pedal); }
    void Release(const char* pedal) { input->SetButtonUp(pedal); }

    // Throws instead of returning null, so a wrong path ends the test with the path in its
    // message. Inactive objects are searched too, because the fixture's track sleeps until a test
    // wakes it.
    template <class T>
    T& Get(const char* path) {
        Object* o = engine.FindIncludingInactive(path);
        if (!o) throw std::runtime_error(std::string("no object ") + path);
        T* c = o->GetComponent<T>();
        if (!c) throw std::runtime_error(std::string("no such component on ") + path);
        return *c;
    }
    // Turns a collider's shared material back into its resource path, which shows whether the
    // collider still has the material its scene gave it.
    std::string MaterialPath(const CircleCollider2D& c) {
        return engine.resources().PathOf(c.sharedMaterial().get());
    }

    platform::Engine engine;
    platform::VirtualInput* input = nullptr;
};

// TelanPito

class TelanPitoTest : public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        Load();
    }
    // Loads the scene afresh and looks both pointers up again, since those from an earlier load
    // refer to the old scene's objects.
    void Load() {
        engine.LoadSceneNow("Telat");
        tela = engine.FindIncludingInactive("Kelkka/Tela");
        pito = tela->GetComponent<kelkka::TelanPito>();
    }
    // Wakes the track with the material name the upgrade loader would have written.
    void Ride(const std::string& name) {
        // The name has to be in place before the object is activated; set afterwards, it would
        // come too late for the component's wake-up.
        pito->MateriaalinNimi = name;
        tela->SetActive(true);
        Frame();
    }
    // Listed in the order the component is expected to find them. Rulla1 sits one level deeper,
    // under Teli, so a search of direct children alone would miss it.
    std::vector<CircleCollider2D*> Rollers() {
        return {&Get<CircleCollider2D>("Kelkka/Tela/Rulla0"),
                &Get<CircleCollider2D>("Kelkka/Tela/Teli/Rulla1"),
                &Get<CircleCollider2D>("Kelkka/Tela/Rulla2")};
    }
    Object* tela = nullptr;
    kelkka::TelanPito* pito = nullptr;
};

TEST_F(TelanPitoTest, FindsEveryRollerBelowItsObject) {
    // No frame is stepped: activating the object must be enough to fill the list.
    tela->SetActive(true);
    EXPECT_EQ(pito->rullat, platform::Handles(Rollers()));
    EXPECT_EQ(pito->Telarulla, Rollers().front());
}

TEST_F(TelanPitoTest, EveryRollerSharesOnePrivateCopyOfTheDefaultMaterial) {
    EXPECT_EQ(pito->MateriaalinNimi, "takapyora5");
    // Passes the component's own default back in, so this test runs on the name the component came
    // with.
    Ride(pito->MateriaalinNimi);
    ASSERT_NE(pito->TelanKitka, nullptr);
    // Fetches the asset itself by name, to compare its identity now and its friction after the
    // copy has been retuned.
    const auto asset = platform::PhysicsMaterial2D::Load(engine.resources(), "takapyora5");
    EXPECT_NE(pito->TelanKitka, asset);  // a copy: the shared asset stays untouched
    for (CircleCollider2D* roller : Rollers()) {
        EXPECT_EQ(roller->sharedMaterial(), pito->TelanKitka) << roller->object().name;
        EXPECT_FLOAT_EQ(roller->friction(), 1.0f);
        EXPECT_FLOAT_EQ(roller->bounciness(), 0.05f);
    }
    // One instance: retuning it retunes the whole track and nothing else.
    pito->TelanKitka->SetFriction(0.7f);
    for (CircleCollider2D* roller : Rollers()) EXPECT_FLOAT_EQ(roller->friction(), 0.7f);
    EXPECT_FLOAT_EQ(asset->friction(), 1.0f);
    // Valo's collider lies outside the track, so it must keep the material from the scene.
    EXPECT_EQ(MaterialPath(Get<CircleCollider2D>("Kelkka/Valo")), "materials/pohja.json");
}

TEST_F(TelanPitoTest, AnotherNameSelectsThatMaterial) {
    Ride("takapyora0");
    for (CircleCollider2D* roller : Rollers()) {
        EXPECT_EQ(roller->sharedMaterial(), pito->TelanKitka);
        // Both values differ from takapyora5's 1.0 and 0.05, so a component that ignored the name
        // would fail here.
        EXPECT_FLOAT_EQ(roller->friction(), 0.1f);
        EXPECT_FLOAT_EQ(roller->bounciness(), 0.4f);
    }
}

TEST_F(TelanPitoTest, AnUnknownNameOrANonMaterialLeavesTheTemplatesMaterials) {
    // Two ways for the lookup to fail: a name that matches nothing, and one that leads to
    // something other than a physics material. Neither may throw.
    for (const char* name : {"takapyora99", "eimateriaali"}) {
        // The previous round has already woken its track, so each name needs a fresh, sleeping
        // one.
        Load();
        EXPECT_NO_THROW(Ride(name)) << name;
        EXPECT_EQ(pito->TelanKitka, nullptr) << name;
        const std::vector<CircleCollider2D*> rollers = Rollers();
        EXPECT_EQ(MaterialPath(*rollers[0]), "materials/pohja.json") << name;
        EXPECT_EQ(MaterialPath(*rollers[1]), "materials/pohja.json") << name;
        // The third roller has no material in the scene, and a failed lookup must not give it one.
        EXPECT_EQ(rollers[2]->sharedMaterial(), nullptr) << name;
    }
}

// Tela

TEST_F(TrackTest, TelaBuildsATwoBoneStripAndPlaysTest) {
    Object& rig = engine.CreateObject("Rig");
    // Placed off the origin and turned, so that a bind pose taken in world space instead of
    // relative to the rig would show up as wrong numbers below.
    rig.transform().SetPosition({2, 1, 0});
    rig.transform().SetLocalEulerAngles({0, 0, 30});
    rig.AddComponent<kelkka::Tela>();
    Frame();

    auto* renderer = rig.GetComponent<platform::SkinnedMeshRenderer>();
    auto* animation = rig.GetComponent<platform::Animation>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(renderer->material.shader, "Diffuse");
    const platform::Mesh& mesh = *renderer->sharedMesh;
    EXPECT_EQ(mesh.vertices,
              (std::vector<glm::vec3>{{-1, 0, 0}, {1, 0, 0}, {-1, 5, 0}, {1, 5, 0}}));
    EXPECT_EQ(mesh.uv, (std::vector<glm::vec2>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    // Both triangles run counterclockwise seen from +z, so the two halves of the strip face the
    // same way.
    EXPECT_EQ(mesh.triangles, (std::vector<int>{0, 1, 2, 1, 3, 2}));
    ASSERT_EQ(mesh.normals.size(), 4u);
    // The absolute value leaves open which side the normal points to; the check is that it lies
    // along z.
    EXPECT_NEAR(std::abs(mesh.normals[0].z), 1.0f, 1e-5f);
    ASSERT_EQ(mesh.boneWeights.size(), 4u);
    // The two bottom vertices follow bone 0 and the two top ones bone 1, each with full weight, so
    // no vertex blends between bones.
    const int bones[] = {0, 0, 1, 1};
    for (size_t v = 0; v < 4; ++v) {
        EXPECT_EQ(mesh.boneWeights[v].boneIndex[0], bones[v]) << v;
        EXPECT_FLOAT_EQ(mesh.boneWeights[v].weight[0], 1.0f) << v;
    }

    platform::Transform* lower = rig.transform().Find("Lower");
    platform::Transform* upper = rig.transform().Find("Upper");
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(renderer->bones, (std::vector<platform::Transform*>{lower, upper}));
    EXPECT_EQ(upper->localPosition(), glm::vec3(0, 5, 0));
    // Bind poses relative to the rig, so the rig's own place and turn do not count twice.
    ASSERT_EQ(mesh.bindposes.size(), 2u);
    // A bind pose is the inverse of the bone's rest placement: Upper rests 5 up, so its matrix
    // moves points 5 down.
    const glm::mat4 upperBind = glm::translate(glm::mat4(1.0f), glm::vec3(0, -5, 0));
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            // glm matrices are indexed by column first, hence [col][row].
            EXPECT_NEAR(mesh.bindposes[0][col][row], col == row ? 1.0f : 0.0f, 1e-5f);
            EXPECT_NEAR(mesh.bindposes[1][col][row], upperBind[col][row], 1e-5f);
        }
    }
    // The skinned strip lies where the rig is; the clip moves it only along z.
    std::vector<glm::vec3> baked;
    renderer->BakeMesh(baked);
    ASSERT_EQ(baked.size(), 4u);
    for (size_t v = 0; v < 4; ++v) {
        const glm::vec3 expected = rig.transform().TransformPoint(mesh.vertices[v]);
        // The vec2 conversion drops z, which the clip may already have moved. The rig turns about
        // z alone, so that motion cannot leak into x or y.
        EXPECT_NEAR(glm::length(glm::vec2(baked[v] - expected)), 0.0f, 1e-4f) << v;
    }

    ASSERT_TRUE(animation->IsPlaying("test"));
    for (int i = 0; i < 40; ++i) Frame();
    // The bone rises 3 units a second during the first second and falls back during the next. At
    // 40 frames it is still rising; by 80 it is falling, with z = 3 · (2 - t). Using the
    // animation's own clock avoids having to know whether the first frame counted.
    EXPECT_NEAR(lower->localPosition().z, 3.0f * animation->time(), 1e-3f);
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_NEAR(lower->localPosition().z, 3.0f * (2.0f - animation->time()), 1e-3f);
    // 140 frames come to about 2.3 seconds, past the end of the two-second clip.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_FALSE(animation->isPlaying());  // plays once
    EXPECT_NEAR(lower->localPosition().z, 0.0f, 1e-5f);
}

// TelaAnimation, on the tread strip the templates use

class TelaAnimationTest : public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        Object& strip = engine.CreateObject("TelaNauha");
        renderer = strip.AddComponent<platform::MeshRenderer>();
        anim = strip.AddComponent<platform::Animator>();
        // Uses the shipped controller, not the test data, so the tread tests also cover the asset
        // the game loads.
        anim->SetController(platform::AnimatorController::LoadResource(std::string(SHIPPED_DATA) +
                                                                       "/animators/Tela.json"));
        track = strip.AddComponent<kelkka::TelaAnimation>();
    }
    // The component shows a running tread by putting the animator in playback mode, so this is the
    // test's measure of running.
    bool Playback() const { return anim->recorderMode() == AnimatorRecorderMode::Playback; }

    platform::MeshRenderer* renderer = nullptr;
    platform::Animator* anim = nullptr;
    kelkka::TelaAnimation* track = nullptr;
};

TEST_F(TelaAnimationTest, FollowsScriptedPedalsAndRevolutions) {
    // Put into playback on purpose, so that leaving it on the first frame is a visible change.
    anim->StartPlayback();
    Publish(0, 0);
    Frame();
    EXPECT_EQ(track->anim, anim);
    EXPECT_FALSE(Playback());  // start leaves playback
    EXPECT_FALSE(track->telaLiikkuu);

    Publish(3000, 5);
    Press("Accelerator");
    Frame();
    EXPECT_TRUE(Playback());
    // The revolutions become the animator's speed as they are, with no scaling.
    EXPECT_FLOAT_EQ(anim->speed, 3000);
    EXPECT_FLOAT_EQ(track->rpmPrivate, 3000);
    EXPECT_TRUE(track->telaLiikkuu);

    Release("Accelerator");
    Publish(2500, 5);
    Frame();
    EXPECT_TRUE(Playback());
    EXPECT_FLOAT_EQ(anim->speed, 2500);  // coasting: the speed follows the revolutions

    // The press ends playback and clears telaLiikkuu, but the speed goes on following the
    // revolutions in later frames while the brake is held.
    Press("Brake");
    Publish(2000, 5);
    Frame();
    EXPECT_FALSE(Playback());
    EXPECT_FALSE(track->telaLiikkuu);
    Publish(400, 2);
    Frame();
    EXPECT_FLOAT_EQ(anim->speed, 400);  // braking: the tread slows with the sprocket

    Publish(0, -3);  // backing up with the brake still held, the sprocket at rest
    Frame();
    EXPECT_FALSE(Playback());
    EXPECT_FLOAT_EQ(anim->speed, 0);

    Release("Brake");
    // The same facts give opposite signs on successive frames. On the release frame the backward
    // rule runs first and the release then sets +200; on the next frame there is no release to
    // override the rule, so the speed becomes -200.
    Publish(200, -3);
    Frame();
    EXPECT_TRUE(Playback());
    EXPECT_FLOAT_EQ(anim->speed, 200);  // the release comes after the backward rule
    EXPECT_TRUE(track->telaLiikkuu);
    Frame();
    EXPECT_FLOAT_EQ(anim->speed, -200);  // running, but rolling backward reverses it

    Press("Accelerator");
    Press("Brake");
    // The velocity is still negative, so the positive 5000 shows the throttle overriding the
    // backward rule as well as the brake.
    Publish(5000, -3);
    Frame();
    EXPECT_TRUE(Playback());  // both held: the throttle wins
    EXPECT_FLOAT_EQ(anim->speed, 5000);
    EXPECT_TRUE(track->telaLiikkuu);
}

TEST_F(TelaAnimationTest, TheTreadMovesOneSprocketCircumferencePerTurn) {
    // Lets the component start before the throttle goes down, so its start cannot undo the press.
    Frame();
    Press("Accelerator");
    Publish(360, 1);  // one turn a second
    Frame();
    const float before = renderer->material.mainTextureOffset.x;
    // 60 frames are one second, which at this setting is one full turn.
    for (int i = 0; i < 60; ++i) Frame();
    // 2π × 0.2 of tread over a 1.28 tile of texture.
    const float moved = renderer->material.mainTextureOffset.x - before;
    // 1.2566 of tread over a 1.28 tile is about 0.982 of a tile.
    const float expected = 2.0f * 3.14159265f * 0.2f / 1.28f;
    // Subtracting the floor keeps just the fraction of a tile, so an offset that wrapped round
    // during the second still compares correctly.
    EXPECT_NEAR(moved - std::floor(moved), expected, 2e-3f);
}

TEST_F(TrackTest, AnEffectWithoutItsEnginePartFailsLoudly) {
    engine.CreateObject("Telaton").AddComponent<kelkka::TelaAnimation>();
    try {
        Frame();
        FAIL() << "no error";
    } catch (const platform::SceneError& e) {
        // The message has to name both the object and the missing component, so that whoever built
        // the scene can find the gap.
        EXPECT_NE(std::string(e.what()).find("Telaton"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Animator"), std::string::npos) << e.what();
    }
}

// Snow spray

class SprayTest : public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        main = Emitter("SnowBlow");
        // At 60 frames a second this makes 4 particles a frame, so a count taken soon after the
        // start is above zero.
        main->emissionRate = 240;  // a few particles every frame
        main->object().AddComponent<kelkka::SnowBlow>();
        second = Emitter("SnowBlow1");
        // A value none of the main spray's bands in this test uses, so any change by the component
        // would show.
        second->startSpeed = 7;
        second->object().AddComponent<kelkka::SnowBlow1>();
        third = Emitter("SnowBlow2");
        third->object().AddComponent<kelkka::SnowBlow2>();
    }
    // Checks that the system plays by itself first; otherwise the stopped state after the first
    // frame would prove nothing.
    platform::ParticleSystem* Emitter(const char* name) {
        auto* ps = engine.CreateObject(name).AddComponent<platform::ParticleSystem>();
        EXPECT_TRUE(ps->isPlaying());  // plays on awake, until its spray stops it
        return ps;
    }
    // The third spray is expected to be silent at each check, whatever the other two do.
    void Expect(bool mainPlays, bool secondPlays, const char* when) {
        EXPECT_EQ(main->isPlaying(), mainPlays) << when;
        EXPECT_EQ(second->isPlaying(), secondPlays) << when;
        EXPECT_FALSE(third->isPlaying()) << when;
    }

    platform::ParticleSystem* main = nullptr;
    platform::ParticleSystem* second = nullptr;
    platform::ParticleSystem* third = nullptr;
};

TEST_F(SprayTest, StartsWithTheThrottleAndStopsWhenTheEngineSlowsAfterRelease) {
    Frame();
    Expect(false, false, "after start");

    Publish(5500, 3);
    Press("Accelerator");
    Frame();
    Expect(true, true, "throttle pressed");
    EXPECT_FLOAT_EQ(main->startSpeed, 30);
    EXPECT_FLOAT_EQ(second->startSpeed, 7);  // only the main spray follows the bands

    // Speed bands seen in this test: 4500 gives 20, 5500 gives 30 and 9500 gives 70.
    Publish(9500, 20);
    Frame();
    EXPECT_GT(main->particleCount(), 0);
    EXPECT_FLOAT_EQ(main->startSpeed, 70);
    Publish(11500, 25);  // between the top bands
    Frame();
    EXPECT_FLOAT_EQ(main->startSpeed, 70);

    Release("Accelerator");
    Publish(9000, 25);
    Frame();
    Expect(true, true, "released at 9000");
    // The component remembers the release, because the stop depends on revolutions that may fall
    // much later than the frame in which the pedal came up.
    EXPECT_TRUE(Get<kelkka::SnowBlow>("SnowBlow").keyUp);
    Publish(8200, 24);
    Frame();
    Expect(true, true, "still above 8000");
    // After a release the spray lasts until the revolutions are under 8000: it survives 9000 and
    // 8200 and ends at 7900.
    Publish(7900, 22);
    Frame();
    Expect(false, false, "below 8000");
    EXPECT_FLOAT_EQ(Get<kelkka::SnowBlow>("SnowBlow").Vauhti, 22);

    Press("Accelerator");
    // 4500 is well under 8000, yet the spray runs: that limit applies after a release, not while
    // the throttle is held.
    Publish(4500, 20);
    Frame();
    Expect(true, true, "throttle again");
    EXPECT_FLOAT_EQ(main->startSpeed, 20);
}

// Lights

TEST_F(TrackTest, HeadlightIsSetOnceAtStart) {
    Object& o = engine.CreateObject("Etuvalo");
    auto* light = o.AddComponent<platform::Light>();
    // Starting values unlike the expected 10 and 100, so the component has to overwrite both.
    light->intensity = 1.5f;
    light->range = 12;
    o.AddComponent<kelkka::Etuvalo>();
    Frame();
    EXPECT_FLOAT_EQ(light->intensity, 10);
    EXPECT_FLOAT_EQ(light->range, 100);
    light->range = 200;  // the race controller may set it after
    Frame();
    EXPECT_FLOAT_EQ(light->range, 200);
}

TEST_F(TrackTest, BrakeLightReachesFurtherOnlyAfterAPressMovingForward) {
    Object& o = engine.CreateObject("Jarruvalo");
    auto* light = o.AddComponent<platform::Light>();
    auto* brakeLight = o.AddComponent<kelkka::Jarruvalo>();
    Frame();
    EXPECT_FLOAT_EQ(light->intensity, 6);
    EXPECT_FLOAT_EQ(light->range, 5);
    EXPECT_TRUE(brakeLight->kaynnistys);

    Publish(5000, 12);
    // The range is decided at the press: forward motion at that moment gives 20, and a later
    // change of direction does not take it back until the release.
    Press("Brake");
    Frame();
    EXPECT_FLOAT_EQ(light->range, 20);
    Publish(0, -2);  // stopped and backing up with the brake held
    Frame();
    EXPECT_FLOAT_EQ(light->range, 20);
    Release("Brake");
    Frame();
    EXPECT_FLOAT_EQ(light->range, 5);

    // The velocity is still the -2 published above, so this press leaves the range at 5.
    Press("Brake");  // pressed while rolling backward
    Frame();
    EXPECT_FLOAT_EQ(light->range, 5);
    // Five Frame calls have run by now, the one that started the component included.
    EXPECT_EQ(brakeLight->i, 5);  // counts the frames since start
}

}  // namespace
