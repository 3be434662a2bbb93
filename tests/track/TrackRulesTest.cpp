// The track animation, snow spray and brake light rules, case by case.
#include <gtest/gtest.h>

#include <optional>

#include "sled/effects/SledLightRules.h"
#include "sled/effects/SnowSprayStep.h"
#include "sled/suspension/TrackAnimationStep.h"

using kelkka::SprayCue;
using platform::PedalState;

namespace {

// The flags stand for down now, went down this frame and came up this frame, in that order. A
// press therefore has the first two set together, and a release has the first already cleared.
const platform::PedalState kUp{};
const platform::PedalState kHeld{true, false, false};
const platform::PedalState kPressed{true, true, false};
const platform::PedalState kReleased{false, false, true};

// The rows fix which rule wins when several apply. The throttle beats the brake and rolling
// backward, and a held brake beats rolling backward: at velocity -3 with the brake held the speed
// is the sprocket's own -50, not its negation. Rolling backward alone plays at -rpm and leaves
// telaLiikkuu as it was.
TEST(TrackAnimationStep, PedalsAndRollingBackwardSetPlaybackAndSpeed) {
    struct Case {
        const char* what;
        kelkka::TrackAnimatorState before;
        float rpm, velocity;
        platform::PedalState accelerator, brake;
        kelkka::TrackAnimatorState after;
    };
    constexpr float rpm = 6000.0f;
    // clang-format off
    const Case cases[] = {
        // what, {playback, speed, telaLiikkuu} before, rpm, velocity, throttle, brake, after
        {"throttle starts the track", {false, 1, false}, rpm, 0, kPressed, kUp, {true, rpm, true}},
        {"throttle held keeps it on the revolutions", {true, 10, true}, rpm, 20, kHeld, kUp, {true, rpm, true}},
        {"coasting follows the revolutions, mode untouched", {true, 9000, true}, rpm, 20, kUp, kUp, {true, rpm, true}},
        {"a track not running keeps its speed", {false, 123, false}, rpm, 20, kUp, kUp, {false, 123, false}},
        {"brake leaves playback and stops the running", {true, 9000, true}, rpm, 20, kUp, kHeld, {false, rpm, false}},
        {"a held brake: the tread follows the braked sprocket", {false, 9000, false}, 40, 20, kUp, kHeld, {false, 40, false}},
        {"brake released runs the track", {false, 9000, false}, rpm, 20, kUp, kReleased, {true, rpm, true}},
        {"both pedals: the throttle wins", {true, 9000, true}, rpm, 20, kHeld, kHeld, {true, rpm, true}},
        {"rolling backward plays reversed, not running", {false, 123, false}, rpm, -1.5f, kUp, kUp, {true, -rpm, false}},
        {"rolling backward overrides a running track's speed", {true, 9000, true}, rpm, -3, kUp, kUp, {true, -rpm, true}},
        {"exactly -1 is not rolling backward", {false, 123, false}, rpm, -1, kUp, kUp, {false, 123, false}},
        {"braking while rolling backward follows the sprocket", {true, 9000, true}, -50, -3, kUp, kHeld, {false, -50, false}},
        {"throttle while rolling backward runs forward", {false, 123, false}, rpm, -3, kHeld, kUp, {true, rpm, true}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The step changes the state in place, so each row works on its own copy and the expected
        // values stay independent of row order.
        kelkka::TrackAnimatorState state = c.before;
        kelkka::TrackAnimationStep({c.rpm, c.velocity, c.accelerator, c.brake}, state);
        EXPECT_EQ(state.playback, c.after.playback) << c.what;
        EXPECT_FLOAT_EQ(state.speed, c.after.speed) << c.what;
        EXPECT_EQ(state.telaLiikkuu, c.after.telaLiikkuu) << c.what;
    }
}

// One spray's latches over a run of frames.
class Spray {
public:
    // The step updates the three latches through its arguments, so what one frame leaves behind
    // decides what the next returns. Calls must follow frame order.
    SprayCue Frame(const platform::PedalState& accelerator, float rpm) {
        return kelkka::SnowSprayStep(accelerator, rpm, previusSound, tyhjaKaynti, keyUp);
    }
    bool previusSound = false;
    // Starts true, goes false in the frame that stops the spray, and is true again after a later
    // frame at 9000.
    bool tyhjaKaynti = true;
    // Remembers a release until the next press, because the revolutions may fall below 8000 many
    // frames after the pedal came up.
    bool keyUp = false;
};

TEST(SnowSprayStep, RunsWithTheThrottleAndStopsBelow8000OnceReleased) {
    Spray spray;
    EXPECT_EQ(spray.Frame(kUp, 3000), SprayCue::None);  // never pressed: nothing to stop
    EXPECT_EQ(spray.Frame(kPressed, 3000), SprayCue::Play);
    EXPECT_TRUE(spray.previusSound);
    EXPECT_EQ(spray.Frame(kHeld, 5000), SprayCue::None);  // held at low revolutions: runs on
    // The release alone does not stop the spray at 9000. It only sets keyUp, which lets a later
    // frame do it.
    EXPECT_EQ(spray.Frame(kReleased, 9000), SprayCue::None);
    EXPECT_TRUE(spray.keyUp);
    EXPECT_EQ(spray.Frame(kUp, 8000), SprayCue::None);  // 8000 itself is not below
    EXPECT_EQ(spray.Frame(kUp, 7999), SprayCue::Stop);
    EXPECT_FALSE(spray.tyhjaKaynti);
    EXPECT_EQ(spray.Frame(kUp, 9000), SprayCue::None);  // revving again does not restart it
    EXPECT_TRUE(spray.tyhjaKaynti);
    // A press plays at any revolutions, here 2000, and clears keyUp. Without that clearing the
    // held frame below, also at 2000, would stop the spray at once.
    EXPECT_EQ(spray.Frame(kPressed, 2000), SprayCue::Play);
    EXPECT_FALSE(spray.keyUp);
    EXPECT_EQ(spray.Frame(kHeld, 2000), SprayCue::None);
}

// The stop test leaves out exactly zero but not values under it: after a release, 0 gives no cue
// while -300 counts as below 8000.
TEST(SnowSprayStep, ZeroRevolutionsNeverStopAndNegativeOnesDo) {
    Spray spray;
    spray.Frame(kPressed, 0);
    EXPECT_EQ(spray.Frame(kReleased, 0), SprayCue::None);
    EXPECT_EQ(spray.Frame(kUp, 0), SprayCue::None);
    EXPECT_EQ(spray.Frame(kUp, -300), SprayCue::Stop);
}

TEST(SnowSprayStep, ReleaseAndPressInOneFramePlays) {
    Spray spray;
    spray.Frame(kPressed, 9000);
    // A tap between two frames gives both edges at once; the press comes last.
    EXPECT_EQ(spray.Frame({true, true, true}, 3000), SprayCue::Play);
    // The press has to be handled after the release. In the other order keyUp would stay set, and
    // the next held frame at 3000 would stop the spray.
    EXPECT_FALSE(spray.keyUp);
}

// Each band leaves out both its ends, so 4000 and 5000 give no speed while 4000.5 gives 20. The 20
// band already ends at 4999, and nothing is given from 10999 up to and including 12000; above that
// the speed stays 90.
TEST(SprayStartSpeed, BandsWithExclusiveBounds) {
    struct Case {
        float rpm;
        std::optional<float> speed;
    };
    const Case cases[] = {
        {0, std::nullopt},
        {-5000, std::nullopt},
        {4000, std::nullopt},
        {4000.5f, 20},
        {4998, 20},
        {4999, std::nullopt},
        {5000, std::nullopt},
        {5500, 30},
        {6500, 40},
        {7500, 50},
        {8000, std::nullopt},
        {8500, 60},
        {9500, 70},
        {10500, 80},
        {10999, std::nullopt},
        {11500, std::nullopt},
        {12000, std::nullopt},
        {12001, 90},
        {30000, 90},
    };
    for (const Case& c : cases) EXPECT_EQ(kelkka::SprayStartSpeed(c.rpm), c.speed) << c.rpm;
}

TEST(JarruvaloStep, PressMovingForwardLightsFurtherAndReleasePutsItBack) {
    struct Case {
        const char* what;
        platform::PedalState brake;
        float velocity;
        std::optional<float> range;  // none: the light is left as it is
    };
    // Only a press needs forward motion; a release restores range 5 at any velocity. When both
    // edges fall in one frame the release wins, giving 5 and not 20, the opposite of the spray,
    // where the press wins.
    const Case cases[] = {
        {"press moving forward", kPressed, 0.5f, 20},
        {"press standing", kPressed, 0, std::nullopt},
        {"press rolling backward", kPressed, -4, std::nullopt},
        {"held", kHeld, 10, std::nullopt},
        {"release", kReleased, 10, 5},
        {"release rolling backward", kReleased, -4, 5},
        {"tap within a frame", {false, true, true}, 10, 5},
        {"no brake", kUp, 10, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto setting = kelkka::JarruvaloStep(c.brake, c.velocity);
        // Stops the test on a mismatch, so past the next line both optionals are known to hold a
        // value and can be dereferenced.
        ASSERT_EQ(setting.has_value(), c.range.has_value()) << c.what;
        if (!setting) continue;
        EXPECT_FLOAT_EQ(setting->range, *c.range) << c.what;
        // Press and release share the intensity 6; only the range differs between them.
        EXPECT_FLOAT_EQ(setting->intensity, 6) << c.what;
    }
}

}  // namespace
