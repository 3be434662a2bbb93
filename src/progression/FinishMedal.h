// The finish panel's medal line: at the finish the run's time earns a medal (kept in the
// store if it beats the course's best), and the panel's line says which one and how far the
// next one is. The course's medal times are course data, set by the course scene.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "progression/Medals.h"

namespace platform {
class Image;
class Sprite;
class Text;
}  // namespace platform

namespace kelkka {

class GameManager;

class FinishMedal : public platform::Component {
public:
    float bronzeTime = 0.0f;
    float silverTime = 0.0f;
    float goldTime = 0.0f;
    platform::Handle<platform::Text> medalText;
    platform::Handle<platform::Image> medalImage;
    // None, bronze, silver, gold.
    std::vector<std::shared_ptr<platform::Sprite>> medalSprites;

    void Start() override;
    void LateUpdate() override;
    void Reflect(platform::Reflector& r) override;

    MedalTimes times() const { return {bronzeTime, silverTime, goldTime}; }

private:
    platform::Handle<const GameManager> gm_;  // the race this line belongs to, found at start
    bool decided_ = false;
};

}  // namespace kelkka
