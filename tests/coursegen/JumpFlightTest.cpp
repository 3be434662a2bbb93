// A jump's flight and the landing hill shaped from it: the flight against the closed forms
// of a throw, and the shaped hills against what they promise, on their own and on every
// course as sampled.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "CourseProfile.h"
#include "JumpFlight.h"
#include "LandingHill.h"

using namespace coursegen;

namespace {

float AcrossSpeed(const Touchdown& d) { return d.speed * std::sin(glm::radians(d.Across())); }

TEST(JumpFlightTest, FlightMeetsTheGroundWhereAThrowDoes) {
    struct Case {
        const char* what;
        float speed, degrees;
        float grade;  // the ground: y = grade · x − 5, a lip 5 m over it at x = 0
    };
    for (const Case c : {Case{"level, flat throw", 40.0f, 0.0f, 0.0f}, Case{"level, thrown up", 30.0f, 10.0f, 0.0f},
                         Case{"downhill", 50.0f, 8.0f, -0.3f}, Case{"uphill", 45.0f, 5.0f, 0.2f}}) {
        const Profile ground = [&](float x) { return c.grade * x - 5.0f; };
        const auto d = Fly(ground, {0.0f, 0.0f}, c.speed, c.degrees);
        ASSERT_TRUE(d) << c.what;
        // y = vy t − g t²/2 = grade · vx t − 5, solved for t.
        const float vx = c.speed * std::cos(glm::radians(c.degrees));
        const float vy = c.speed * std::sin(glm::radians(c.degrees));
        const float b = vy - c.grade * vx;
        const float t = (b + std::sqrt(b * b + 2.0f * kGravity * 5.0f)) / kGravity;
        EXPECT_NEAR(d->time, t, 1e-3f) << c.what;
        EXPECT_NEAR(d->at.x, vx * t, 0.01f) << c.what;
        EXPECT_NEAR(d->descent, glm::degrees(std::atan2(vy - kGravity * t, vx)), 0.05f) << c.what;
        EXPECT_NEAR(d->slope, glm::degrees(std::atan(c.grade)), 0.05f) << c.what;
        // The flight through that point is the same flight.
        const auto back = FlightThrough(d->at, c.degrees);
        ASSERT_TRUE(back) << c.what;
        EXPECT_NEAR(back->launch, c.speed, 0.01f) << c.what;
        EXPECT_NEAR(back->descent, d->descent, 0.05f) << c.what;
    }
}

TEST(JumpFlightTest, NoTouchdownWhereTheGroundFallsAwayAndNoFlightAboveTheLipsLine) {
    const Profile cliff = [](float x) { return -100.0f * x; };
    EXPECT_FALSE(Fly(cliff, {0.0f, 0.0f}, 40.0f, 0.0f, 3.0f));
    EXPECT_FALSE(FlightThrough({50.0f, 10.0f}, 10.0f));  // above the line the lip points along
    EXPECT_FALSE(FlightThrough({-5.0f, -1.0f}, 10.0f));  // behind the lip
}

// Every take-off in the band meets the hill at the speed across the slope it was shaped
// for; slower ones come down on the knoll more gently; the snow never rises above the lip
// and bends smoothly everywhere.
void ExpectHillKeepsItsPromise(const HillShape& shape, const Profile& ground, glm::vec2 lip, const std::string& what) {
    for (float v = shape.slowest; v <= shape.fastest; v += 1.0f) {
        const auto d = Fly(ground, lip, v, shape.lipDegrees);
        ASSERT_TRUE(d) << what << " at " << v;
        EXPECT_NEAR(AcrossSpeed(*d), shape.across, 0.4f) << what << " at " << v << " m/s";
    }
    for (float v = 20.0f; v < shape.slowest; v += 4.0f) {
        const auto d = Fly(ground, lip, v, shape.lipDegrees);
        ASSERT_TRUE(d) << what << " at " << v;
        EXPECT_LT(AcrossSpeed(*d), shape.across + 0.4f) << what << " at " << v << " m/s";
    }
}

TEST(LandingHillTest, FlightsAcrossTheBandMeetTheSlopeAsShaped) {
    for (const HillShape shape : {HillShape{.lipDegrees = 9.9f, .air = 1.55f, .across = 6.5f},
                                  HillShape{.lipDegrees = 6.8f, .air = 1.3f, .across = 6.0f},
                                  HillShape{.lipDegrees = 8.0f, .air = 1.4f, .across = 7.0f, .slowest = 40.0f, .fastest = 55.0f}}) {
        const LandingHill hill(shape);
        const std::string what = "lip " + std::to_string(shape.lipDegrees) + "°";
        ExpectHillKeepsItsPromise(shape, [&](float x) { return hill.Height(x); }, {0.0f, 0.0f}, what);
        EXPECT_LT(hill.BandStart(), hill.BandEnd()) << what;
        EXPECT_LT(hill.BandEnd(), hill.Length()) << what;
        float lastSlope = 0.0f;
        for (float d = 0.0f; d <= hill.Length() + 5.0f; d += 0.5f) {
            EXPECT_LE(hill.Height(d), 0.0f) << what << " at " << d;
            const float slope = glm::degrees(std::atan((hill.Height(d + 0.5f) - hill.Height(d)) / 0.5f));
            EXPECT_LT(std::fabs(slope - lastSlope), 0.5f) << what << " bends sharply at " << d;
            lastSlope = slope;
        }
        EXPECT_NEAR(hill.Height(hill.Length() + 50.0f), -hill.Drop(), 1e-4f) << what;
    }
}

TEST(LandingHillTest, RefusesAHillTheSlowestFlightCannotReach) {
    // At 44 m/s off a 10° lip the flight is back at the lip's height only after 1.56 s.
    EXPECT_THROW(LandingHill(HillShape{.lipDegrees = 10.0f, .air = 1.0f}), std::runtime_error);
}

TEST(LandingHillTest, EveryCoursesJumpsLandAlongTheFlightOnTheSampledGround) {
    std::ifstream in(COURSES_FILE);
    const nlohmann::json j = nlohmann::json::parse(in);
    for (const auto& c : j.at("courses")) {
        const Course course = ParseCourse(c);
        const auto ground = SampleGround(course);
        const Profile profile = [&](float x) { return GroundAt(ground, x); };
        float at = 0.0f;
        for (const Section& s : course.sections) {
            if (s.kind == "jump" && s.hill) {
                const float x = at + LipDistance(s);
                const HillShape shape{.lipDegrees = LipDegrees(s), .air = s.air, .across = s.across, .fastest = s.fastest};
                ExpectHillKeepsItsPromise(shape, profile, {x, GroundAt(ground, x)},
                                          course.name + " jump at " + std::to_string(x));
            }
            at += s.length;
        }
    }
}

}  // namespace
