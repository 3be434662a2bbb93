// How the sleds feel, measured: rides on the sled test course with scripted pedals (air
// control, wheelies, brakes, rough landings) and meters that watch whole races (landing
// loads, suspension travel, the camera's view). The feel tests assert on these figures and
// `sledfeel` prints them for the table in docs/sled.md.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AutoplayRun.h"

namespace platform {
class Rigidbody2D;
}

namespace kelkka {

// Whether a body's own solid colliders touch anything (its triggers do not count): for the
// sled's hull, that it is on the snow rather than riding on its springs.
bool SolidContact(const platform::Rigidbody2D& body);

// Off the test course's kicker: the pitch rate (degrees a second, nose up positive) half a
// second after take-off with the throttle held, with the brake held, and how much of a spin
// is left half a second after both pedals let go.
struct AirControl {
    float throttleRate = 0.0f;
    float brakeRate = 0.0f;
    float spinKept = 0.0f;  // share of the rate left, 1 = undamped
};
AirControl MeasureAirControl(const std::string& car);

// On the flat from rest: a rider that eases off the throttle above 20° and back on below 12°,
// and one that only holds it.
struct Wheelie {
    float longestNoseUp = 0.0f;  // seconds in one piece with the pitch at 10° or more
    bool easedTurnedOver = false;
    float heldMaxPitch = 0.0f;   // degrees, throttle held for 12 s
    bool heldTurnedOver = false;
};
Wheelie MeasureWheelie(const std::string& car);

// Stopping distances on the flat, metres: coasting and braking from the top speed and from
// 20 m/s.
struct Stops {
    float topSpeed = 0.0f;
    float coastFromTop = 0.0f, brakeFromTop = 0.0f;
    float coastFrom20 = 0.0f, brakeFrom20 = 0.0f;
};
Stops MeasureStops(const std::string& car);

// A drop onto the flat at 20 m/s with the nose (negative) or the tail (positive) down by
// `pitch` degrees, throttle held: does the sled ride away upright with the rider on?
struct RoughLanding {
    bool ridesAway = false;
    float peakG = 0.0f;
};
RoughLanding MeasureRoughLanding(const std::string& car, float pitch);

// One flight of a race, from the frame the sled left the snow to the frame it touched down;
// angles in degrees, up positive.
struct Flight {
    float fromX = 0.0f;
    float speed = 0.0f;         // at take-off
    float climb = 0.0f;         // the direction of travel at take-off
    float toX = 0.0f;
    float airTime = 0.0f;       // seconds
    float descent = 0.0f;       // the direction of travel at touchdown
    float slope = 0.0f;         // the snow's slope under the sled at touchdown
    float pitch = 0.0f;         // the body's at touchdown
    float peakG = 0.0f;         // the largest change of velocity in a frame of the landing's half second
    float travel = 0.0f;        // metres: the rollers' largest travel from rest then
};

// A whole race by the autoplay rider, with the meters on.
struct RaceFeel {
    AutoplayResult result;
    float peakG = 0.0f;            // the sled body's largest change of velocity in a frame
    float peakX = 0.0f;            // where on the course that frame was
    bool peakOnHull = false;       // the hull's own collider was on the snow in that frame
    float compression = 0.0f;      // metres: the track rollers' largest travel from rest
    float minLeadSeconds = 1e9f;   // least travel ahead on screen, seconds at the speed then
    int groundOffScreen = 0;       // frames with the ground under the sled out of view
    float maxZoomStep = 0.0f;      // largest frame-to-frame change of the view height, share
    std::vector<Flight> flights;   // those of half a second or more
};
// Store entries written before the race, such as upgrade levels ("Engine1" = 4).
using StoredLevels = std::vector<std::pair<std::string, int>>;
// With `landFlat`, every flight is set down with the body parallel to the slope it lands on
// (SetFlat), whatever the rider did in the air: what the landings give a rider who lands
// them well.
RaceFeel MeasureRace(const AutoplayOptions& options, const StoredLevels& levels = {}, bool landFlat = false);

nlohmann::json ToJson(const AirControl& a);
nlohmann::json ToJson(const Wheelie& w);
nlohmann::json ToJson(const Stops& s);
nlohmann::json ToJson(const RoughLanding& l);
nlohmann::json ToJson(const Flight& f);
nlohmann::json ToJson(const RaceFeel& r);

}  // namespace kelkka
