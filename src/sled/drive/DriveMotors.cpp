/*
 * Carries motor values between the wheel joints, the controller's working copies and the
 * DriveState. Gathering comes first; each step then loads, computes, stores and writes. Only
 * speeds pass through the state, so the other motor values stay as gathered.
 */
#include "sled/drive/DriveMotors.h"

#include <algorithm>

namespace kelkka {

namespace {

// Three joints give 3 and ten give 8, which keeps i inside the motors array.
size_t Driven(const std::vector<platform::Handle<platform::WheelJoint2D>>& joints) {
    return std::min(joints.size(), static_cast<size_t>(kMaxDriveMotors));
}

}  // namespace

void GatherDriveMotors(const std::vector<platform::Handle<platform::WheelJoint2D>>& joints,
                       const DriveMotors& motors) {
    for (size_t i = 0; i < Driven(joints); ++i) {
        if (const platform::WheelJoint2D* joint = joints[i]) *motors[i] = joint->motor();
    }
}

DriveState LoadDriveState(const DriveMotors& motors, float dir, float torqueDir, float slope) {
    DriveState state;
    // Every slot is loaded, even without a joint: with three joints, speeds 3 to 7 are still
    // ramped but reach no joint.
    for (size_t i = 0; i < motors.size(); ++i) state.motorSpeeds[i] = motors[i]->motorSpeed;
    state.dir = dir;
    state.torqueDir = torqueDir;
    state.slope = slope;
    return state;
}

void StoreDriveState(const DriveState& state, const DriveMotors& motors, float& dir,
                     float& torqueDir, float& slope) {
    for (size_t i = 0; i < motors.size(); ++i) motors[i]->motorSpeed = state.motorSpeeds[i];
    dir = state.dir;
    torqueDir = state.torqueDir;
    slope = state.slope;
}

void WriteDriveMotors(const std::vector<platform::Handle<platform::WheelJoint2D>>& joints,
                      const DriveMotors& motors) {
    for (size_t i = 0; i < Driven(joints); ++i) {
        if (platform::WheelJoint2D* joint = joints[i]) joint->SetMotor(*motors[i]);
    }
}

}  // namespace kelkka
