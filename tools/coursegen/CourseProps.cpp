#include "CourseProps.h"

#include <cmath>

#include "CourseProfile.h"

namespace coursegen {

using nlohmann::json;

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kPickupLayerMask = 1 << 11;  // "Pickup" in data/layers.json
constexpr int kMessageOther = 2;            // TriggerTarget::Other: tell only what was hit
// A belt's thickness, and how far its top stands above the snow so the track rests on the
// belt rather than on the ground under it.
constexpr float kBeltHeight = 0.5f;
constexpr float kBeltProud = 0.01f;

double Round(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }
json Point(glm::vec2 p) { return json::array({Round(p.x), Round(p.y)}); }

json Boulder(const Prop& p, const std::vector<glm::vec2>& ground) {
    const float r = p.size;
    // The picture is a little wider than the round body, as a rough stone is.
    const json art = {{"name", "Art"},
                      {"scale", {Round(2.3f * r / 1.3f), Round(2.3f * r / 0.9f)}},
                      {"components", {{{"type", "SpriteRenderer"}, {"sprite", "sprites/rock_b"}, {"sortingOrder", 3}}}}};
    return {{"name", "Boulder"},
            {"layer", "Props"},
            {"position", Point({p.x, GroundAt(ground, p.x) + r + 0.05f})},
            {"components",
             {{{"type", "Rigidbody2D"}, {"mass", Round(10.0f * r * r)}, {"angularDrag", 0.5}},
              {{"type", "CircleCollider2D"}, {"radius", Round(r)}, {"sharedMaterial", "materials/lumi.json"}},
              {{"type", "RollingRock"}, {"rollTorque", Round(p.torque)}}}},
            {"children", {art}}};
}

// A small stone floating on its line, tagged as the pickups' trigger, so a stone slung fast
// up through the coins above it collects them: the fast-body trigger tells each coin on its
// path, as pickups and props do not touch by themselves. Its body is smaller than its
// picture, so it tests its path from a modest speed on (more than its radius a step).
json Sling(const Prop& p, const std::vector<glm::vec2>& ground) {
    const json art = {{"name", "Art"},
                      {"scale", {0.6, 0.75}},
                      {"components", {{{"type", "SpriteRenderer"}, {"sprite", "sprites/rock_b"}, {"sortingOrder", 6}}}}};
    return {{"name", "SlingStone"},
            {"layer", "Props"},
            {"tag", "CoinTrigger"},
            {"position", Point({p.x, GroundAt(ground, p.x) + p.height})},
            {"components",
             {{{"type", "Rigidbody2D"}, {"mass", 1}},
              {{"type", "CircleCollider2D"}, {"radius", 0.15}},
              {{"type", "Collide"}, {"lockPos", Round(p.x)}, {"springFactor", 3000}},
              {{"type", "ProjectileCollisionTrigger2D"}, {"hitLayers", kPickupLayerMask}, {"triggerTarget", kMessageOther}}}},
            {"children", {art}}};
}

json BeltObject(const Belt& b) {
    const glm::vec2 along = b.to - b.from;
    const glm::vec2 dir = glm::normalize(along);
    const glm::vec2 normal{-dir.y, dir.x};
    // The belt's top run is half its thickness above its centre.
    const glm::vec2 centre = (b.from + b.to) * 0.5f + normal * (kBeltProud - kBeltHeight / 2.0f);
    return {{"name", "Hihna"},
            {"layer", "Ground"},
            {"position", Point(centre)},
            {"rotation", Round(std::atan2(dir.y, dir.x) * 180.0f / kPi)},
            {"components",
             {{{"type", "ConveyerBelt"},
               {"beltFriction", "materials/hihna.json"},
               {"noFriction", "materials/kitkaton.json"},
               {"wheelPrefab", "templates/ConveyerBeltWheel.json"},
               {"bodyPrefab", "templates/ConveyerBeltRun.json"},
               {"speed", Round(b.speed)},
               {"height", kBeltHeight},
               {"width", Round(glm::length(along))},
               {"direction", "right"}}}}};
}

}  // namespace

Prop ParseProp(const json& j) {
    Prop p;
    p.kind = j.at("kind").get<std::string>();
    if (p.kind != "boulder" && p.kind != "sling") throw std::runtime_error("unknown prop kind " + p.kind);
    p.x = j.at("x").get<float>();
    p.size = j.value("size", p.size);
    p.height = j.value("height", p.height);
    p.torque = j.value("torque", p.torque);
    return p;
}

json PropObjects(const std::vector<Prop>& props, const std::vector<Belt>& belts,
                 const std::vector<glm::vec2>& ground) {
    json out = json::array();
    for (const Prop& p : props) out.push_back(p.kind == "boulder" ? Boulder(p, ground) : Sling(p, ground));
    for (const Belt& b : belts) out.push_back(BeltObject(b));
    return out;
}

}  // namespace coursegen
