// The track and effects placed on a real sled as the templates carry them, ridden headless
// on the test course: the engine's own revolutions drive the tread, the spray and the lights.
#include <gtest/gtest.h>

#include <string>

#include "app/Game.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Animator.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "race/RaceFlags.h"
#include "sled/EngineSound.h"
#include "sled/Etuvalo.h"
#include "sled/Jarruvalo.h"
#include "sled/TelanPito.h"

namespace {

using platform::Object;

class TrackRide : public ::testing::Test {
protected:
    void SetUp() override {
        kelkka::ResetRaceFlags();
        game.LoadScene("TestCourse");
        platform::Engine& engine = game.engine();
        sled = &engine.Instantiate("Car0", {0.0f, 0.8f, 0.0f});
        // As the templates are to carry them (see the placement notes of the track).
        tela = &sled->transform().Find("Tela")->object();
        pito = tela->AddComponent<kelkka::TelanPito>();
        Object& headlight = sled->transform().Find("Etuvalo")->object();
        headlight.AddComponent<kelkka::Etuvalo>();
        Object& brakeLight = engine.CreateObject("Jarruvalo", &sled->transform());
        brakeLight.transform().SetLocalPosition({-1.3f, 0.1f, 0.0f});
        jarruvalo = brakeLight.AddComponent<platform::Light>();
        brakeLight.AddComponent<kelkka::Jarruvalo>();
        spray =
            &engine.Instantiate("SnowSpray", sled->transform().TransformPoint({-1.2f, -0.5f, 0}),
                                sled->transform().rotation(), &sled->transform());
        nauha =
            &engine.Instantiate("TelaNauha", sled->transform().TransformPoint({-0.1f, -0.55f, 0}),
                                sled->transform().rotation(), &sled->transform());
    }
    platform::ParticleSystem& Jet() {
        return *spray->transform()
                    .Find("SnowBlow")
                    ->object()
                    .GetComponent<platform::ParticleSystem>();
    }
    void Seconds(double s) { game.Step(static_cast<int>(s * 60.0)); }

    kelkka::Game game;
    Object* sled = nullptr;
    Object* tela = nullptr;
    kelkka::TelanPito* pito = nullptr;
    platform::Light* jarruvalo = nullptr;
    Object* spray = nullptr;
    Object* nauha = nullptr;
};

TEST_F(TrackRide, ThrottleRunsTreadAndSprayAndCoastingStopsTheSpray) {
    game.Step(1);
    ASSERT_NE(pito->TelanKitka, nullptr);
    EXPECT_EQ(pito->TelanKitka->name, "takapyora5 (Instance)");
    ASSERT_EQ(pito->rullat.size(), 3u);  // the sprocket and the two ground rollers
    for (auto* rulla : pito->rullat) EXPECT_EQ(rulla->sharedMaterial(), pito->TelanKitka);
    EXPECT_FALSE(Jet().isPlaying());

    auto* tread = nauha->GetComponent<platform::MeshRenderer>();
    auto* anim = nauha->GetComponent<platform::Animator>();
    const float offsetAtRest = tread->material.mainTextureOffset.x;
    game.input().SetButtonDown("Accelerator");
    Seconds(2);
    EXPECT_GT(kelkka::EngineSound::APaskaRpm(), 8000.0f);
    EXPECT_TRUE(Jet().isPlaying());
    EXPECT_GT(Jet().particleCount(), 0);
    EXPECT_GE(Jet().startSpeed, 60.0f);
    EXPECT_EQ(anim->recorderMode(), platform::AnimatorRecorderMode::Playback);
    EXPECT_FLOAT_EQ(anim->speed, kelkka::EngineSound::APaskaRpm());
    EXPECT_NE(tread->material.mainTextureOffset.x, offsetAtRest);

    game.input().SetButtonUp("Accelerator");
    int frames = 0;
    while (Jet().isPlaying() && frames < 600) {
        game.Step(1);
        ++frames;
    }
    EXPECT_FALSE(Jet().isPlaying()) << "still spraying at " << kelkka::EngineSound::APaskaRpm();
    EXPECT_LT(kelkka::EngineSound::APaskaRpm(), 8000.0f);
}

TEST_F(TrackRide, BrakingWhileMovingLightsTheBrakeLightFurther) {
    game.input().SetButtonDown("Accelerator");
    Seconds(1.5);
    game.input().SetButtonUp("Accelerator");
    game.Step(1);
    EXPECT_FLOAT_EQ(jarruvalo->range, 5.0f);
    ASSERT_GT(kelkka::EngineSound::Velocity(), 0.0f);
    game.input().SetButtonDown("Brake");
    game.Step(1);
    EXPECT_FLOAT_EQ(jarruvalo->range, 20.0f);
    game.input().SetButtonUp("Brake");
    game.Step(1);
    EXPECT_FLOAT_EQ(jarruvalo->range, 5.0f);
}

}  // namespace
