/*
 * Credits the race controller as soon as the trigger fires, then leaves the pickup's visible exit
 * to a routine. Start finds the controller and the sprite that these two steps depend on.
 */
#include "race/ScoreItem.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "race/GameManager.h"

namespace kelkka {

void ScoreItem::Reflect(platform::Reflector& r) {
    r.Field("Score", Score);
    r.Field("Up", Up);
    r.Field("speed", speed);
    r.Field("FadeSpeed", FadeSpeed);
    // "type" names the component in scene data, so the pickup's kind goes by another key.
    r.Field("scoreType", type);
    r.Field("Fade", Fade);
    r.Field("canCompute", canCompute);
}

void ScoreItem::Start() {
    trans = &transform();
    // With no controller in the scene, man stays empty and the trigger ignores the sled.
    man = FindObjectOfType<GameManager>();
    sprite = GetComponent<platform::SpriteRenderer>();
}

platform::Routine ScoreItem::RiseAndFade() {
    // Moves start with the frame after the pickup was collected.
    co_await platform::NextFrame{};
    // Disabling the sprite below ends the loop. From full alpha at a FadeSpeed of 2.3 that takes
    // about 0.43 seconds.
    while (sprite && sprite->enabled()) {
        const float dt = time().deltaTime();
        // Normalizing a zero vector would put NaN into the position. Only the direction of Up
        // counts: its length of 7 does not alter the speed.
        if (glm::length(Up) > 0.0f) {
            transform().SetPosition(transform().position() + glm::normalize(Up) * speed * dt);
        }
        sprite->color.a -= FadeSpeed * dt;
        if (sprite->color.a <= 0.0f) sprite->SetEnabled(false);
        co_await platform::NextFrame{};
    }
}

void ScoreItem::OnTriggerEnter2D(platform::Collider2D& other) {
    if (other.tag() != "CoinTrigger" || !man) return;
    if (type == ScoreType::Coin) {
        man->AddCoin(Score);
    } else {
        // Fuel adds a fixed 100; Score applies to coins alone.
        man->AddFuel(100);
    }
    Fade = true;
    canCompute = true;
    // Another trigger entry during the fade does not start the routine anew.
    if (!IsRoutineRunning("RiseAndFade")) StartRoutine("RiseAndFade", RiseAndFade());
}

}  // namespace kelkka
