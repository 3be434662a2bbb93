#include "props/ConveyerBeltLayout.h"

namespace kelkka {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
}  // namespace

ConveyerBeltLayout LayOutConveyerBelt(float speed, float height, float width,
                                      moveDirection direction) {
    using L = ConveyerBeltLayout;
    ConveyerBeltLayout b;
    b.actualSpeed = speed * L::SPEED_TO_ACTUAL_SPEED_MULT;
    b.directionMult = direction == moveDirection::left ? -1 : 1;
    const float dm = static_cast<float>(b.directionMult);
    const float length = width - height;  // between the rollers' centres

    // Each run stops half a step's travel short of both roller centres; at its downstream end
    // a frictionless buffer fills the gap, so what it carries slides onto the roller.
    b.runSize = {length - b.actualSpeed, height / 2.0f - L::BUFFER_OVERSIZE};
    b.topRunOffset = {0.0f, height / 4.0f};
    b.bottomRunOffset = {0.0f, -height / 4.0f};

    const float bufferX = (length - b.actualSpeed / 2.0f) / 2.0f;
    b.bufferSize = {b.actualSpeed / 2.0f, height / 2.0f};
    b.topBufferOffset = {bufferX * dm, height / 4.0f};
    b.bottomBufferOffset = {-bufferX * dm, -height / 4.0f};

    b.rollerRadius = height / 2.0f;
    b.rightRollerPosition = {length / 2.0f, 0.0f, 0.0f};
    b.leftRollerPosition = {-length / 2.0f, 0.0f, 0.0f};
    b.wheelScale = {height, height, 1.0f};

    const float meshY = (height - L::BODY_THICKNESS) / 2.0f;
    b.topMeshPosition = {0.0f, meshY, 0.0f};
    b.bottomMeshPosition = {0.0f, -meshY, 0.0f};
    b.topMeshEuler = {0.0f, 180.0f, -90.0f * dm};
    b.bottomMeshEuler = {0.0f, 180.0f, 90.0f * dm};
    b.meshScale = {L::BODY_THICKNESS, length, L::BODY_DEPTH};
    b.meshTextureScale = {1.0f, length * L::BODY_TEX_SCALE_MULT};
    return b;
}

BeltRunStep StepConveyerBelt(const glm::vec2& right, float actualSpeed, int directionMult,
                             float height) {
    const float dm = static_cast<float>(directionMult);
    BeltRunStep s;
    s.travel = right * actualSpeed * dm;
    // The runs' surface speed as a rotation of the rollers, reckoned for the belt's own step
    // length, not the world's.
    s.rollerAngularVelocity = actualSpeed * dm * -kDegreesPerRadian / (height / 2.0f) /
                              ConveyerBeltLayout::FIXED_TIMESTEP;
    s.textureScroll = {0.0f, actualSpeed * ConveyerBeltLayout::BODY_TEX_SCALE_MULT};
    return s;
}

}  // namespace kelkka
