/*
 * Runs one drive step per physics tick: FixedUpdate gathers the axis, brake key, body angle and
 * step length, lets RunTunedDriveStep work on a temporary DriveState, then hands the results to
 * the body, the fields and the joints. Between steps the state lives in the motor copies and in
 * dir, torqueDir and slope. Awake must have found the body before Start shifts its centre of mass,
 * and Start must have gathered the joints and motors before the first step.
 */
#include "sled/drive/WheelJoint_hyvat_saadot.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "sled/suspension/CenterOfMass.h"

namespace kelkka {

void WheelJoint_hyvat_saadot::Reflect(platform::Reflector& r) {
    r.Field("centerOfMass", centerOfMass);
    r.Field("dir", dir);
    r.Field("torqueDir", torqueDir);
    r.Field("maxFwdSpeed", maxFwdSpeed);
    r.Field("maxBwdSpeed", maxBwdSpeed);
    r.Field("accelerationRate", accelerationRate);
    r.Field("decelerationRate", decelerationRate);
    r.Field("brakeSpeed", brakeSpeed);
    r.Field("gravity", gravity);
    r.Field("slope", slope);
    r.Field("rearWheel", rearWheel);
    r.Field("frontWheel", frontWheel);
    r.Field("rearWheel1", rearWheel1);
    r.Field("frontWheel1", frontWheel1);
    r.Field("rearWheel2", rearWheel2);
    r.Field("frontWheel2", frontWheel2);
    r.Field("rearWheel3", rearWheel3);
    r.Field("frontWheel3", frontWheel3);
    r.Field("rigiBody2DCarbody", rigiBody2DCarbody);
}

void WheelJoint_hyvat_saadot::Awake() { rigidbody2D1 = GetComponent<platform::Rigidbody2D>(); }

// Pointers to the component's own copies, in joint order, so what is stored through them outlasts
// the step.
DriveMotors WheelJoint_hyvat_saadot::Motors() {
    return {&motorBack,  &motorBack1, &motorBack2, &motorBack3,
            &motorBack4, &motorBack5, &motorBack6, &motorBack7};
}

// Starts from the tuned set because the pedal torques have no field here; only the six values
// below follow the component.
DriveSettings WheelJoint_hyvat_saadot::Settings() const {
    DriveSettings s = kTunedDriveSettings;
    s.maxFwdSpeed = maxFwdSpeed;
    s.maxBwdSpeed = maxBwdSpeed;
    s.accelerationRate = accelerationRate;
    s.decelerationRate = decelerationRate;
    s.brakeSpeed = brakeSpeed;
    s.gravity = gravity;
    return s;
}

void WheelJoint_hyvat_saadot::Start() {
    input_ = engine().GetSystem<platform::VirtualInput>();
    // The tuning was made with the balance point one unit right of and above the shapes' own.
    ShiftCenterOfMass(*rigidbody2D1, {1.0f, 1.0f});
    wheelJoints = platform::Handles(object().GetComponents<platform::WheelJoint2D>());
    GatherDriveMotors(wheelJoints, Motors());
}

void WheelJoint_hyvat_saadot::FixedUpdate() {
    TunedDriveInput in;
    in.axis = input_->GetAxis("Horizontal");
    in.brake = input_->GetKey("space");
    in.localEulerZ = transform().localEulerAngles().z;
    in.dt = time().fixedDeltaTime();

    const DriveMotors motors = Motors();
    DriveState state = LoadDriveState(motors, dir, torqueDir, slope);

    const DriveStepResult result = RunTunedDriveStep(Settings(), in, state);

    rigidbody2D1->AddTorque(result.bodyTorque, platform::ForceMode2D::Force);
    // Store before write: the joints are given the motor copies, which hold the new speeds only
    // once the state is stored.
    StoreDriveState(state, motors, dir, torqueDir, slope);
    WriteDriveMotors(wheelJoints, motors);
}

}  // namespace kelkka
