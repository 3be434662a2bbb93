// A built-in rider for bots, tests and benchmarks: it rides the sled tagged "Player" through
// the virtual input only, as a player's thumbs would, keeping the pitch in a safe band and,
// when asked, throwing a back flip off each jump.
#pragma once

#include "platform/core/Component.h"
#include "race/AutoplayRules.h"

namespace platform {
class Rigidbody2D;
class VirtualInput;
}  // namespace platform

namespace kelkka {

class AutoplayRider : public platform::Component {
public:
    bool backFlips = false;
    // Holds the throttle and nothing else, as the least skilled player would.
    bool throttleOnly = false;
    // A flip starts only off a jump that gives time for it: this high over the ground, still
    // rising, and with this long in the air before it would come down to level ground.
    float minFlipHeight = 3.0f;
    float minFlipAirTime = 1.2f;
    AutoplayLimits limits;

    int flipsStarted() const { return flipsStarted_; }

    void Start() override;
    void Update() override;
    // Lets go of the throttle, the brake and the tilt, so the sled is the player's again.
    void OnDestroy() override;
    void Reflect(platform::Reflector& r) override;

private:
    void Apply(const AutoplayControls& controls);
    void Press(const char* button, bool held, bool& state);
    // The snow straight below the sled, from one ray a frame.
    struct Ground {
        float height = 100.0f;  // metres from the body's centre; 100 when no snow is in reach
        float slope = 0.0f;     // degrees, uphill positive
    };
    Ground GroundBelow();
    bool FlipFits(float height) const;

    platform::VirtualInput* input_ = nullptr;
    platform::Handle<platform::Rigidbody2D> body_;
    bool throttle_ = false;
    bool brake_ = false;
    bool flipping_ = false;
    bool flippedThisJump_ = false;
    float flipStartRotation_ = 0.0f;
    int flipsStarted_ = 0;
    int dabFrames_ = 0;
};

}  // namespace kelkka
