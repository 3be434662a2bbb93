// The three sleds ridden on the test course with scripted pedals: speed, coasting, braking,
// climbing, flips, the rider's release, the sensors and the engine voice.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SledWorld.h"
#include "dormant/sled/EngineSoundBackup.h"
#include "dormant/sled/Rpm.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Reflect.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/render/Camera.h"
#include "sled/drive/GroundCheck.h"
#include "sled/drive/GroundCheckPera.h"
#include "sled/drive/GroundCheckSukset.h"
#include "sled/drive/WheelJointCarMovement.h"
#include "sled/rider/JointBreak.h"
#include "sled/sound/EngineSound.h"
#include "sled/suspension/CenterOfMass.h"
#include "sled/suspension/Jousitus.h"
#include "tricks/WheelieScore.h"

using kelkka::EngineSound;
using kelkka::JointBreak;
using kelkka::WheelieScore;
using sledtest::SledWorld;

namespace {

constexpr glm::vec2 kRunUp{-290.0f, 0.8f};        // the long flat
constexpr glm::vec2 kBeforeKicker{330.0f, 2.8f};  // 70 m of flat before the kicker
constexpr float kKickerFoot = 400.0f;             // where the kicker starts to rise
constexpr float kKickerLip = 411.0f;

float Speed(const SledWorld& w) { return w.body->velocity().x; }

// Frames until the condition holds, at most `limit`; how many it took.
template <class Until>
int FramesUntil(SledWorld& w, Until until, int limit = 60 * 30) {
    int n = 0;
    while (!until() && n < limit) {
        w.Frames(1);
        ++n;
    }
    return n;
}

float SledX(const SledWorld& w) { return w.body->position().x; }

// The roller the engine sound measures: the sled's top speed is its motor limit times its
// radius.
float TopSpeed(SledWorld& w) {
    auto* roller = w.Part<platform::CircleCollider2D>("Tela/Rulla0");
    const float limit = w.sled->GetComponent<kelkka::WheelJointCarMovement>()->maxFwdSpeed;
    return std::fabs(limit) * 3.1415927f / 180.0f * roller->radius();
}

// The sources need something to play; a second of silence will do.
void GiveClips(EngineSound& voice) {
    auto clip = std::make_shared<platform::AudioClip>();
    clip->channels = 1;
    clip->frequency = 8000;
    clip->bitsPerSample = 16;
    clip->data.assign(16000, 0);
    for (platform::AudioSource* source : voice.Audio) source->clip = clip;
}

class EverySled : public ::testing::TestWithParam<std::string> {};

TEST_P(EverySled, ThrottleReachesTopSpeedAndCoastingStopsIt) {
    SledWorld w(GetParam(), kRunUp);
    w.Frames(30);
    w.Hold("Accelerator");
    float steepest = 0.0f;
    FramesUntil(w, [&] {
        steepest = std::max(steepest, std::fabs(w.body->rotation()));
        return Speed(w) > 0.95f * TopSpeed(w);
    });
    EXPECT_GT(EngineSound::Velocity(), 0.0f);
    EXPECT_EQ(EngineSound::Kierrokset(), EngineSound::APaskaRpm());
    EXPECT_GT(Speed(w), 0.95f * TopSpeed(w));
    EXPECT_LT(steepest, 10.0f);  // stays about level under full throttle

    w.Let("Accelerator");
    auto* drive = w.sled->GetComponent<kelkka::WheelJointCarMovement>();
    // The coasting ramp takes every motor down to 0, and no further.
    // (A quarter more: the slope term of a sled that sits a little nose down slows it.)
    const int coast = static_cast<int>(std::ceil(drive->maxFwdSpeed / drive->decelerationRate * 75.0f));
    w.Frames(coast);
    EXPECT_EQ(drive->motorBack.motorSpeed, 0.0f);
    EXPECT_EQ(drive->motorBack1.motorSpeed, 0.0f);
    w.Frames(600);
    EXPECT_NEAR(Speed(w), 0.0f, 0.05f);
    const float x = w.body->position().x;
    w.Frames(120);
    EXPECT_NEAR(w.body->position().x, x, 0.05f);  // and stands
}

TEST_P(EverySled, BrakingStopsSoonerThanCoasting) {
    float stopDistance[2];
    for (int braking = 0; braking < 2; ++braking) {
        SledWorld w(GetParam(), kRunUp);
        w.Hold("Accelerator");
        FramesUntil(w, [&] { return Speed(w) > 25.0f; });
        w.Let("Accelerator");
        if (braking) w.Hold("Brake");
        const float from = w.body->position().x;
        int frames = 0;
        do {
            w.Frames(1);
        } while (Speed(w) > 0.05f && ++frames < 60 * 30);
        stopDistance[braking] = w.body->position().x - from;
    }
    EXPECT_LT(stopDistance[1], stopDistance[0]);
}

TEST_P(EverySled, ClimbsTheTwentyDegreeSlopeFromRestAndStandsOnItWithoutInput) {
    SledWorld w(GetParam(), {174.7f, 11.6f}, 20.0f);
    w.Frames(60);
    const glm::vec2 rest = w.body->position();
    w.Frames(120);
    EXPECT_LT(glm::length(w.body->position() - rest), 0.1f);
    w.Hold("Accelerator");
    w.Frames(180);
    EXPECT_GT(w.body->position().x - rest.x, 5.0f);
    EXPECT_GT(w.body->position().y - rest.y, 2.0f);
    // Nose up a little more than the slope under full throttle, never rearing.
    EXPECT_GT(w.body->rotation(), 15.0f);
    EXPECT_LT(w.body->rotation(), 35.0f);
}

TEST_P(EverySled, ThrottleInTheAirTurnsABackFlipAndBrakeAFrontFlip) {
    struct Jump {
        const char* inAir;
        int frames;
        float WheelieScore::*counter;
    };
    for (const Jump& jump : {Jump{"Accelerator", 220, &WheelieScore::BackFlip},
                             Jump{"Brake", 300, &WheelieScore::FrontFlip}}) {
        SledWorld w(GetParam(), kBeforeKicker);
        auto* tricks = w.sled->GetComponent<WheelieScore>();
        w.Frames(30);
        w.Hold("Accelerator");
        // The front flip needs the brake from the lip of the kicker on.
        const float from = jump.counter == &WheelieScore::FrontFlip ? kKickerFoot : kKickerLip;
        FramesUntil(w, [&] { return SledX(w) > from; });
        w.Let("Accelerator");
        w.Hold(jump.inAir);
        int flagFrames = 0;
        bool flippedInTheAir = false;
        for (int n = 0; n < jump.frames && !JointBreak::Irroita(); ++n) {
            w.Frames(1);
            const bool flag = jump.counter == &WheelieScore::BackFlip ? WheelieScore::Takavoltti()
                                                                      : WheelieScore::Etuvoltti();
            flagFrames += flag ? 1 : 0;
            flippedInTheAir = flippedInTheAir || (flag && WheelieScore::KelkkaIlmassa());
        }
        EXPECT_TRUE(flippedInTheAir) << jump.inAir;
        EXPECT_GE(tricks->*jump.counter, 1.0f) << jump.inAir;
        EXPECT_EQ(static_cast<float>(flagFrames), tricks->*jump.counter) << jump.inAir;
    }
}

INSTANTIATE_TEST_SUITE_P(Sleds, EverySled, ::testing::Values("Car0", "Car1", "Car2"));

TEST(SledTemplates, CarryTheirWheelJointsInOrderAndTheTaggedParts) {
    struct Case {
        const char* car;
        int wheelJoints;
        size_t trackSprings;
    };
    for (Case c : {Case{"Car0", 3, 2}, Case{"Car1", 5, 4}, Case{"Car2", 8, 2}}) {
        SledWorld w(c.car);
        w.Frames(1);
        auto* drive = w.sled->GetComponent<kelkka::WheelJointCarMovement>();
        EXPECT_EQ(drive->moottoriKpl, c.wheelJoints) << c.car;
        EXPECT_EQ(w.sled->GetComponent<kelkka::Jousitus>()->springJoints.size(), c.trackSprings);
        EXPECT_EQ(w.sled->tag, "Player");
        auto& engine = w.game.engine();
        for (const char* tag : {"kenka", "saari", "yla_torso", "ala_torso", "hauis", "kypara",
                                "kyynasvarsi", "CoinTrigger", "Etuvalo"}) {
            platform::Object* found = engine.FindWithTag(tag);
            ASSERT_NE(found, nullptr) << c.car << " " << tag;
            EXPECT_TRUE(found->transform().IsChildOf(w.sled->transform())) << tag;
        }
        EXPECT_NE(w.Part<EngineSound>("Tela/Rulla0"), nullptr);
    }
}

TEST(SledSuspension, FourSpringsTakeFrontAndBackValuesAlternately) {
    SledWorld w("Car1");
    auto* jousitus = w.sled->GetComponent<kelkka::Jousitus>();
    jousitus->EtuJousenTaajuus = 7.0f;
    jousitus->TakaJousenTaajuus = 12.0f;
    jousitus->EtujousenJaykkyys = 0.2f;
    jousitus->TakajousenJaykkyys = 0.4f;
    w.Frames(1);
    const auto& springs = jousitus->springJoints;
    ASSERT_EQ(springs.size(), 4u);
    for (size_t i = 0; i < springs.size(); ++i) {
        const bool front = i % 2 == 0;
        EXPECT_EQ(springs[i]->frequency(), front ? 7.0f : 12.0f) << i;
        EXPECT_EQ(springs[i]->dampingRatio(), front ? 0.2f : 0.4f) << i;
    }
}

TEST(SledBalance, CentreOfMassMovesByTheOffsetAtStart) {
    SledWorld w("Car0");
    auto* balance = w.sled->GetComponent<kelkka::CenterOfMass>();
    const glm::vec2 before = w.body->centerOfMass();
    w.Frames(1);
    const glm::vec2 moved = w.body->centerOfMass() - before;
    EXPECT_NEAR(moved.x, balance->x, 1e-4f);
    EXPECT_NEAR(moved.y, balance->y, 1e-4f);
}

TEST(SledSensors, GroundFlagsFollowTheTriggersAndTheProbes) {
    SledWorld w("Car0", kBeforeKicker);
    w.Frames(60);
    EXPECT_TRUE(kelkka::GroundCheck::Grounded1());
    EXPECT_TRUE(kelkka::GroundCheckPera::GroundedPera());
    EXPECT_TRUE(kelkka::GroundCheckSukset::GroundedSukset());
    EXPECT_FALSE(WheelieScore::KelkkaIlmassa());
    EXPECT_FALSE(WheelieScore::KyparaKolahti());
    w.Hold("Accelerator");
    FramesUntil(w, [&] { return SledX(w) > kKickerLip; });
    w.Frames(30);
    EXPECT_FALSE(kelkka::GroundCheck::Grounded1());
    EXPECT_FALSE(kelkka::GroundCheckPera::GroundedPera());
    EXPECT_FALSE(kelkka::GroundCheckSukset::GroundedSukset());
    EXPECT_TRUE(WheelieScore::KelkkaIlmassa());
    EXPECT_TRUE(EngineSound::IlmassaVaiEi == kelkka::GroundCheck::Grounded1());
}

// Watches, before every physics step, for the step in which each rider joint went.
class BreakWatch : public platform::Component {
public:
    platform::Joint2D* grip = nullptr;
    platform::Joint2D* boot = nullptr;
    long long gripStep = -1, bootStep = -1;
    void FixedUpdate() override {
        const long long step = platform::PhysicsWorld::Of(engine()).stepCount();
        if (gripStep < 0 && grip->broken()) gripStep = step;
        if (bootStep < 0 && boot->broken()) bootStep = step;
    }
};

struct Release {
    double strike = -1.0;    // when the helmet first touched
    double released = -1.0;  // when Irroita rose
    BreakWatch* watch = nullptr;
};

Release RideUntilReleased(SledWorld& w, int frames) {
    auto* arm = w.Part<JointBreak>("Kuski/kyynasvarsi");
    Release r;
    r.watch = w.sled->AddComponent<BreakWatch>();
    r.watch->grip = arm->OteSarvista;
    r.watch->boot = arm->yksiKenka;
    for (int n = 0; n < frames && (r.watch->gripStep < 0 || r.watch->bootStep < 0); ++n) {
        w.Frames(1);
        if (r.strike < 0 && WheelieScore::KyparaKolahti()) r.strike = w.Seconds();
        if (r.released < 0 && JointBreak::Irroita()) r.released = w.Seconds();
    }
    return r;
}

TEST(RiderRelease, HelmetStrikeReleasesWithinTwoTenthsAndFreesTheBootOneStepLater) {
    SledWorld w("Car0", {0.0f, 2.7f}, 180.0f);  // upside down, the helmet just off the snow
    const Release r = RideUntilReleased(w, 300);
    ASSERT_GE(r.strike, 0.0);
    ASSERT_GE(r.released, 0.0);
    EXPECT_LE(r.released - r.strike, 0.2 + 1.0 / 60.0);
    ASSERT_GE(r.watch->gripStep, 0);
    EXPECT_EQ(r.watch->bootStep, r.watch->gripStep + 1);
}

// Pinned under a sled on its back, the rider's helmet can stay off the snow; the run still
// ends. The helmet probe is shrunk to nothing here so that only the sled's attitude counts.
TEST(RiderRelease, ASledLyingOnItsBackReleasesTheRiderWithNoHelmetStrike) {
    SledWorld w("Car0", {0.0f, 2.7f}, 180.0f);
    w.sled->GetComponent<WheelieScore>()->groundCheckRadiusKypara = 0.0f;
    const Release r = RideUntilReleased(w, 300);
    EXPECT_LT(r.strike, 0.0);
    ASSERT_GE(r.released, 0.0);
    // Eight checks in a row 0.2 s apart, the first within 0.2 s of the start.
    EXPECT_GE(r.released, 1.4);
    EXPECT_LE(r.released, 1.8 + 1.0 / 60.0);
}

TEST(RiderRelease, GripBrokenByForceReleasesAndFreesTheBoot) {
    SledWorld w("Car0");
    auto* arm = w.Part<JointBreak>("Kuski/kyynasvarsi");
    w.Frames(30);
    ASSERT_FALSE(JointBreak::Irroita());
    arm->OteSarvista->SetBreakForce(100.0f);  // less than the rider's weight on the bars
    const Release r = RideUntilReleased(w, 60);
    EXPECT_GE(r.released, 0.0);
    EXPECT_LT(r.strike, 0.0);  // no helmet strike involved
    ASSERT_GE(r.watch->gripStep, 0);
    EXPECT_EQ(r.watch->bootStep, r.watch->gripStep + 1);
    EXPECT_TRUE(arm->hajotaSidos);  // the helmet check has not fired
}

// The flag outlives a scene; a new sled's rider starts attached.
TEST(RiderRelease, ANewRunStartsAttachedAfterACrash) {
    SledWorld w("Car0");
    JointBreak::SetIrroita(true);
    w.game.LoadScene("TestCourse");
    w.game.engine().Instantiate("Car0", {0.0f, 0.8f, 0.0f});
    w.Frames(1);
    EXPECT_FALSE(JointBreak::Irroita());
}

TEST(RiderRelease, OrdinaryRidingKeepsTheRiderOn) {
    SledWorld w("Car0", kRunUp);
    w.Hold("Accelerator");
    w.Frames(300);
    w.Let("Accelerator");
    w.Hold("Brake");
    w.Frames(300);
    EXPECT_FALSE(JointBreak::Irroita());
}

TEST(EngineVoiceOnTheCourse, PedalsSwitchTheSourcesAndTheReleaseSilencesThem) {
    SledWorld w("Car0", kRunUp);
    auto* voice = w.Part<EngineSound>("Tela/Rulla0");
    auto& a = voice->Audio;
    GiveClips(*voice);
    w.Frames(2);
    EXPECT_TRUE(a[15]->isPlaying());  // "Audio16" plays from the start
    w.Hold("Accelerator");
    w.Frames(1);
    EXPECT_TRUE(a[12]->isPlaying());
    EXPECT_EQ(a[12]->volume(), 1.0f);
    EXPECT_FALSE(a[0]->isPlaying());
    FramesUntil(w, [&] { return EngineSound::Velocity() > 21.0f; });
    ASSERT_GT(EngineSound::Velocity(), 20.0f);
    w.Let("Accelerator");
    w.Frames(1);
    EXPECT_TRUE(a[0]->isPlaying());
    EXPECT_FALSE(a[12]->isPlaying());
    w.Hold("Brake");
    w.Frames(1);
    EXPECT_TRUE(a[5]->isPlaying());  // braking above 20 units a second
    w.Let("Brake");
    w.Frames(1);
    EXPECT_FALSE(a[5]->isPlaying());

    JointBreak::SetIrroita(true);
    w.Frames(1);
    for (platform::AudioSource* source : a) EXPECT_EQ(source->volume(), 0.0f);
}

TEST(EngineVoiceOnTheCourse, AirSoundStartsAfterAFifthOfASecondAloftAndStopsOnLanding) {
    SledWorld w("Car0", kBeforeKicker);
    auto* voice = w.Part<EngineSound>("Tela/Rulla0");
    GiveClips(*voice);
    platform::AudioSource* air = voice->Audio[10];  // "Audio11"
    w.Frames(30);
    w.Hold("Accelerator");
    int aloft = 0;
    FramesUntil(w, [&] { return SledX(w) > kKickerLip; });  // off the lip
    while (aloft == 0 && w.Seconds() < 20.0) {
        w.Frames(1);
        if (WheelieScore::KelkkaIlmassa()) aloft = 1;
    }
    ASSERT_EQ(aloft, 1);
    // Aloft since this frame: the routine waits 0.15 s of flight, nine frames here.
    for (; aloft <= 8; ++aloft) {
        EXPECT_FALSE(air->isPlaying()) << aloft;
        w.Frames(1);
        ASSERT_TRUE(WheelieScore::KelkkaIlmassa());
    }
    w.Frames(2);
    EXPECT_TRUE(air->isPlaying());
    while (WheelieScore::KelkkaIlmassa() && w.Seconds() < 20.0) w.Frames(1);
    EXPECT_FALSE(air->isPlaying());
}

TEST(EngineVoiceOnTheCourse, ZoomRoutinesStepTheCameraAndStopAtTheirLimits) {
    SledWorld w("Car0");
    auto* voice = w.Part<EngineSound>("Tela/Rulla0");
    auto* camera = platform::Camera::main(w.game.engine());
    ASSERT_NE(camera, nullptr);
    camera->orthographicSize = 20.0f;
    ASSERT_TRUE(platform::CallOperation(*voice, "ZoomIn", {}));
    w.Frames(60);
    // One 0.001 step per wait of 0.03 s, which a 60 Hz frame rounds up to two frames.
    EXPECT_NEAR(camera->orthographicSize, 20.0f - 30 * 0.001f, 0.0035f);
    voice->StopRoutine("ZoomIn");

    camera->orthographicSize = 22.0985f;
    ASSERT_TRUE(platform::CallOperation(*voice, "ZoomOut", {}));
    w.Frames(60);
    EXPECT_NEAR(camera->orthographicSize, 22.1005f, 1e-4f);  // two steps, then past the limit
    EXPECT_FALSE(voice->IsRoutineRunning("ZoomOut"));
}

TEST(RevolutionMeter, MeasuresTheSameWheelAsTheEngineSound) {
    SledWorld w("Car0", kRunUp);
    platform::Object& sprocket = w.sled->transform().Find("Tela/Rulla0")->object();
    sprocket.AddComponent<kelkka::Rpm>();
    w.Hold("Accelerator");
    w.Frames(60);
    EXPECT_GT(kelkka::Rpm::Kierrokset(), 0.0f);
    EXPECT_EQ(kelkka::Rpm::Kierrokset(), EngineSound::Kierrokset());
    EXPECT_EQ(kelkka::Rpm::APaskaRpm(), kelkka::Rpm::Kierrokset());
    EXPECT_EQ(kelkka::Rpm::Velocity(), EngineSound::Velocity());
}

TEST(BackupVoiceOnTheCourse, OnlyTheFirstLayerIdlesAndOnlyTheLastSingsAtFullRevolutions) {
    SledWorld w("Car0", kRunUp);
    platform::Object& sprocket = w.sled->transform().Find("Tela/Rulla0")->object();
    auto* voice = sprocket.AddComponent<kelkka::EngineSoundBackup>();
    voice->Audio = w.Part<EngineSound>("Tela/Rulla0")->Audio;
    w.Frames(30);  // standing: the revolutions are about 0
    ASSERT_LT(std::fabs(voice->PaskaRpm), 100.0f);
    EXPECT_EQ(voice->Audio[0]->volume(), 1.0f);  // 100, limited by the source
    for (int i = 1; i < 16; ++i) EXPECT_EQ(voice->Audio[i]->volume(), 0.0f) << i;

    w.Hold("Accelerator");
    FramesUntil(w, [&] { return voice->PaskaRpm > voice->MaxRpmTable[15] + 500.0f; });
    ASSERT_GT(voice->PaskaRpm, voice->MaxRpmTable[15]);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(voice->Audio[i]->volume(), 0.0f) << i;
    // The last layer keeps what its band gave it on the way up: full, bent up to 1.16.
    EXPECT_EQ(voice->Audio[15]->volume(), 1.0f);
    EXPECT_NEAR(voice->Audio[15]->pitch, 1.16f, 0.015f);  // within a frame of the band top
}

// Whatever leaves clears the flag, even with another collider still inside; that one's next
// stay report raises it again.
TEST(SledSensors, TheFirstColliderToLeaveClearsTheFlagUntilTheNextStay) {
    SledWorld w("Car0");
    w.Frames(1);
    auto* sensor = w.Part<kelkka::GroundCheck>("Maassa");
    auto* ground = w.game.engine().Find("Ground")->GetComponent<platform::Collider2D>();
    auto* roller = w.Part<platform::Collider2D>("Tela/Rulla1");
    sensor->OnTriggerEnter2D(*roller);
    EXPECT_TRUE(kelkka::GroundCheck::Grounded1());
    EXPECT_EQ(sensor->affected, roller->attachedRigidbody());
    sensor->OnTriggerEnter2D(*ground);
    EXPECT_EQ(sensor->affected, nullptr);  // the ground has no rigid body of its own
    sensor->OnTriggerExit2D(*roller);
    EXPECT_FALSE(kelkka::GroundCheck::Grounded1());
    sensor->OnTriggerStay2D(*ground);
    EXPECT_TRUE(kelkka::GroundCheck::Grounded1());
}

TEST(FinishStop, AfterTheFinishTheTiltAxisBringsTheSledToAStop) {
    SledWorld w("Car0", kRunUp);
    w.Hold("Accelerator");
    w.Frames(180);
    w.Let("Accelerator");
    kelkka::RaceFacts& race = kelkka::RaceState::Of(w.game.engine()).facts();
    race.onkoMaalissa = true;
    w.Frames(2);
    EXPECT_EQ(race.finishTilt, -1.0f);
    EXPECT_EQ(w.game.input().GetAxisRaw("Horizontal"), 0.0f) << "the override stays out of the input";
    w.Frames(900);
    // Stopped, the wheel's reading jitters about zero, so the override flips between -1 and
    // 0; what matters is that the sled stays stopped and the override has let go.
    bool letGo = false;
    for (int i = 0; i < 60; ++i) {
        w.Frames(1);
        EXPECT_NEAR(Speed(w), 0.0f, 0.5f);
        letGo = letGo || race.finishTilt == 0.0f;
    }
    EXPECT_TRUE(letGo);
}

}  // namespace
