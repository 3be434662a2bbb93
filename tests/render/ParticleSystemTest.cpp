/*
 * Steps a particle system by hand with Simulate and checks emission, ageing, budget and flight
 * without drawing. Make builds a system with round numbers, and Run feeds it fixed steps, so that
 * particle counts can be worked out exactly. Playing and having live particles are separate states
 * here: a stopped system counts as stopped only once its last particle is gone.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/ParticleSystem.h"

using namespace platform;

namespace {

// At the emission rate of 10 a second, one step is worth exactly one particle.
constexpr float kStep = 0.1f;

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystem& Make(bool playOnAwake) {
        Object& o = engine.CreateObject("Spray");
        o.SetActive(false);  // set the fields before Awake, as scene data would
        auto* ps = o.AddComponent<ParticleSystem>();
        ps->playOnAwake = playOnAwake;
        ps->emissionRate = 10.0f;
        ps->startLifetime = 1.0f;
        // Without spread every particle leaves along the object's own direction, so velocities can
        // be compared exactly.
        ps->spreadAngle = 0.0f;
        o.SetActive(true);
        return *ps;
    }
    void Run(ParticleSystem& ps, float seconds) {
        // The slack keeps rounding in the summed t from adding a step. Run(0.55) steps at t = 0,
        // 0.1 up to 0.5, which makes six steps.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kStep) ps.Simulate(kStep);
    }
    Engine engine;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateWhilePlayingAndFadesOutAfterStop) {
    ParticleSystem& ps = Make(false);
    EXPECT_FALSE(ps.isPlaying());
    Run(ps, 1.0f);
    EXPECT_EQ(ps.particleCount(), 0);

    ps.Play();
    Run(ps, 0.55f);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 6);  // 10 a second, a whole particle per 0.1 s
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.isStopped());  // the spray already thrown still flies
    const int left = ps.particleCount();
    Run(ps, 0.3f);
    EXPECT_LE(ps.particleCount(), left);
    // Particles live one second, so after 1.3 seconds without emission even the newest has
    // expired.
    Run(ps, 1.0f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isStopped());

    ps.Play();
    Run(ps, 0.3f);
    ps.Stop(true);
    EXPECT_TRUE(ps.isStopped());
}

TEST_F(ParticleSystemTest, NewParticlesTakeTheStartSpeedOfTheirMomentAlongTheObjectsDirection) {
    ParticleSystem& ps = Make(true);
    EXPECT_TRUE(ps.isPlaying());                          // play on awake
    ps.transform().SetEulerAngles({0.0f, 0.0f, -90.0f});  // "up" now points along +x
    ps.transform().SetPosition({4.0f, 1.0f, 0.0f});
    ps.startSpeed = 20.0f;
    ps.Simulate(kStep);
    ASSERT_EQ(ps.particleCount(), 1);
    ps.startSpeed = 60.0f;
    ps.Simulate(kStep);
    ASSERT_EQ(ps.particleCount(), 2);
    const Particle& older = ps.particles()[0];
    const Particle& newer = ps.particles()[1];
    EXPECT_NEAR(older.velocity.x, 20.0f, 1e-3f);
    EXPECT_NEAR(older.velocity.y, 0.0f, 1e-3f);
    // Two steps have run but the older particle has flown for one, 4 + 20 * 0.1 = 6: the step that
    // emits a particle leaves it at the object's position.
    EXPECT_NEAR(older.position.x, 4.0f + 20.0f * kStep, 1e-3f);
    EXPECT_NEAR(newer.velocity.x, 60.0f, 1e-3f);
}

TEST_F(ParticleSystemTest, KeepsToItsBudgetAndEndsAOneShotAfterItsDuration) {
    ParticleSystem& ps = Make(false);
    ps.maxParticles = 5;
    ps.Emit(8);
    EXPECT_EQ(ps.particleCount(), 5);
    // Clears the five live particles, so that the one-shot starts empty.
    ps.Stop(true);

    ps.loop = false;
    ps.duration = 0.5f;
    ps.Play();
    Run(ps, 0.4f);
    EXPECT_TRUE(ps.isPlaying());
    // Brings the total to 0.6 seconds, past the duration of 0.5.
    Run(ps, 0.2f);
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, GravityBendsTheFlight) {
    ParticleSystem& ps = Make(false);
    ps.gravityModifier = 1.0f;
    ps.startSpeed = 0.0f;
    ps.Emit(1);
    ps.Simulate(0.5f);
    EXPECT_NEAR(ps.particles()[0].velocity.y, -9.81f * 0.5f, 1e-3f);
    EXPECT_LT(ps.particles()[0].position.y, 0.0f);
}

}  // namespace
