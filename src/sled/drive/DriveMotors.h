// The working copies of the wheel-joint motors that a drive controller ramps: taken from
// its joints at start, fed to the drive step and written back to the joints every step.
#pragma once

#include <array>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/WheelJoint2D.h"
#include "sled/drive/DriveStep.h"

namespace kelkka {

// motorBack, motorBack1 … motorBack7 of a controller; motor i belongs to joint i. Pointers
// into the controller's own fields, made for one step.
using DriveMotors = std::array<platform::JointMotor2D*, kMaxDriveMotors>;

// Copies the motors of the first eight joints; joints beyond the eighth are left alone.
void GatherDriveMotors(const std::vector<platform::Handle<platform::WheelJoint2D>>& joints,
                       const DriveMotors& motors);

// The step's state from the working copies' speeds and the controller's own fields, and back.
DriveState LoadDriveState(const DriveMotors& motors, float dir, float torqueDir, float slope);
void StoreDriveState(const DriveState& state, const DriveMotors& motors, float& dir,
                     float& torqueDir, float& slope);

// Gives each of the first eight joints its motor, speed and maximum torque as one value.
void WriteDriveMotors(const std::vector<platform::Handle<platform::WheelJoint2D>>& joints,
                      const DriveMotors& motors);

}  // namespace kelkka
