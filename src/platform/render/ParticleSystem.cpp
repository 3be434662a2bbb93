/*
 * Runs a particle emitter on the CPU. Awake seeds the generator and sets storage aside, Update
 * passes the frame time to Simulate, and Simulate moves the live particles before it emits new
 * ones, so a new particle starts at age zero on its emitter. Ending emission does not end the
 * simulation: particles already thrown keep moving until their lifetime runs out.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"

namespace platform {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kDegToRad = 3.14159265f / 180.0f;
}  // namespace

void ParticleSystem::Reflect(Reflector& r) {
    r.Field("playOnAwake", playOnAwake);
    r.Field("loop", loop);
    r.Field("duration", duration);
    r.Field("startSpeed", startSpeed);
    r.Field("startLifetime", startLifetime);
    r.Field("startSize", startSize);
    r.Field("startColor", startColor);
    r.Field("emissionRate", emissionRate);
    r.Field("maxParticles", maxParticles);
    r.Field("gravityModifier", gravityModifier);
    r.Field("direction", direction);
    r.Field("spreadAngle", spreadAngle);
    r.Field("randomSeed", randomSeed);
}

void ParticleSystem::Awake() {
    random_.seed(static_cast<std::minstd_rand::result_type>(randomSeed));
    // Storage for the whole budget now, so emitting never allocates.
    particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
    if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(engine().time().deltaTime()); }

void ParticleSystem::Play() {
    // A call while already playing changes nothing, so the clock and the debt do not restart.
    if (playing_) return;
    playing_ = true;
    time_ = 0.0f;
    emitDebt_ = 0.0f;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // With the budget full the particle is dropped, not postponed: Simulate has already taken it
    // off the debt.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    std::uniform_real_distribution<float> spread(-0.5f, 0.5f);
    // A spreadAngle of 25 turns the direction by up to 12.5 degrees either way, about the world z
    // axis.
    const float turn = spread(random_) * spreadAngle * kDegToRad;
    const glm::vec3 d = transform().rotation() * direction;
    const glm::vec3 turned(d.x * std::cos(turn) - d.y * std::sin(turn),
                           d.x * std::sin(turn) + d.y * std::cos(turn), d.z);
    const float length = glm::length(turned);
    Particle p;
    p.position = transform().position();
    // A zero direction has no length to divide by, so its particle starts at rest.
    p.velocity = length > 0.0f ? turned / length * startSpeed : glm::vec3(0.0f);
    p.lifetime = startLifetime;
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    const glm::vec3 fall(0.0f, -kGravity * gravityModifier * dt, 0.0f);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        // The last particle moves into the freed slot and i stays put, so that one is aged in this
        // same pass.
        if (p.age >= p.lifetime) {
            p = particles_.back();  // order does not matter to drawing
            particles_.pop_back();
            continue;
        }
        p.velocity += fall;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!playing_) return;
    time_ += dt;
    emitDebt_ += emissionRate * dt;
    // At 10 a second and a frame of 0.25 s, 2.5 are due: 2 go out and 0.5 stays owed, so the next
    // such frame emits 3.
    const int due = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(due);
    Emit(due);
    if (!loop && time_ >= duration) playing_ = false;
}

}  // namespace platform
