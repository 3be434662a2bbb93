#include "CourseProfile.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <string>

#include "StreamedValley.h"

namespace coursegen {

namespace {

constexpr float kPi = 3.14159265f;

// 0 → 0, 1 → 1, with flat ends, so sections join without a kink.
float Ease(float t) { return 0.5f - 0.5f * std::cos(kPi * std::clamp(t, 0.0f, 1.0f)); }

// A belt section's ramp: each end eases over this share of the length, the rest is straight.
constexpr float kBeltEase = 0.2f;
constexpr int kSlingCoinScore = 10;

// The height a section adds at distance d into it (d in [0, length]).
float SectionHeight(const Section& s, float d) {
    if (s.kind == "hills") {
        // Whole waves only, so the section ends at the height it started.
        const float waves = std::max(1.0f, std::round(s.length / s.wavelength));
        return s.height * 0.5f * (1.0f - std::cos(2.0f * kPi * waves * d / s.length));
    }
    if (s.kind == "slope") return s.height * Ease(d / s.length);
    if (s.kind == "belt") {
        // The slope grows evenly over the first ease, holds, and eases back over the last,
        // so the ramp meets level ground without a kink.
        const float b = kBeltEase * s.length;
        const float grade = s.height / (s.length - b);
        if (d < b) return grade * d * d / (2.0f * b);
        if (d <= s.length - b) return grade * (b / 2.0f + (d - b));
        const float e = s.length - d;
        return s.height - grade * e * e / (2.0f * b);
    }
    if (s.kind == "jump") {
        const float lip = LipDistance(s);
        if (d <= lip) {
            // A kicker: gentle at first, steepest at the lip.
            const float t = d / lip;
            return s.height * t * t;
        }
        if (s.hill) return s.height + s.hill->Height(d - lip);
        // The landing falls from the lip to the take-off height minus the drop.
        return s.height + (-s.drop - s.height) * Ease((d - lip) / s.landing);
    }
    return 0.0f;
}

float SectionEndHeight(const Section& s) {
    if (s.kind == "slope" || s.kind == "belt" || s.kind == "waves") return s.height;
    if (s.kind == "jump") return s.hill ? s.height - s.hill->Drop() : -s.drop;
    return 0.0f;
}

}  // namespace

float LipDistance(const Section& jump) { return jump.length - jump.landing; }

// The kicker rises as the square of the distance, so its heading at the lip is twice its
// mean grade.
float LipDegrees(const Section& jump) {
    return std::atan(2.0f * jump.height / LipDistance(jump)) * 180.0f / kPi;
}

Course ParseCourse(const nlohmann::json& j) {
    Course c;
    c.name = j.at("name").get<std::string>();
    c.levelLength = j.at("levelLength").get<float>();
    c.runOut = j.value("runOut", c.runOut);
    c.step = j.value("step", c.step);
    c.startHeight = j.value("startHeight", c.startHeight);
    c.wavesScale = j.value("wavesScale", c.wavesScale);
    c.coinSpacing = j.value("coinSpacing", c.coinSpacing);
    c.fuelSpacing = j.value("fuelSpacing", c.fuelSpacing);
    c.seed = j.value("seed", c.seed);
    c.music = j.value("music", c.music);
    for (const auto& s : j.at("sections")) {
        Section sec;
        sec.kind = s.at("kind").get<std::string>();
        sec.length = s.at("length").get<float>();
        sec.height = s.value("height", 0.0f);
        sec.wavelength = s.value("wavelength", sec.wavelength);
        sec.landing = s.value("landing", sec.landing);
        sec.drop = s.value("drop", sec.drop);
        sec.air = s.value("air", sec.air);
        sec.across = s.value("across", sec.across);
        sec.fastest = s.value("fastest", sec.fastest);
        if (sec.kind == "jump") {
            if (!(sec.landing > 0.0f && sec.landing < sec.length && sec.height > 0.0f)) {
                throw std::runtime_error(c.name + ": a jump needs a kicker (height > 0) and a landing shorter than it");
            }
        }
        if (sec.kind == "jump" && sec.air > 0.0f) {
            sec.hill.emplace(HillShape{.lipDegrees = LipDegrees(sec), .air = sec.air, .across = sec.across,
                                     .fastest = sec.fastest});
            if (sec.hill->Length() > sec.landing) {
                throw std::runtime_error(c.name + ": a jump's landing hill needs " +
                                         std::to_string(static_cast<int>(std::ceil(sec.hill->Length()))) +
                                         " m after the lip, more than its landing");
            }
        }
        sec.speed = s.value("speed", sec.speed);
        sec.down = s.value("down", sec.down);
        sec.ramp = s.value("ramp", sec.ramp);
        c.sections.push_back(sec);
    }
    if (j.contains("props")) {
        for (const auto& p : j["props"]) c.props.push_back(ParseProp(p));
    }
    if (j.contains("look")) c.look = ParseLook(j["look"]);
    if (j.contains("medals")) {
        const auto& m = j["medals"];
        c.bronze = m.at("bronze").get<float>();
        c.silver = m.at("silver").get<float>();
        c.gold = m.at("gold").get<float>();
        if (!(c.bronze > c.silver && c.silver > c.gold && c.gold > 0.0f)) {
            throw std::runtime_error(c.name + ": medal times run bronze > silver > gold > 0");
        }
    }
    return c;
}

std::vector<Valley> Valleys(const Course& course) {
    std::vector<Valley> out;
    float base = course.startHeight;
    float at = 0.0f;
    for (const Section& s : course.sections) {
        if (s.kind == "waves") {
            Valley v;
            v.start = {at, base};
            v.end = {at + s.length, base + s.height};
            v.from = HighestCrestColumnAtOrAfter(at + s.ramp);
            v.to = HighestCrestColumnAtOrBefore(at + s.length - s.ramp);
            v.scale = course.wavesScale;
            if (!(v.to > v.from)) {
                throw std::runtime_error(course.name + ": a waves section needs room for its floor between its ramps");
            }
            // Ground below the strip's crests would leave the strip standing in the open.
            if (v.start.y < StripHeight(v.from, v.scale) || v.end.y < StripHeight(v.to, v.scale)) {
                throw std::runtime_error(course.name + ": a waves section comes down to its floor from above");
            }
            out.push_back(v);
        }
        base += SectionEndHeight(s);
        at += s.length;
    }
    return out;
}

namespace {

float ValleyHeight(const Valley& v, float x) {
    if (x < v.from) {
        const float floor = StripHeight(v.from, v.scale);
        return v.start.y + (floor - v.start.y) * Ease((x - v.start.x) / (v.from - v.start.x));
    }
    if (x <= v.to) return StripHeight(x, v.scale);
    const float floor = StripHeight(v.to, v.scale);
    return floor + (v.end.y - floor) * Ease((x - v.to) / (v.end.x - v.to));
}

}  // namespace

std::vector<glm::vec2> SampleGround(const Course& course, float start) {
    const std::vector<Valley> valleys = Valleys(course);
    std::vector<glm::vec2> points;
    const float end = course.levelLength + course.runOut;
    size_t next = 0;  // the next valley along x
    for (float x = -start; x <= end + 1e-3f; x += course.step) {
        // A streamed floor's points are the strip's own columns.
        while (next < valleys.size() && x >= valleys[next].from) {
            const std::vector<glm::vec2> strip = StripLine(valleys[next].from, valleys[next].to, valleys[next].scale);
            points.insert(points.end(), strip.begin(), strip.end());
            ++next;
        }
        if (next > 0 && x <= valleys[next - 1].to) continue;
        float base = course.startHeight;
        float at = 0.0f;
        float y = 0.0f;
        bool inside = false;
        size_t valley = 0;
        for (const Section& s : course.sections) {
            if (x >= 0.0f && x < at + s.length) {
                y = s.kind == "waves" ? ValleyHeight(valleys[valley], x) : base + SectionHeight(s, x - at);
                inside = true;
                break;
            }
            if (s.kind == "waves") ++valley;
            base += SectionEndHeight(s);
            at += s.length;
        }
        if (!inside) y = base;  // before the first section and after the last: level ground
        if (x < 0.0f) y = course.startHeight;
        points.emplace_back(x, y);
    }
    // A wall at each end keeps a sled from falling off the world.
    points.insert(points.begin(), {points.front().x, points.front().y + 30.0f});
    points.emplace_back(points.back().x, points.back().y + 30.0f);
    return points;
}

float GroundAt(const std::vector<glm::vec2>& ground, float x) {
    for (size_t i = 1; i + 1 < ground.size(); ++i) {
        const glm::vec2 a = ground[i];
        const glm::vec2 b = ground[i + 1];
        if (x >= a.x && x <= b.x && b.x > a.x) return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    }
    return 0.0f;
}

float SlopeAt(const std::vector<glm::vec2>& ground, float x) {
    const float dy = GroundAt(ground, x + 1.0f) - GroundAt(ground, x - 1.0f);
    return std::atan2(dy, 2.0f) * 180.0f / kPi;
}

std::vector<Belt> Belts(const Course& course, const std::vector<glm::vec2>& ground) {
    std::vector<Belt> out;
    float at = 0.0f;
    for (const Section& s : course.sections) {
        if (s.kind == "belt") {
            const float a = at + kBeltEase * s.length;
            const float b = at + (1.0f - kBeltEase) * s.length;
            out.push_back({{a, GroundAt(ground, a)}, {b, GroundAt(ground, b)}, s.speed, s.down});
        }
        at += s.length;
    }
    return out;
}

std::vector<Placement> PlaceItems(const Course& course, const std::vector<glm::vec2>& ground) {
    std::vector<Placement> out;
    std::mt19937 random(course.seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Coins in short rows just above gentle ground, where a rider can collect them.
    for (float x = 60.0f; x < course.levelLength - 20.0f; x += course.coinSpacing) {
        for (int k = 0; k < 5; ++k) {
            const float cx = x + k * 2.5f;
            if (std::fabs(SlopeAt(ground, cx)) > 18.0f) continue;
            out.push_back({"Coin", {cx, GroundAt(ground, cx) + 1.4f}});
        }
    }
    // Fuel well within what a full tank lasts, so a rider who keeps going never runs dry.
    for (float x = course.fuelSpacing * 0.6f; x < course.levelLength; x += course.fuelSpacing) {
        float fx = x;
        while (std::fabs(SlopeAt(ground, fx)) > 12.0f && fx < x + 60.0f) fx += 2.0f;
        out.push_back({"FuelCan", {fx, GroundAt(ground, fx) + 1.2f}});
    }
    // A sling's stone is held on its vertical line until it first hits something, so its
    // coins stand in a column above it, where a pull down and a let go shoots it. The stone
    // tells a coin on every physics step its path crosses it, and every tell pays, so a
    // pass pays a coin about eight times: these coins are worth a tenth of the others.
    for (const Prop& p : course.props) {
        if (p.kind != "sling") continue;
        for (int k = 0; k < 8; ++k) {
            out.push_back({"Coin", {p.x, GroundAt(ground, p.x) + p.height + 1.5f + k * 1.2f}, 1.0f, kSlingCoinScore});
        }
    }
    for (float x = -20.0f; x < course.levelLength + course.runOut; x += 14.0f + 20.0f * unit(random)) {
        const bool rock = unit(random) < 0.2f;
        static const char* const trees[] = {"TreeA", "TreeB", "TreeC"};
        static const char* const rocks[] = {"RockA", "RockB", "RockC"};
        const int kind = static_cast<int>(unit(random) * 2.999f);
        out.push_back({rock ? rocks[kind] : trees[kind], {x, GroundAt(ground, x) - 0.2f},
                       rock ? 0.7f + 0.5f * unit(random) : 0.8f + 0.6f * unit(random)});
    }
    return out;
}

}  // namespace coursegen
