// The track and effects placed on a real sled as the templates carry them, ridden headless
// on the test course: the engine's own revolutions drive the tread, the spray and the lights.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "app/Game.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "sled/effects/Etuvalo.h"
#include "sled/effects/Jarruvalo.h"
#include "sled/sound/EngineSound.h"
#include "sled/suspension/TelanPito.h"
#include "support/TempDir.h"

namespace {

using platform::Object;

// The tests put complete sleds on the course and drive them by pedal alone, so the revolutions
// come from the simulation and not from a script. Each test runs once per sled in the table at the
// end, which supplies the template name, the expected roller count and the expected grip material.
// The fixture loads the course, places the sled and looks up its parts; a test then holds pedals,
// steps the game and compares tread, spray and brake light with the engine's current figures.
// Since those figures vary by sled, many checks use thresholds or equality with the live value.
struct Sled {
    const char* name;
    size_t rollers;  // the sprocket and the ground rollers
    const char* grip;  // the track's material at garage level 0
};
// GoogleTest finds this by argument lookup and prints the sled's name in failure messages instead
// of the raw bytes of the struct, so it must stay in the struct's namespace.
void PrintTo(const Sled& sled, std::ostream* out) { *out << sled.name; }

class TrackRide : public ::testing::TestWithParam<Sled> {
protected:
    void SetUp() override {
        game.LoadScene("TestCourse");
        platform::Engine& engine = game.engine();
        // The sled starts 0.8 above the origin of the course, which has to be loaded first.
        sled = &engine.Instantiate(GetParam().name, {0.0f, 0.8f, 0.0f});
        // The parts as the sled templates carry them.
        tela = &Part("Tela");
        pito = tela->GetComponent<kelkka::TelanPito>();
        etuvalo = Part("Etuvalo").GetComponent<platform::Light>();
        jarruvalo = Part("Jarruvalo").GetComponent<platform::Light>();
        spray = &Part("SnowSpray");
        nauha = &Part("TelaNauha");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use these
        // parts without checking again.
        ASSERT_NE(pito, nullptr);
        ASSERT_NE(Part("Etuvalo").GetComponent<kelkka::Etuvalo>(), nullptr);
        ASSERT_NE(Part("Jarruvalo").GetComponent<kelkka::Jarruvalo>(), nullptr);
    }
    // Throws with the path when a template lacks the part, so that a renamed child is reported by
    // name.
    Object& Part(const char* path) {
        platform::Transform* t = sled->transform().Find(path);
        if (!t) throw std::runtime_error(std::string("the sled template has no ") + path);
        return t->object();
    }
    platform::ParticleSystem& Jet() {
        return *spray->transform()
                    .Find("SnowBlow")
                    ->object()
                    .GetComponent<platform::ParticleSystem>();
    }
    // The game steps 60 times a second and fractions are cut off: 0.5 seconds is 30 steps and 1.5
    // is 90.
    void Seconds(double s) { game.Step(static_cast<int>(s * 60.0)); }

