// The shipped race scenes are what the generator writes from the course descriptions, and
// the courses it writes are rideable: a smooth ground line and fuel within a tank's reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "CourseProfile.h"
#include "SceneWriter.h"
#include "StreamedValley.h"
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

// A streamed floor's line is the strip's own vertices, and everywhere else the ground stands
// over the strip (at its columns and at the line's points), so the snow drawn in front hides
// it: a strip left standing over lower ground would float in the open.
TEST(CourseGenTest, StreamedFloorsRunOnTheStripAndTheRestOfTheGroundStandsOverIt) {
    int floors = 0;
    for (const Course& c : Courses()) {
        const auto valleys = Valleys(c);
        if (valleys.empty()) continue;
        const auto ground = SampleGround(c);
        auto onFloor = [&](float x) {
            return std::any_of(valleys.begin(), valleys.end(), [x](const Valley& v) { return x >= v.from && x <= v.to; });
        };
        for (const Valley& v : valleys) {
            ++floors;
            std::vector<glm::vec2> line;
            std::copy_if(ground.begin() + 1, ground.end() - 1, std::back_inserter(line),
                         [&](const glm::vec2& p) { return p.x >= v.from && p.x <= v.to; });
            EXPECT_EQ(line, StripLine(v.from, v.to, v.scale)) << c.name;
        }
        const float first = ground[1].x;
        const float last = ground[ground.size() - 2].x;
        const float column = kStreamer.segmentLength / static_cast<float>(kStreamer.segmentResolution - 1);
        for (float x = first; x <= last; x += column) {
            if (onFloor(x)) continue;
            ASSERT_GE(GroundAt(ground, x), StripHeight(x, c.wavesScale)) << c.name << " at x " << x;
        }
        for (size_t i = 1; i + 1 < ground.size(); ++i) {
            const float x = ground[i].x;
            if (onFloor(x)) continue;
            ASSERT_GE(ground[i].y, StripHeight(x, c.wavesScale)) << c.name << " at x " << x;
        }
    }
    EXPECT_GT(floors, 0) << "no course streams its ground";
}

// A waves section comes down to the strip from above at a highest crest and leaves it at
// another; one without room for that, or that would meet its floor from below, is refused.
TEST(CourseGenTest, WavesSectionsMeetTheStripAtItsHighestCrests) {
    struct Case {
        const char* what;
        float startHeight;
        nlohmann::json waves;
        const char* refused;  // nullptr: accepted
    };
    const Case cases[] = {
        {"from a fell", 30.0f, {{"kind", "waves"}, {"length", 300}, {"ramp", 100}, {"height", 20}}, nullptr},
        {"from just over the crests", 0.8f, {{"kind", "waves"}, {"length", 120}, {"ramp", 0}}, nullptr},
        {"no room between the ramps", 30.0f, {{"kind", "waves"}, {"length", 210}, {"ramp", 100}}, "needs room"},
        {"up from under the strip", 0.0f, {{"kind", "waves"}, {"length", 120}, {"ramp", 0}}, "from above"},
        {"out to under the strip", 5.0f, {{"kind", "waves"}, {"length", 120}, {"ramp", 10}, {"height", -5}}, "from above"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const Course c = ParseCourse({{"name", "T"}, {"levelLength", 300}, {"startHeight", k.startHeight},
                                      {"wavesScale", 0.35}, {"sections", {{{"kind", "flat"}, {"length", 50}}, k.waves}}});
        if (k.refused) {
            try {
                Valleys(c);
                ADD_FAILURE() << "accepted";
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find(k.refused), std::string::npos) << e.what();
            }
            continue;
        }
        const auto valleys = Valleys(c);
        ASSERT_EQ(valleys.size(), 1u);
        const Valley& v = valleys[0];
        const float length = k.waves["length"].get<float>();
        const float ramp = k.waves["ramp"].get<float>();
        // The first highest crest after the ramp down, the last before the ramp up: 8π apart.
        EXPECT_GE(v.from, 50.0f + ramp);
        EXPECT_LT(v.from, 50.0f + ramp + 25.4f);
        EXPECT_LE(v.to, 50.0f + length - ramp);
        EXPECT_GT(v.to, 50.0f + length - ramp - 25.4f);
        EXPECT_NEAR(std::remainder(v.to - v.from, 8.0f * 3.14159265f), 0.0f, 0.26f);
        // The ground meets the floor without a step.
        const auto ground = SampleGround(c);
        EXPECT_NEAR(GroundAt(ground, v.from - 0.5f), StripHeight(v.from, v.scale), 0.01f);
        EXPECT_NEAR(GroundAt(ground, 350.0f), k.startHeight + k.waves.value("height", 0.0f), 1e-3f);
    }
}

}  // namespace
