// A particle emitter (snow spray): while playing it emits particles from its object at a
// rate, each thrown at the start speed along its direction within a spread, falling with
// gravity and living for its lifetime. The simulation runs headless; the back end draws
// the particles it holds.
#pragma once

#include <glm/glm.hpp>
#include <random>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.1f;
    glm::vec4 color{1.0f};
};

class ParticleSystem : public Component {
public:
    bool playOnAwake = true;
    bool loop = true;
    float duration = 5.0f;       // seconds of emission when not looping
    float startSpeed = 5.0f;     // world units per second
    float startLifetime = 1.0f;  // seconds
    float startSize = 0.1f;      // world units
    glm::vec4 startColor{1.0f};
    float emissionRate = 10.0f;  // particles per second
    int maxParticles = 1000;
    float gravityModifier = 0.0f;           // times 9.81 units/s² downwards
    glm::vec3 direction{0.0f, 1.0f, 0.0f};  // in the object's space
    float spreadAngle = 25.0f;              // degrees, the full width of the cone
    int randomSeed = 1;

    void Awake() override;
    void Update() override;
    void Reflect(Reflector& r) override;

    void Play();
    // Ends emission; the live particles fade out unless `clear`.
    void Stop(bool clear = false);
    bool isPlaying() const { return playing_; }
    // Not emitting and nothing left alive.
    bool isStopped() const { return !playing_ && particles_.empty(); }
    // Seconds since Play.
    float time() const { return time_; }

    // Emits `count` particles at once (bursts), playing or not.
    void Emit(int count);
    // Advances the emitter by `dt` seconds; Update calls it with the frame time.
    void Simulate(float dt);

    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

private:
    void EmitOne();

    std::vector<Particle> particles_;
    std::minstd_rand random_;
    float emitDebt_ = 0.0f;  // fraction of a particle owed to the next frame
    float time_ = 0.0f;
    bool playing_ = false;
};

}  // namespace platform
