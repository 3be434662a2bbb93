/*
 * Runs the sled's drive once per physics step. FixedUpdate gathers the controls, race facts and
 * body angle into a DriveInput, lets RunDriveStep compute, and applies the result to the race, the
 * body and the joints. The DriveState is rebuilt each step, so the motor copies, dir, torqueDir
 * and slope live on in this component's fields. Awake must have found the body, and Start the
 * input and joints, before the first step.
 */
#include "sled/drive/WheelJointCarMovement.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/render/Camera.h"
#include "replay/InputTape.h"

namespace kelkka {

void WheelJointCarMovement::Reflect(platform::Reflector& r) {
    r.Field("moottoriKpl", moottoriKpl);
    r.Field("dir", dir);
    r.Field("torqueDir", torqueDir);
    r.Field("torqueDirNegative", torqueDirNegative);
    r.Field("torqueDirPositive", torqueDirPositive);
    r.Field("maxFwdSpeed", maxFwdSpeed);
    r.Field("maxBwdSpeed", maxBwdSpeed);
    r.Field("accelerationRate", accelerationRate);
    r.Field("decelerationRate", decelerationRate);
    r.Field("brakeSpeed", brakeSpeed);
    r.Field("gravity", gravity);
    r.Field("slope", slope);
    r.Field("cameraDistance", cameraDistance);
}

void WheelJointCarMovement::Awake() {
    rigidbody2D1 = GetComponent<platform::Rigidbody2D>();
    if (auto* camera = platform::Camera::main(engine())) {
        platform::Transform& t = camera->transform();
        const glm::vec3 p = t.position();
        // Only z changes: a cameraDistance of 10 puts the camera at z = -10.
        t.SetPosition({p.x, p.y, -cameraDistance});
    }
}

DriveMotors WheelJointCarMovement::Motors() {
    // The order is the pairing: slot i serves wheelJoints[i], and slot 0 is the motor by which
    // coasting and braking are judged.
    return {&motorBack,  &motorBack1, &motorBack2, &motorBack3,
            &motorBack4, &motorBack5, &motorBack6, &motorBack7};
}

DriveSettings WheelJointCarMovement::Settings() const {
    // Filled by position, so this must follow the member order of DriveSettings; all are floats,
    // and a swap would compile unnoticed.
    return {torqueDirNegative, torqueDirPositive, maxFwdSpeed, maxBwdSpeed,
            accelerationRate,  decelerationRate,  brakeSpeed,  gravity};
}

void WheelJointCarMovement::Start() {
    input_ = engine().GetSystem<platform::VirtualInput>();
    tape_ = engine().GetSystem<replay::InputTape>();
    wheelJoints = platform::Handles(object().GetComponents<platform::WheelJoint2D>());
    // Counts all joints found, including those past the eighth, which are not driven.
    moottoriKpl = static_cast<int>(wheelJoints.size());
    // A sled has three to eight driven joints.
    GatherDriveMotors(wheelJoints, Motors());
}

void WheelJointCarMovement::FixedUpdate() {
    platform::VirtualInput& input = *input_;
    // A replay's tape, when there is one, records or replaces what the input holds.
    const replay::StepControls controls = tape_ ? tape_->Read(input) : replay::ReadControls(input);
    DriveInput in;
    in.accelerator = {controls.acceleratorHeld, controls.acceleratorPressed, controls.acceleratorReleased};
    in.brake = {controls.brakeHeld, controls.brakePressed, controls.brakeReleased};
    in.horizontal = controls.horizontal;
    in.maalissa = MaalissaVaiEi();
    RaceFacts& race = RaceState::Of(*this);
    in.velocity = race.Vauhti;
    in.localEulerZ = transform().localEulerAngles().z;
    in.dt = time().fixedDeltaTime();

    const DriveMotors motors = Motors();
    DriveState state = LoadDriveState(motors, dir, torqueDir, slope);

    // With DriveSettings' defaults, throttle alone on level ground and a step of 0.02 s take a
    // resting motor from 0 to -140, that is 0.02 * 7000.
    const DriveStepResult result = RunDriveStep(Settings(), in, state);

    // The override is the race's, not the player's: it stays out of the input, so it cannot
    // outlive the race or be recorded as what the player held.
    if (result.finishTilt) race.finishTilt = *result.finishTilt;
    rigidbody2D1->AddTorque(result.bodyTorque, platform::ForceMode2D::Force);
    // Storing has to come before writing: WriteDriveMotors reads the working copies, which would
    // otherwise still hold the previous step's speeds.
    StoreDriveState(state, motors, dir, torqueDir, slope);
    WriteDriveMotors(wheelJoints, motors);
}

}  // namespace kelkka
