// A coin or fuel pickup along the course: the sled's "CoinTrigger" collider collects it.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace platform {
class SpriteRenderer;
}

namespace kelkka {

class GameManager;

enum class ScoreType { Coin = 0, Fuel = 1 };

class ScoreItem : public platform::Component {
public:
    int Score = 100;
    platform::Handle<GameManager> man;
    platform::Handle<platform::SpriteRenderer> sprite;
    glm::vec3 Up{0.0f, 7.0f, 0.0f};
    float speed = 2.3f;
    float FadeSpeed = 2.3f;
    ScoreType type = ScoreType::Coin;
    platform::Handle<platform::Transform> trans;
    bool Fade = false;  // raised when collected
    bool canCompute = false;

    void Start() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void Reflect(platform::Reflector& r) override;

private:
    // A collected pickup rises along Up at `speed` and fades out at FadeSpeed a second, once
    // a frame until it is gone from sight; pickups waiting along the course cost no frame work.
    platform::Routine RiseAndFade();
};

}  // namespace kelkka
