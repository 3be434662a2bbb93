/*
 * Measures how a sled rides by stepping a headless game frame by frame and reading its bodies. The
 * short measurements each build fresh CourseRides on the test course, so no ride inherits speed,
 * spin or stored settings from another; they work the pedals, step, and read the hull or the
 * ride's DecelerationMeter. MeasureRace instead hangs a callback on an autoplay run and fills its
 * figures there after each frame. Both kinds keep the game's data in a scratch folder that must
 * outlive the game. The ToJson overloads at the end turn the results into named figures.
 */
#include "app/FeelRides.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include <box2d/box2d.h>
#include <glm/gtc/quaternion.hpp>

#include "app/Game.h"
#include "platform/core/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "platform/render/Camera.h"
#include "platform/services/prefs/PrefsStore.h"
#include "race/AutoplayRules.h"
#include "race/GameManager.h"
#include "racestate/RaceState.h"
#include "savedstate/SPrefs.h"
#include "sled/rider/JointBreak.h"

namespace kelkka {

namespace {

constexpr float kG = 9.81f;
// Loops below count frames as 60 to the second, so figures such as 60 * 10 for ten seconds hold
// only while this is 1/60 s.
constexpr float kFrame = static_cast<float>(Game::kHeadlessFrame);

// A store of its own for each ride, gone with the ride.
class ScratchDir {
public:
    ScratchDir() {
        // mkdtemp writes the chosen name over the X's in place, so the pattern has to be a
        // writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "kelkka-feel-XXXXXX");
        path_ = ::mkdtemp(pattern.data());
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The largest change of a body's velocity from one frame to the next, in g, and where and
// how it was taken.
class DecelerationMeter {
public:
    void Watch(const platform::Rigidbody2D& body) {
        const glm::vec2 v = body.velocity();
        // The first frame has no earlier velocity and counts as 0. With frames of 1/60 s, a change
        // of 3.27 m/s is 196.2 m/s², or 20 g.
        const float g = seen_ ? glm::length(v - last_) / kFrame / kG : 0.0f;
        lastG = g;
        // A strict comparison, so among equal peaks the first one keeps its place and contact
        // state.
        if (g > peakG) {
            peakG = g;
            peakX = body.position().x;
            peakOnHull = SolidContact(body);
        }
        last_ = v;
        seen_ = true;
    }
    float peakG = 0.0f;
    float peakX = 0.0f;
    bool peakOnHull = false;
    float lastG = 0.0f;  // the last frame's

private:
    glm::vec2 last_{0.0f};
    bool seen_ = false;
};

// One sled on the sled test course, ridden frame by frame.
class CourseRide {
public:
    CourseRide(const std::string& car, glm::vec2 at, float degrees = 0.0f)
        : game_({.headless = true, .dataDir = dir_.Path()}) {
        game_.LoadScene("TestCourse");
        sled = &game_.engine().Instantiate(
            car, {at.x, at.y, 0.0f}, glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
        body = sled->GetComponent<platform::Rigidbody2D>();
    }
    // This body runs before the members are destroyed, so the active store is let go while the
    // game and its folder still exist.
    ~CourseRide() { platform::SetActivePrefsStore(nullptr); }

    void Pedals(bool throttle, bool brake) {
        Set("Accelerator", throttle, throttle_);
        Set("Brake", brake, brake_);
    }
    void Frame() {
        game_.Step(1);
        meter.Watch(*body);
    }
    float Pitch() const { return FoldDegrees(body->rotation()); }
    float Speed() const { return body->velocity().x; }
    bool Airborne() { return RaceState::Of(game_.engine()).facts().vielaIlmassa; }
    bool Released() const { return JointBreak::Irroita(); }
    // Every body of the sled and its rider gets the same velocity.
    void Launch(glm::vec2 velocity) {
        std::vector<platform::Rigidbody2D*> bodies;
        sled->GetComponentsInChildren(bodies);
        for (auto* b : bodies) b->SetVelocity(velocity);
    }

    // Full throttle until the sled holds its top speed (or `speed`, if lower), then off.
    void RunUpTo(float speed) {
        Pedals(true, false);
        float last = 0.0f;
        for (int n = 0; n < 60 * 30; ++n) {
            Frame();
            if (Speed() >= speed) break;
            if (n % 60 == 59) {
                if (Speed() - last < 0.05f) break;  // no faster in the last second
                last = Speed();
            }
        }
        Pedals(false, false);
    }

    platform::Object* sled = nullptr;
    platform::Rigidbody2D* body = nullptr;
    DecelerationMeter meter;

private:
    // Sends the input only when the state changes, so callers may repeat Pedals each frame without
    // pressing a held button again.
    void Set(const char* button, bool held, bool& state) {
        if (held == state) return;
        state = held;
        if (held) {
            game_.input().SetButtonDown(button);
        } else {
            game_.input().SetButtonUp(button);
        }
    }
    // Declared before game_ so that it is built first and removed last; the game is given its path
    // as the data folder.
    ScratchDir dir_;
    Game game_;
    bool throttle_ = false, brake_ = false;
};

constexpr glm::vec2 kLongFlat{-1490.0f, 0.8f};   // the far end of the long flat
constexpr glm::vec2 kBeforeKicker{330.0f, 2.8f};  // 70 m of flat before the kicker
constexpr int kHalfSecond = 30;
constexpr float kKickerLip = 412.0f;

// Throttle from before the kicker until the sled leaves its lip.
void RideOffTheKicker(CourseRide& ride) {
    // Half a second at rest lets the newly placed sled settle before the throttle opens.
    for (int n = 0; n < 30; ++n) ride.Frame();
    ride.Pedals(true, false);
    // Being airborne is not enough: a hop before the lip would otherwise end the run-up early. The
    // throttle is still held on return, and after ten seconds the loop ends even without a
    // take-off.
    for (int n = 0; n < 60 * 10 && !(ride.Airborne() && ride.body->position().x > kKickerLip); ++n) {
        ride.Frame();
    }
}

// Metres covered until the forward speed falls to 0.1 m/s or a minute has passed. The throttle is
// released first, so a coasting ride has both pedals off. Speed is signed, so a sled that starts
// to slide backwards also ends the loop.
float StopDistance(CourseRide& ride, bool brake) {
    ride.Pedals(false, brake);
    const float from = ride.body->position().x;
    for (int n = 0; n < 60 * 60 && ride.Speed() > 0.1f; ++n) ride.Frame();
    return ride.body->position().x - from;
}

}  // namespace

bool SolidContact(const platform::Rigidbody2D& body) {
    const b2Body* b = body.body();
    for (const b2ContactEdge* e = b ? b->GetContactList() : nullptr; e; e = e->next) {
        const b2Contact* c = e->contact;
        // Box2D lists a contact as soon as the bounding boxes overlap, hence the IsTouching test.
        // A sensor on either side rules the contact out.
        if (c->IsTouching() && !c->GetFixtureA()->IsSensor() && !c->GetFixtureB()->IsSensor()) {
            return true;
        }
    }
    return false;
}

// The three rides share the same run-up and differ only in the pedals after take-off, which makes
// their rates comparable.
AirControl MeasureAirControl(const std::string& car) {
    AirControl a;
    {
        CourseRide ride(car, kBeforeKicker);
        RideOffTheKicker(ride);
        for (int n = 0; n < kHalfSecond; ++n) ride.Frame();
        a.throttleRate = ride.body->angularVelocity();
    }
    {
        CourseRide ride(car, kBeforeKicker);
        RideOffTheKicker(ride);
        ride.Pedals(false, true);
        for (int n = 0; n < kHalfSecond; ++n) ride.Frame();
        a.brakeRate = ride.body->angularVelocity();
    }
    {
        // A spin started by the throttle, then both pedals off.
        CourseRide ride(car, kBeforeKicker);
        RideOffTheKicker(ride);
        for (int n = 0; n < kHalfSecond; ++n) ride.Frame();
        ride.Pedals(false, false);
        const float from = ride.body->angularVelocity();
        for (int n = 0; n < kHalfSecond; ++n) ride.Frame();
        // A spin of 120 degrees a second that has fallen to 90 gives 0.75. Without any spin to
        // begin with, the share is 0 rather than a division by zero.
        a.spinKept = from != 0.0f ? ride.body->angularVelocity() / from : 0.0f;
    }
    return a;
}

Wheelie MeasureWheelie(const std::string& car) {
    Wheelie w;
    {
        CourseRide ride(car, kLongFlat);
        for (int n = 0; n < 30; ++n) ride.Frame();
        bool throttle = true;
        int noseUp = 0, longest = 0;
        for (int n = 0; n < 60 * 10; ++n) {
            const float pitch = ride.Pitch();
            // Between 12° and 20° neither test fires and the last choice stands: at 15° on the way
            // up the throttle stays on, at 15° on the way down it stays off.
            if (pitch > 20.0f) throttle = false;
            if (pitch < 12.0f) throttle = true;
            ride.Pedals(throttle, false);
            ride.Frame();
            // One frame below 10° starts the count again, so only an unbroken stretch counts; 90
            // frames in a row make 1.5 s.
            noseUp = ride.Pitch() >= 10.0f ? noseUp + 1 : 0;
            longest = std::max(longest, noseUp);
            w.easedTurnedOver = w.easedTurnedOver || std::fabs(ride.Pitch()) > 90.0f || ride.Released();
        }
        w.longestNoseUp = longest * kFrame;
    }
    {
        CourseRide ride(car, kLongFlat);
        for (int n = 0; n < 30; ++n) ride.Frame();
        ride.Pedals(true, false);
        for (int n = 0; n < 60 * 12; ++n) {
            ride.Frame();
            // Starts from 0, so a sled whose nose never rises reports 0 and not a negative pitch.
            w.heldMaxPitch = std::max(w.heldMaxPitch, ride.Pitch());
            w.heldTurnedOver = w.heldTurnedOver || std::fabs(ride.Pitch()) > 90.0f || ride.Released();
        }
    }
    return w;
}

Stops MeasureStops(const std::string& car) {
    Stops s;
    // The first pass coasts and the second brakes, each with new rides. The top speed is measured
    // in both, and the second value is the one kept.
    for (int brake = 0; brake < 2; ++brake) {
        CourseRide top(car, kLongFlat);
        // No sled reaches this speed, so the run ends on the plateau or the time limit.
        top.RunUpTo(1e9f);
        s.topSpeed = top.Speed();
        (brake ? s.brakeFromTop : s.coastFromTop) = StopDistance(top, brake);
        CourseRide twenty(car, kLongFlat);
        // A sled that cannot reach 20 m/s is measured from whatever speed it did reach.
        twenty.RunUpTo(20.0f);
        (brake ? s.brakeFrom20 : s.coastFrom20) = StopDistance(twenty, brake);
    }
    return s;
}

RoughLanding MeasureRoughLanding(const std::string& car, float pitch) {
    RoughLanding l;
    CourseRide ride(car, {-200.0f, 6.0f}, pitch);
    ride.Launch({20.0f, -6.0f});
    ride.Pedals(true, false);
    for (int n = 0; n < 60 * 3; ++n) ride.Frame();
    l.peakG = ride.meter.peakG;
    // Judged on the last frame, three seconds after the launch; the peak above covers the whole
    // ride, touchdown included.
    l.ridesAway = !ride.Released() && std::fabs(ride.Pitch()) < 30.0f && ride.Speed() > 10.0f;
    return l;
}

namespace {

// Turns the sled and its rider together, as one rigid piece, about the hull's origin to
// `degrees`, and leaves every part moving as the hull does without spin: the sled set down
// flat on the slope it is about to land on.
void SetFlat(platform::Object& sled, platform::Rigidbody2D& hull, float degrees) {
    // Pivot, velocity and turn are fixed before the loop, because moving the hull partway through
    // would shift the reference for the remaining parts.
    const glm::vec2 pivot = hull.position();
    const glm::vec2 velocity = hull.velocity();
    const float turn = degrees - hull.rotation();
    const float c = std::cos(glm::radians(turn)), s = std::sin(glm::radians(turn));
    std::vector<platform::Rigidbody2D*> bodies;
    sled.GetComponentsInChildren(bodies);
    for (auto* b : bodies) {
        const glm::vec2 r = b->position() - pivot;
        // A plain rotation about the pivot: with a turn of 90°, a part 1 m to the right ends up 1
        // m above.
        b->SetPosition(pivot + glm::vec2(c * r.x - s * r.y, s * r.x + c * r.y));
        b->SetRotation(b->rotation() + turn);
        b->SetVelocity(velocity);
        b->SetAngularVelocity(0.0f);
    }
}

// How long after touchdown a landing's load and travel are counted.
constexpr int kLandingFrames = 30;

}  // namespace

RaceFeel MeasureRace(const AutoplayOptions& options, const StoredLevels& levels, bool landFlat) {
    RaceFeel feel;
    ScratchDir dir;
    {
        // The inner block destroys the game before the store pointer is cleared, and the folder,
        // declared outside it, goes last.
        Game game({.headless = true, .dataDir = dir.Path()});
        platform::Engine& engine = game.engine();
        for (const auto& [key, value] : levels) savedstate::SPrefs::SetInt(key, value);
        DecelerationMeter meter;
        platform::Rigidbody2D* body = nullptr;
        std::vector<platform::WheelJoint2D*> rollers;
        std::vector<float> rest;
        std::vector<platform::RaycastHit2D> hits;
        float lastSize = 0.0f;
        bool wasAirborne = false;
        Flight flight;
        int airFrames = 0;
        // Starting at the full count means that no landing is being measured yet.
        int sinceTouchdown = kLandingFrames;
        AutoplayOptions watched = options;
        // Takes the place of any afterFrame in the given options, on a copy. It captures locals by
        // reference, which works because RunAutoplay returns before they go out of scope.
        watched.afterFrame = [&] {
            auto* gm = game.Find<GameManager>();
            auto* camera = platform::Camera::main(engine);
            // Frames without a player or camera, or with time stopped, are left out of every
            // figure.
            if (!gm || !gm->player || !camera || engine.time().timeScale() == 0.0f) return;
            if (!body) {
                body = gm->player->object().GetComponent<platform::Rigidbody2D>();
                // Joint 0 turns the sprocket inside the hull; the others carry the track.
                auto joints = gm->player->object().GetComponents<platform::WheelJoint2D>();
                // The min keeps the range valid, and empty, for a sled without wheel joints.
                rollers.assign(joints.begin() + std::min<size_t>(1, joints.size()), joints.end());
            }
            if (!body || JointBreak::Irroita()) return;
            // The rollers' travel is counted from where they stand a second in.
            if (rest.empty() && engine.time().timeSinceLevelLoad() > 1.0) {
                for (auto* j : rollers) rest.push_back(j->jointTranslation());
            }
            float travel = 0.0f;
            for (size_t i = 0; i < rest.size(); ++i) {
                travel = std::max(travel, std::fabs(rollers[i]->jointTranslation() - rest[i]));
            }
            feel.compression = std::max(feel.compression, travel);
            meter.Watch(*body);
            // The touchdown frame is stored with the flight further down and sets the counter to
            // 1, so this block adds the 29 frames after it. Standing before the touchdown test, it
            // does not count that frame twice.
            if (sinceTouchdown < kLandingFrames && !feel.flights.empty()) {
                feel.flights.back().peakG = std::max(feel.flights.back().peakG, meter.lastG);
                feel.flights.back().travel = std::max(feel.flights.back().travel, travel);
                ++sinceTouchdown;
            }
            const glm::vec2 at = body->position();
            const float speed = body->velocity().x;
            const glm::vec3 right = camera->ViewportToWorldPoint({1.0f, 0.5f, 10.0f});
            // With the right edge of the view 30 m ahead at 20 m/s the lead is 1.5 s. The speed
            // limit keeps zero and backward speeds out of the division.
            if (speed > 5.0f) feel.minLeadSeconds = std::min(feel.minLeadSeconds, (right.x - at.x) / speed);
            auto* world = engine.GetSystem<platform::PhysicsWorld>();
            // The hits are used again at touchdown for the slope under the sled.
            if (world->RaycastAll(at, {0.0f, -1.0f}, 500.0f, platform::LayerMask({"Ground"}), hits) > 0) {
                const glm::vec2 ground = hits.front().point;
                const float y = camera->WorldToViewportPoint({ground.x, ground.y, 0.0f}).y;
                feel.groundOffScreen += y < 0.0f ? 1 : 0;
            }
            // A flight starts on the first frame without contact and ends on the first with it.
            const bool airborne = RaceState::Of(engine).facts().vielaIlmassa;
            const glm::vec2 v = body->velocity();
            const float direction = glm::degrees(std::atan2(v.y, v.x));
            if (airborne && !wasAirborne) {
                flight = {.fromX = at.x, .speed = glm::length(v), .climb = direction};
                airFrames = 0;
            }
            // The take-off frame counts and the touchdown frame does not: 36 airborne frames make
            // 0.6 s.
            airFrames += airborne ? 1 : 0;
            // Landing flat: in the last quarter second before the snow, the sled is set down
            // parallel to the slope where it will touch, frame after frame until it does.
            if (landFlat && airborne && v.y < 0.0f && airFrames * kFrame > 0.3f) {
                constexpr float kAhead = 0.25f;
                // Free fall from the present velocity: at (20, -8) m/s the point is 5 m ahead and
                // about 2.31 m lower, 2 m from the speed and 0.31 m from gravity.
                const glm::vec2 then = at + v * kAhead + glm::vec2(0.0f, -0.5f * kG * kAhead * kAhead);
                std::vector<platform::RaycastHit2D> below;
                // Cast from 100 m above the predicted point, so the snow is found even when that
                // point already lies beneath it; the height test then passes as well.
                if (world->RaycastAll({then.x, then.y + 100.0f}, {0.0f, -1.0f}, 600.0f, platform::LayerMask({"Ground"}), below) > 0 &&
                    then.y - below.front().point.y < 1.5f) {
                    const glm::vec2 n = below.front().normal;
                    // The slope follows from the normal: (0, 1) gives 0°, and (-0.5, 0.866) gives
                    // a 30° climb.
                    SetFlat(gm->player->object(), *body, glm::degrees(std::atan2(-n.x, n.y)));
                }
            }
            // Shorter hops are dropped here, and the next take-off overwrites their figures.
            if (!airborne && wasAirborne && airFrames * kFrame >= 0.5f) {
                flight.toX = at.x;
                flight.airTime = airFrames * kFrame;
                flight.descent = direction;
                flight.pitch = FoldDegrees(body->rotation());
                flight.slope = hits.empty() ? 0.0f : glm::degrees(std::atan2(-hits.front().normal.x, hits.front().normal.y));
                flight.peakG = meter.lastG;
                flight.travel = travel;
                feel.flights.push_back(flight);
                sinceTouchdown = 1;
            }
            wasAirborne = airborne;
            const float size = camera->orthographicSize;
            // The first frame has no earlier size to compare with. A view height going from 10 to
            // 10.2 is a step of 0.02.
            if (lastSize > 0.0f) feel.maxZoomStep = std::max(feel.maxZoomStep, std::fabs(size - lastSize) / lastSize);
            lastSize = size;
        };
        feel.result = RunAutoplay(game, watched);
        feel.peakG = meter.peakG;
        feel.peakX = meter.peakX;
        feel.peakOnHull = meter.peakOnHull;
    }
    platform::SetActivePrefsStore(nullptr);
    return feel;
}

nlohmann::json ToJson(const AirControl& a) {
    return {{"throttle_rate", a.throttleRate}, {"brake_rate", a.brakeRate}, {"spin_kept", a.spinKept}};
}

nlohmann::json ToJson(const Wheelie& w) {
    return {{"longest_nose_up", w.longestNoseUp}, {"eased_turned_over", w.easedTurnedOver},
            {"held_max_pitch", w.heldMaxPitch}, {"held_turned_over", w.heldTurnedOver}};
}

nlohmann::json ToJson(const Stops& s) {
    return {{"top_speed", s.topSpeed},       {"coast_from_top", s.coastFromTop},
            {"brake_from_top", s.brakeFromTop}, {"coast_from_20", s.coastFrom20},
            {"brake_from_20", s.brakeFrom20}};
}

nlohmann::json ToJson(const RoughLanding& l) { return {{"rides_away", l.ridesAway}, {"peak_g", l.peakG}}; }

nlohmann::json ToJson(const Flight& f) {
    return {{"from_x", f.fromX}, {"speed", f.speed},     {"climb", f.climb}, {"to_x", f.toX},
            {"air_time", f.airTime}, {"descent", f.descent}, {"slope", f.slope}, {"pitch", f.pitch},
            {"peak_g", f.peakG}, {"travel", f.travel}};
}

nlohmann::json ToJson(const RaceFeel& r) {
    // Made an array from the start, so a race without flights gives an empty list and not null.
    nlohmann::json flights = nlohmann::json::array();
    for (const Flight& f : r.flights) flights.push_back(ToJson(f));
    return {{"flights", flights}, {"result", r.result.ToJson()},  {"peak_g", r.peakG}, {"peak_x", r.peakX},
            {"peak_on_hull", r.peakOnHull},
            {"compression", r.compression}, {"min_lead_seconds", r.minLeadSeconds},
            {"ground_off_screen", r.groundOffScreen}, {"max_zoom_step", r.maxZoomStep}};
}

}  // namespace kelkka
