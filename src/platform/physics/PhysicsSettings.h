// The physics world's settings from data/physics.json: gravity, solver iterations, what
// queries see, and which layers collide.
//
//   {"gravity": [0, -9.81], "velocityIterations": 8, "positionIterations": 3,
//    "queriesHitTriggers": true, "queriesStartInColliders": true,
//    "ignore": {"Sensor": ["Sled", "Rider"], "Background": ["*"]}}
//
// Every pair of layers collides unless "ignore" lists it (either way round; "*" is every
// layer).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/core/Layers.h"

namespace platform {

struct PhysicsSettings {
    glm::vec2 gravity{0.0f, -9.81f};
    int velocityIterations = 8;
    int positionIterations = 3;
    bool queriesHitTriggers = true;
    // A ray that starts inside a collider hits it at distance 0.
    bool queriesStartInColliders = true;
    // collisionMasks[a] has bit b set when layers a and b collide.
    std::array<std::uint32_t, kLayerCount> collisionMasks;

    PhysicsSettings() { collisionMasks.fill(0xFFFFFFFFu); }
    bool LayersCollide(int a, int b) const { return (collisionMasks[a] >> b) & 1u; }
    void SetLayersCollide(int a, int b, bool collide);
};

// Throws SceneError naming `source` on a malformed document or an unknown layer.
PhysicsSettings ParsePhysicsSettings(const nlohmann::json& doc, std::string_view source);
// Defaults when the file is missing.
PhysicsSettings LoadPhysicsSettings(const std::filesystem::path& file);
// data/physics.json of the asset folder.
PhysicsSettings LoadPhysicsSettings();

}  // namespace platform
