// A course's shape from a list of sections (flats, rolling hills, slopes, jumps), sampled
// into the points of its ground line, and where its pickups and scenery go.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "CourseLook.h"
#include "CourseProps.h"
#include "LandingHill.h"

namespace coursegen {

struct Section {
    std::string kind;  // "flat", "hills", "slope", "jump", "belt", "waves"
    float length = 0.0f;
    float height = 0.0f;      // hills: amplitude; slope, belt, waves: rise (negative falls); jump: kicker height
    float wavelength = 60.0f; // hills
    float landing = 40.0f;    // jump: length from the lip to the section's end
    float drop = 0.0f;        // jump without a hill: how much lower its eased landing ends than the take-off
    // A jump with `air` gets a landing hill shaped to its flights (LandingHill), then level
    // snow to the section's end: `air` is the slowest take-off's seconds in the air, `across`
    // the m/s across the slope at touchdown, `fastest` the band's fastest take-off.
    float air = 0.0f;
    float across = 8.0f;
    float fastest = 66.0f;
    std::optional<LandingHill> hill;  // shaped as the course is read
    float speed = 1.0f;       // belt: the conveyor belt's speed setting along its straight middle
    bool down = false;        // belt: its top run travels down the ramp, against the rider
    float ramp = 150.0f;      // waves: the eased way down to the streamed floor, and back up
};

struct Course {
    std::string name;
    float levelLength = 0.0f;  // the finish
    float runOut = 320.0f;     // ground after the finish: past the widest view the camera zooms out to
    float step = 1.0f;         // distance between ground points
    float startHeight = 0.0f;  // the ground's height at the start
    float wavesScale = 0.5f;   // waves: the vertical scale of the streamed strip's copies
    float coinSpacing = 90.0f;
    float fuelSpacing = 700.0f;
    unsigned seed = 1;
    std::string music;         // the course's own tune ("sounds/music/…"); empty plays the race tune
    std::vector<Section> sections;
    std::vector<Prop> props;
    Look look;
    // Medal times in race seconds, written by tools/coursegen/medals.py; 0: no medals.
    float bronze = 0.0f;
    float silver = 0.0f;
    float gold = 0.0f;
};

Course ParseCourse(const nlohmann::json& j);

// Where a jump section's kicker ends, from the section's start, and its heading there.
float LipDistance(const Section& jump);
float LipDegrees(const Section& jump);

// The streamed floor of a waves section: the section comes down eased from its start to the
// strip at `from`, rides the strip's own vertices to `to`, and climbs eased to its end. Both
// ends of the floor are columns at the height function's highest crests, so the ground on
// either side stays over the strip.
struct Valley {
    glm::vec2 start;  // the section's first point
    float from = 0.0f;
    float to = 0.0f;
    glm::vec2 end;    // its last
    float scale = 1.0f;
};
std::vector<Valley> Valleys(const Course& course);

// The ground line from x = -start to the end of the run-out.
std::vector<glm::vec2> SampleGround(const Course& course, float start = 30.0f);
// The ground's height at x, along the sampled line.
float GroundAt(const std::vector<glm::vec2>& ground, float x);
// The slope of the ground at x, in degrees.
float SlopeAt(const std::vector<glm::vec2>& ground, float x);
// The conveyor belts of the course's belt sections: each a straight ramp with eased ends,
// the belt laid along its straight middle.
std::vector<Belt> Belts(const Course& course, const std::vector<glm::vec2>& ground);

struct Placement {
    std::string what;  // a template: "Coin", "FuelCan", "TreeA" … "TreeC", "RockA" … "RockC"
    glm::vec2 position;
    float scale = 1.0f;
    int score = 0;  // a coin's worth; 0 keeps the template's
};

// Coin rows where the ground is gentle, fuel cans at a steady spacing, a column of coins
// above each sling's stone (out of a rider's reach: the stone is slung up through them),
// trees and rocks.
std::vector<Placement> PlaceItems(const Course& course, const std::vector<glm::vec2>& ground);

}  // namespace coursegen
