// The trick awards: an award box (a box, its label and its animator) for each kind, what
// each award pays, when it fires, and how long its box stays up.
#pragma once

#include <array>
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace platform {
class Object;
class Text;
class Animator;
}  // namespace platform

namespace kelkka {

// The general coin box comes first; the race shows it never and only hides it.
enum class AwardKind { Coin, Wheelie, Air, BackFlip, FrontFlip };
inline constexpr int kAwardKinds = 5;

struct AwardBox {
    platform::Handle<platform::Object> box;
    platform::Handle<platform::Text> label;
    platform::Handle<platform::Animator> animator;

    // Shows the box, starts its animation and labels it "<coins> <caption>".
    void ShowAward(int coins, const std::string& caption);
    void SetAnimating(bool on);
    void Hide();
};

struct AwardRule {
    int coins;
    float hideFirst;   // scaled seconds until the animation stops
    float hideSecond;  // and then until the box goes
    bool heldTrick;    // a wheelie or a flight: no award after a crash or while paused
};
const AwardRule& RuleOf(AwardKind kind);

// Whether an award fires in a frame in which its trick flag reads `trick`. Every award stops
// at the finish; the held tricks also stop once the rider let go and while paused.
bool AwardFires(AwardKind kind, bool trick, bool released, bool finished, bool paused);

// The box's end: the animation stops after `first` scaled seconds, the box goes `second`
// seconds later. Every firing starts one; an older one may hide a box that a newer firing
// showed, for a frame.
platform::Routine HideAward(AwardBox box, float first, float second);

using AwardBoxes = std::array<AwardBox, kAwardKinds>;

}  // namespace kelkka
