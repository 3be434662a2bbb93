// The shipped race scenes are what the generator writes from the course descriptions, and
// the courses it writes are rideable: a smooth ground line and fuel within a tank's reach.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "CourseProfile.h"
#include "SceneWriter.h"
#include "platform/core/Paths.h"

using namespace coursegen;

namespace {

std::vector<Course> Courses() {
    std::ifstream in(COURSES_FILE);
    const nlohmann::json j = nlohmann::json::parse(in);
    std::vector<Course> out;
    for (const auto& c : j.at("courses")) out.push_back(ParseCourse(c));
    return out;
}

TEST(CourseGenTest, ShippedScenesMatchTheirDescriptions) {
    for (const Course& c : Courses()) {
        std::ifstream in(platform::AssetDir() / "scenes" / (c.name + ".json"));
        std::stringstream shipped;
        shipped << in.rdbuf();
        EXPECT_EQ(shipped.str(), WriteScene(c))
            << c.name << ": regenerate with kelkka-coursegen tools/coursegen/courses.json data/scenes";
    }
}

TEST(CourseGenTest, GroundIsContinuousAndFuelIsWithinReach) {
    for (const Course& c : Courses()) {
        const auto ground = SampleGround(c);
        // Between the end walls no step of the line is steeper than 45 degrees.
        for (size_t i = 2; i + 2 < ground.size(); ++i) {
            const glm::vec2 d = ground[i + 1] - ground[i];
            ASSERT_LE(std::fabs(d.y), d.x) << c.name << " at x " << ground[i].x;
        }
        float lastFuel = 0.0f;
        for (const Placement& p : PlaceItems(c, ground)) {
            if (p.what != "FuelCan") continue;
            EXPECT_LE(p.position.x - lastFuel, c.fuelSpacing + 60.0f) << c.name;
            lastFuel = p.position.x;
        }
        EXPECT_GE(c.levelLength - lastFuel, 0.0f);
        EXPECT_LE(c.levelLength - lastFuel, c.fuelSpacing + 60.0f) << c.name;
    }
}

// Each course has a look of its own, drawn from pictures that exist, and the head light glows
// only where it is dark enough to need it.
TEST(CourseGenTest, EveryCourseHasItsOwnLook) {
    std::set<std::string> skies;
    for (const Course& c : Courses()) {
        const Look& look = c.look;
        skies.insert(look.sky);
        for (const std::string* sprite : {&look.sky, &look.sun, &look.far, &look.mid, &look.near}) {
            EXPECT_TRUE(std::filesystem::exists(platform::AssetDir() / (*sprite + ".svg"))) << c.name << ": " << *sprite;
        }
        const bool daylight = look.sky == "sprites/sky";
        EXPECT_EQ(look.headlight == 0.0f, daylight) << c.name;
    }
    EXPECT_EQ(skies.size(), Courses().size());
}

TEST(CourseGenTest, LookKeepsDaylightDefaultsAndRefusesBadColours) {
    const Look plain = ParseLook(nlohmann::json::object());
    EXPECT_EQ(plain.sky, "sprites/sky");
    EXPECT_EQ(plain.headlight, 0.0f);
    const Look dusk = ParseLook({{"snow", {1.0, 0.5, 0.25}}, {"headlight", 20}});
    EXPECT_EQ(dusk.snow, (Colour{1.0f, 0.5f, 0.25f, 1.0f}));
    EXPECT_EQ(dusk.headlight, 20.0f);
    EXPECT_THROW(ParseLook({{"trees", {1.0, 0.5}}}), std::runtime_error);
    EXPECT_THROW(ParseLook({{"rocks", "white"}}), std::runtime_error);
}

// A belt lies on the straight middle of its ramp, whatever the ramp's rise: the ground under
// it is one straight line (a belt is a straight body), and the ramp ends at the height it
// promises, so the sections after it keep their place.
TEST(CourseGenTest, BeltsLieOnTheStraightMiddleOfTheirRamp) {
    for (float rise : {14.0f, -10.0f, 30.0f}) {
        SCOPED_TRACE(rise);
        Course c = ParseCourse({{"name", "T"}, {"levelLength", 400},
                                {"sections", {{{"kind", "flat"}, {"length", 50}},
                                              {{"kind", "belt"}, {"length", 150}, {"height", rise}, {"speed", 1.5}}}}});
        const auto ground = SampleGround(c);
        const auto belts = Belts(c, ground);
        ASSERT_EQ(belts.size(), 1u);
        const Belt& b = belts[0];
        EXPECT_FLOAT_EQ(b.speed, 1.5f);
        EXPECT_NEAR(b.from.x, 80.0f, 1e-3f);
        EXPECT_NEAR(b.to.x, 170.0f, 1e-3f);
        EXPECT_NEAR(b.to.y - b.from.y, rise * 90.0f / 120.0f, 0.05f);
        for (float x = b.from.x; x <= b.to.x; x += 7.0f) {
            const float line = b.from.y + (b.to.y - b.from.y) * (x - b.from.x) / (b.to.x - b.from.x);
            EXPECT_NEAR(GroundAt(ground, x), line, 0.02f) << x;
        }
        EXPECT_NEAR(GroundAt(ground, 300.0f), rise, 1e-3f);
        // The ramp meets the flat before it without a kink.
        EXPECT_NEAR(SlopeAt(ground, 50.5f), 0.0f, 0.5f);
    }
}

TEST(CourseGenTest, PropsAreBouldersOrSlingsAndASlingHasItsCoins) {
    EXPECT_THROW(ParseProp({{"kind", "cannon"}, {"x", 10}}), std::runtime_error);
    EXPECT_THROW(ParseProp({{"kind", "boulder"}}), std::exception);
    Course c = ParseCourse({{"name", "T"}, {"levelLength", 400}, {"sections", nlohmann::json::array()},
                            {"props", {{{"kind", "sling"}, {"x", 40}, {"height", 6}}}}});
    const auto ground = SampleGround(c);
    // The stone moves only up and down until it hits something: its coins are on its line.
    int high = 0;
    for (const Placement& p : PlaceItems(c, ground)) {
        if (p.what == "Coin" && p.position.y > 6.0f) {
            ++high;
            EXPECT_FLOAT_EQ(p.position.x, 40.0f);
        }
    }
    EXPECT_GT(high, 0);
    const nlohmann::json objects = PropObjects(c.props, {}, ground);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0]["tag"], "CoinTrigger");
}

}  // namespace