    // Must be declared before game: members are built in order and destroyed in reverse, so the
    // directory exists when game takes its path and outlives it.
    testsupport::TempDir dataDir;
    kelkka::Game game{{.headless = true, .dataDir = dataDir.Path()}};
    Object* sled = nullptr;
    Object* tela = nullptr;
    kelkka::TelanPito* pito = nullptr;
    platform::Light* etuvalo = nullptr;
    platform::Light* jarruvalo = nullptr;
    Object* spray = nullptr;
    Object* nauha = nullptr;
};

TEST_P(TrackRide, ThrottleRunsTreadAndSprayAndCoastingStopsTheSpray) {
    // One step lets the components start, which is when the grip is copied and the lights take
    // their values.
    game.Step(1);
    ASSERT_NE(pito->TelanKitka, nullptr);
    EXPECT_EQ(pito->TelanKitka->name, std::string(GetParam().grip) + " (Instance)");
    ASSERT_EQ(pito->rullat.size(), GetParam().rollers);
    for (platform::CircleCollider2D* rulla : pito->rullat) EXPECT_EQ(rulla->sharedMaterial(), pito->TelanKitka);
    EXPECT_FALSE(Jet().isPlaying());
    EXPECT_FLOAT_EQ(etuvalo->range, 100.0f);  // the template says 12
    EXPECT_FLOAT_EQ(jarruvalo->range, 5.0f);

    auto* tread = nauha->GetComponent<platform::MeshRenderer>();
    auto* anim = nauha->GetComponent<platform::Animator>();
    const float offsetAtRest = tread->material.mainTextureOffset.x;
    game.input().SetButtonDown("Accelerator");
    Seconds(2);
    // Runs up to 600 more steps, ten seconds, until the revolutions pass 8000. Released below
    // that, the spray would stop at once and the coasting part would show nothing.
    for (int n = 0; n < 600 && kelkka::EngineSound::APaskaRpm() <= 8000.0f; ++n) game.Step(1);
    EXPECT_GT(kelkka::EngineSound::APaskaRpm(), 8000.0f);
    EXPECT_TRUE(Jet().isPlaying());
    EXPECT_GT(Jet().particleCount(), 0);
    EXPECT_GE(Jet().startSpeed, 60.0f);
    EXPECT_EQ(anim->recorderMode(), platform::AnimatorRecorderMode::Playback);
    // Exact equality requires the tread to have read the revolutions of this same step, not those
    // of the one before.
    EXPECT_FLOAT_EQ(anim->speed, kelkka::EngineSound::APaskaRpm());
    EXPECT_NE(tread->material.mainTextureOffset.x, offsetAtRest);

    game.input().SetButtonUp("Accelerator");
    int frames = 0;
    // The limit of 1800 steps, 30 seconds, makes a spray that never stops fail the check below
    // instead of hanging the test.
    while (Jet().isPlaying() && frames < 60 * 30) {
        game.Step(1);
        ++frames;
    }
    EXPECT_FALSE(Jet().isPlaying()) << "still spraying at " << kelkka::EngineSound::APaskaRpm();
    EXPECT_LT(kelkka::EngineSound::APaskaRpm(), 8000.0f);
}

TEST_P(TrackRide, TheBrakedTreadComesToRestWithTheSprocket) {
    auto* anim = nauha->GetComponent<platform::Animator>();
    game.input().SetButtonDown("Accelerator");
    Seconds(2);
    game.input().SetButtonUp("Accelerator");
    // Both pedals change between two steps, so the game sees the release and the brake press in
    // the same one.
    game.input().SetButtonDown("Brake");
    Seconds(0.5);
    // Guards the setup: the sled must still be sliding while the sprocket has all but stopped, or
    // the next checks could pass on a sled that is simply standing still.
    ASSERT_GT(kelkka::EngineSound::Velocity(), 5.0f);  // still sliding forward
    EXPECT_LT(std::abs(kelkka::EngineSound::APaskaRpm()), 100.0f);
    EXPECT_FLOAT_EQ(anim->speed, kelkka::EngineSound::APaskaRpm());
    EXPECT_NE(anim->recorderMode(), platform::AnimatorRecorderMode::Playback);
}

TEST_P(TrackRide, BrakingWhileMovingLightsTheBrakeLightFurther) {
    game.input().SetButtonDown("Accelerator");
    Seconds(1.5);
    game.input().SetButtonUp("Accelerator");
    game.Step(1);
    EXPECT_FLOAT_EQ(jarruvalo->range, 5.0f);
    // The longer range needs forward motion at the moment of the press, so without it the next
    // check would fail for the wrong reason.
    ASSERT_GT(kelkka::EngineSound::Velocity(), 0.0f);
    game.input().SetButtonDown("Brake");
    game.Step(1);
    EXPECT_FLOAT_EQ(jarruvalo->range, 20.0f);
    game.input().SetButtonUp("Brake");
    game.Step(1);
    EXPECT_FLOAT_EQ(jarruvalo->range, 5.0f);
}

// The last argument names each instance after its sled, so a failing test ends in Car1 instead of
// a bare index. GoogleTest requires these names to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Sleds, TrackRide,
                         ::testing::Values(Sled{"Car0", 3, "takapyora5"}, Sled{"Car1", 5, "takapyora6"},
                                           Sled{"Car2", 8, "takapyora7"}),
                         [](const auto& sled) { return std::string(sled.param.name); });

}  // namespace
