// The loose things a course puts in play besides its ground and pickups: boulders that roll
// themselves along, floating stones the player slings up through coins out of reach, and conveyor
// belts laid into the ground that carry the sled up a wall. Each becomes a scene object
// built from the props' own components, so their rules stay where those components keep them.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace coursegen {

struct Prop {
    std::string kind;      // "boulder", "sling"
    float x = 0.0f;
    float size = 0.6f;     // boulder: radius
    float height = 8.0f;   // sling: how far above the ground the stone floats
    float torque = -60.0f; // boulder: its constant roll (negative rolls it towards +x)
};

Prop ParseProp(const nlohmann::json& j);

// A conveyor belt along a straight stretch of ground, its top just above the snow.
struct Belt {
    glm::vec2 from;  // the lower end of the stretch, on the ground
    glm::vec2 to;    // the upper end
    float speed = 1.0f;
};

// The scene objects of the props and belts, on the ground line given.
nlohmann::json PropObjects(const std::vector<Prop>& props, const std::vector<Belt>& belts,
                           const std::vector<glm::vec2>& ground);

}  // namespace coursegen
