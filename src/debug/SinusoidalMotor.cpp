#include "debug/SinusoidalMotor.h"

#include "debug/MotorRules.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/SliderJoint2D.h"

namespace kelkka {

namespace {

template <class J>
void Swing(J& joint, float speed) {
    platform::JointMotor2D motor = joint.motor();
    motor.motorSpeed = speed;
    joint.SetMotor(motor);
}

}  // namespace

void SinusoidalMotor::Reflect(platform::Reflector& r) {
    r.Field("m_Joint", m_Joint);
    r.Field("m_MotorSpeed", m_MotorSpeed);
    r.Field("m_TimeScale", m_TimeScale);
}

void SinusoidalMotor::FixedUpdate() {
    // The scene time of this physics step, so the sine moves on with every step of a frame.
    const float speed = SinusoidalMotorSpeed(m_MotorSpeed, m_TimeScale, time().fixedTime());
    if (auto* hinge = dynamic_cast<platform::HingeJoint2D*>(m_Joint.get())) {
        Swing(*hinge, speed);
    } else if (auto* slider = dynamic_cast<platform::SliderJoint2D*>(m_Joint.get())) {
        Swing(*slider, speed);
    }
}

}  // namespace kelkka
