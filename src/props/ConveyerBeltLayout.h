// The conveyor belt's geometry and its run step, free of the engine. A belt of a given speed,
// thickness (`height`, the rollers' diameter) and overall length (`width`, roller edges
// included) is two flat runs, a frictionless buffer at the downstream end of each, and two
// end rollers. The runs never travel: each step they are pulled back by one step's travel
// and moved forward to their place again, which gives them a velocity.
#pragma once

#include <glm/glm.hpp>

namespace kelkka {

// The way the top run travels.
enum class moveDirection { left = 0, right = 1 };

// Positions are local to the belt's object; sizes and offsets are the colliders'.
struct ConveyerBeltLayout {
    // The step the roller rate is worked out for; the runs follow the real step.
    static constexpr float FIXED_TIMESTEP = 0.02f;
    static constexpr float BODY_DEPTH = 0.8f;      // run visuals' depth
    static constexpr float BODY_THICKNESS = 0.2f;  // run visuals' thickness
    static constexpr float BODY_TEX_SCALE_MULT = 2.0f;
    static constexpr float SPEED_TO_ACTUAL_SPEED_MULT = 0.1f;
    // The buffers are this much thicker than the runs.
    static constexpr float BUFFER_OVERSIZE = 0.01f;

    float actualSpeed = 0.0f;  // travel of a run per physics step
    int directionMult = 1;     // +1 for right, -1 for left

    glm::vec2 runSize{0.0f};
    glm::vec2 topRunOffset{0.0f}, bottomRunOffset{0.0f};
    glm::vec2 bufferSize{0.0f};
    glm::vec2 topBufferOffset{0.0f}, bottomBufferOffset{0.0f};
    float rollerRadius = 0.0f;
    glm::vec3 rightRollerPosition{0.0f}, leftRollerPosition{0.0f};
    glm::vec3 wheelScale{1.0f};  // of a roller's visual

    glm::vec3 topMeshPosition{0.0f}, bottomMeshPosition{0.0f};
    glm::vec3 topMeshEuler{0.0f}, bottomMeshEuler{0.0f};  // degrees
    glm::vec3 meshScale{1.0f};
    glm::vec2 meshTextureScale{1.0f};
};

ConveyerBeltLayout LayOutConveyerBelt(float speed, float height, float width,
                                      moveDirection direction);

// What one physics step does to a built belt whose object points `right` in the world.
struct BeltRunStep {
    glm::vec2 travel{0.0f};              // d: the top run moves along it, the bottom run against it
    float rollerAngularVelocity = 0.0f;  // degrees per second, clockwise negative
    glm::vec2 textureScroll{0.0f};       // added to the run visuals' texture offset
};

BeltRunStep StepConveyerBelt(const glm::vec2& right, float actualSpeed, int directionMult,
                             float height);

}  // namespace kelkka
