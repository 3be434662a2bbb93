/*
 * On each physics step, copies the joint's motor, raises its speed through RampedMotorSpeed and
 * writes the copy back, so the joint itself carries the ramp between steps; with no joint set,
 * nothing happens.
 */
#include "debug/MotorAcceleration.h"

#include "debug/MotorRules.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"

namespace kelkka {

void MotorAcceleration::Reflect(platform::Reflector& r) {
    r.Field("m_WheelJoint", m_WheelJoint);
    r.Field("m_MotorSpeed", m_MotorSpeed);
    r.Field("m_AccelerationRate", m_AccelerationRate);
}

void MotorAcceleration::FixedUpdate() {
    if (!m_WheelJoint) return;
    platform::JointMotor2D motor = m_WheelJoint->motor();
    motor.motorSpeed = RampedMotorSpeed(motor.motorSpeed, m_AccelerationRate, m_MotorSpeed,
                                        time().fixedDeltaTime());
    m_WheelJoint->SetMotor(motor);
}

}  // namespace kelkka
