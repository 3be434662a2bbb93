/*
 * Ties an object to a Box2D body that exists only while the component is enabled. Settings and
 * velocities live in fields, from which CreateBody builds the body; while it exists, setters write
 * through to it and getters mostly read from it. Around a step, BeforeStep carries moves of the
 * object and pending MovePosition or MoveRotation targets into the body, and AfterStep writes the
 * body's new pose back to the object. ApplyMass has to follow a change of type or fixed rotation,
 * since Box2D then recomputes the mass from the shapes alone.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/core/SceneError.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "platform/physics/Box2DConvert.h"
#include "platform/physics/NamedEnum.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PlanarPose.h"

namespace platform {

namespace {

constexpr std::array<std::string_view, 3> kBodyTypes = {"Dynamic", "Kinematic", "Static"};
constexpr std::array<std::string_view, 2> kDetectionModes = {"Discrete", "Continuous"};
constexpr std::array<std::string_view, 3> kSleepModes = {"StartAwake", "StartAsleep", "NeverSleep"};
constexpr float kMinimumMass = 1e-4f;
constexpr float kTwoPi = 6.283185307179586f;

b2BodyType ToBodyType(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

bool HasMassFromShapes(const b2Body& body) {
    // Edges and chains have no area and so no mass in Box2D, whatever their density. A true result
    // means shapes.mass is above zero, which ApplyMass needs to divide by it.
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetDensity() > 0.0f && f->GetType() != b2Shape::e_chain &&
            f->GetType() != b2Shape::e_edge) {
            return true;
        }
    }
    return false;
}

}  // namespace

void Rigidbody2D::Reflect(Reflector& r) {
    NamedEnumField(r, *this, "bodyType", bodyType_, kBodyTypes);
    r.Field("mass", mass_);
    r.Field("useAutoMass", useAutoMass_);
    r.Field("gravityScale", gravityScale_);
    r.Field("drag", drag_);
    r.Field("angularDrag", angularDrag_);
    r.Field("fixedRotation", fixedRotation_);
    NamedEnumField(r, *this, "collisionDetectionMode", collisionDetectionMode_, kDetectionModes);
    NamedEnumField(r, *this, "sleepMode", sleepMode_, kSleepModes);
}

void Rigidbody2D::Awake() { world_ = &PhysicsWorld::Of(engine()); }

void Rigidbody2D::OnEnable() {
    // Order matters: colliders can only attach to a body that exists, and ApplyMass must come
    // after them to count their shapes.
    CreateBody();
    world_->AddBody(this);
    world_->ReattachColliders(object());
    ApplyMass();
}

void Rigidbody2D::OnDisable() {
    if (!body_) return;
    // Box2D destroys the joints and fixtures of a body along with it, so joints and colliders let
    // go first, while their pointers are still good.
    world_->DisconnectJoints(this);
    world_->DetachColliders(this);
    DestroyBody();
    world_->RemoveBody(this);
    // Without a body here the colliders move on to the next body up, or become static.
    world_->ReattachColliders(object());
}

void Rigidbody2D::OnDestroy() {
    if (world_) world_->BodyDestroyed(this);
}

void Rigidbody2D::CreateBody() {
    // Box2D asserts on negative damping: a scene that sets it is refused here instead.
    if (!(drag_ >= 0.0f) || !(angularDrag_ >= 0.0f)) {
        // The negated tests also refuse NaN. Throwing from here leaves OnEnable before AddBody, so
        // the world does not list a component without a body.
        throw SceneError(object().Path() + "#Rigidbody2D: drag and angularDrag must not be negative");
    }
    const BodyFrame frame = WorldBodyFrame(transform());
    b2BodyDef def;
    def.type = ToBodyType(bodyType_);
    def.position = platform::ToB2(frame.position);
    def.angle = frame.angle;
    def.linearVelocity = platform::ToB2(velocity_);
    def.angularVelocity = angularVelocity_;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = fixedRotation_;
    def.bullet = collisionDetectionMode_ == CollisionDetectionMode2D::Continuous;
    def.allowSleep = sleepMode_ != RigidbodySleepMode2D::NeverSleep;
    def.awake = sleepMode_ != RigidbodySleepMode2D::StartAsleep;
    def.userData.pointer = ToUserData(this);
    body_ = world_->box2d().CreateBody(&def);
    RememberObjectPose();
}

void Rigidbody2D::DestroyBody() {
    // Saved so that the next CreateBody starts with the motion the body had when it was disabled.
    velocity_ = ToGlm(body_->GetLinearVelocity());
    angularVelocity_ = body_->GetAngularVelocity();
    if (!world_->discarding()) world_->box2d().DestroyBody(body_);
    body_ = nullptr;
}

void Rigidbody2D::ApplyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    body_->ResetMassData();
    b2MassData shapes;
    body_->GetMassData(&shapes);
    const bool fromShapes = HasMassFromShapes(*body_);
    b2MassData md;
    // mass_ is used when auto mass is off or no shape has mass; a zero or negative value becomes
    // kMinimumMass.
    md.mass = useAutoMass_ && fromShapes ? shapes.mass : std::max(mass_, kMinimumMass);
    const glm::vec2 center = customCenter_.value_or(ToGlm(shapes.center));
    md.center = platform::ToB2(center);
    // Inertia keeps the shapes' distribution, scaled to the mass; a body with no shapes
    // turns like a disc half a metre across.
    const float inertiaAboutCenter =
        fromShapes ? (shapes.I - shapes.mass * b2Dot(shapes.center, shapes.center)) *
                         (md.mass / shapes.mass)
                   : md.mass * 0.125f;
    // Box2D wants inertia about the body's origin, not the centre of mass. Shapes of mass 4 with
    // central inertia 1, set to mass 2, keep 0.5 about the centre; with the centre at (1, 0) this
    // passes 0.5 + 2 * 1 = 2.5.
    md.I = inertiaAboutCenter + md.mass * glm::dot(center, center);
    body_->SetMassData(&md);
    world_->RetuneJoints(this);
}

void Rigidbody2D::RememberObjectPose() {
    objectPosition_ = transform().localPosition();
    objectRotation_ = transform().localRotation();
}

void Rigidbody2D::BeforeStep(float dt) {
    const Transform& t = transform();
    // The pose remembered is the last one exchanged with the body, so a difference means something
    // else moved the object. Only the local pose is compared: a parent's move alone does not carry
    // the body along.
    if (t.localPosition() != objectPosition_ || t.localRotation() != objectRotation_) {
        const BodyFrame frame = WorldBodyFrame(t);
        const float current = body_->GetAngle();
        // Box2D angles count whole turns, and joint angles are differences of them, so the body
        // takes the nearest equivalent angle. From 7.0 rad, a frame angle of 0.8 differs by -6.2,
        // which wraps to about 0.083, giving 7.083 rather than 0.8.
        body_->SetTransform(platform::ToB2(frame.position),
                            current + std::remainder(frame.angle - current, kTwoPi));
        body_->SetAwake(true);
        RememberObjectPose();
    }
    if (moveTarget_) {
        velocityBeforeMove_ = body_->GetLinearVelocity();
        // The speed that closes the gap in one step: 0.1 m with dt = 0.02 gives 5 m/s.
        body_->SetLinearVelocity(platform::ToB2((*moveTarget_ - ToGlm(body_->GetPosition())) / dt));
    }
    if (moveAngle_) {
        angularVelocityBeforeMove_ = body_->GetAngularVelocity();
        body_->SetAngularVelocity((*moveAngle_ - body_->GetAngle()) / dt);
    }
    // Read after the moves above, so a body they woke counts as awake.
    awakeBeforeStep_ = body_->IsAwake();
}

void Rigidbody2D::AfterStep() {
    // A kinematic body gets back the velocity it had before the move; a dynamic one goes on with
    // what the step left it.
    if (bodyType_ == RigidbodyType2D::Kinematic) {
        if (moveTarget_) body_->SetLinearVelocity(velocityBeforeMove_);
        if (moveAngle_) body_->SetAngularVelocity(angularVelocityBeforeMove_);
    }
    // Cleared before the early returns, so a target lasts for one step at most.
    moveTarget_.reset();
    moveAngle_.reset();
    if (body_->GetType() == b2_staticBody) return;
    // A sleeping body stays put, but under a moving parent its object must still be told.
    if (!awakeBeforeStep_ && !body_->IsAwake() && !transform().parent()) return;
    SetWorldBodyFrame(transform(), ToGlm(body_->GetPosition()), body_->GetAngle());
    RememberObjectPose();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    if (!body_) return;
    body_->SetType(ToBodyType(type));
    ApplyMass();
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

float Rigidbody2D::mass() const {
    return body_ && body_->GetType() == b2_dynamicBody ? body_->GetMass() : mass_;
}

void Rigidbody2D::SetMass(float mass) {
    mass_ = mass;
    if (!useAutoMass_) ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool autoMass) {
    useAutoMass_ = autoMass;
    ApplyMass();
}

glm::vec2 Rigidbody2D::centerOfMass() const {
    return body_ ? ToGlm(body_->GetLocalCenter()) : customCenter_.value_or(glm::vec2(0.0f));
}

void Rigidbody2D::SetCenterOfMass(const glm::vec2& local) {
    customCenter_ = local;
    ApplyMass();
}

glm::vec2 Rigidbody2D::worldCenterOfMass() const {
    return body_ ? ToGlm(body_->GetWorldCenter()) : position();
}

float Rigidbody2D::inertia() const {
    if (!body_) return 0.0f;
    const b2Vec2 c = body_->GetLocalCenter();
    // GetInertia is about the body's origin; this shifts it to the centre of mass, as in 2.5 - 2 *
    // 1 = 0.5.
    return body_->GetInertia() - body_->GetMass() * b2Dot(c, c);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    if (!body_) return;
    body_->SetFixedRotation(fixed);
    ApplyMass();
}

glm::vec2 Rigidbody2D::velocity() const {
    return body_ ? ToGlm(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(const glm::vec2& v) {
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(platform::ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
    return (body_ ? body_->GetAngularVelocity() : angularVelocity_) * kRadToDeg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond * kDegToRad;
    if (body_) body_->SetAngularVelocity(angularVelocity_);
}

glm::vec2 Rigidbody2D::position() const {
    return body_ ? ToGlm(body_->GetPosition()) : WorldBodyFrame(transform()).position;
}

void Rigidbody2D::SetPosition(const glm::vec2& p) {
    const float angle = body_ ? body_->GetAngle() : WorldBodyFrame(transform()).angle;
    if (body_) {
        body_->SetTransform(platform::ToB2(p), angle);
        body_->SetAwake(true);
    }
    SetWorldBodyFrame(transform(), p, angle);
    // Otherwise the next BeforeStep would take this for an outside move and set the body again.
    RememberObjectPose();
}

float Rigidbody2D::rotation() const {
    return (body_ ? body_->GetAngle() : WorldBodyFrame(transform()).angle) * kRadToDeg;
}

void Rigidbody2D::SetRotation(float degrees) {
    const glm::vec2 p = position();
    if (body_) {
        body_->SetTransform(platform::ToB2(p), degrees * kDegToRad);
        body_->SetAwake(true);
    }
    SetWorldBodyFrame(transform(), p, degrees * kDegToRad);
    RememberObjectPose();
}

void Rigidbody2D::MovePosition(const glm::vec2& p) { moveTarget_ = p; }

void Rigidbody2D::MoveRotation(float degrees) { moveAngle_ = degrees * kDegToRad; }

void Rigidbody2D::AddForce(const glm::vec2& force, ForceMode2D mode) {
    if (!body_) return;
    // A force acts over the step, an impulse at once: 10 on a mass of 2 adds 0.1 m/s with dt =
    // 0.02 as a force, 5 m/s as an impulse.
    if (mode == ForceMode2D::Force) {
        body_->ApplyForceToCenter(platform::ToB2(force), true);
    } else {
        body_->ApplyLinearImpulseToCenter(platform::ToB2(force), true);
    }
}

void Rigidbody2D::AddForceAtPosition(const glm::vec2& force, const glm::vec2& worldPoint,
                                     ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Force) {
        body_->ApplyForce(platform::ToB2(force), platform::ToB2(worldPoint), true);
    } else {
        body_->ApplyLinearImpulse(platform::ToB2(force), platform::ToB2(worldPoint), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Force) {
        // With the factor, torque over inertia comes out in degrees: 90 on an inertia of 1 adds 90
        // degrees per second each second.
        body_->ApplyTorque(torque * kDegToRad, true);
    } else {
        body_->ApplyAngularImpulse(torque * kDegToRad, true);
    }
}

glm::vec2 Rigidbody2D::GetPointVelocity(const glm::vec2& worldPoint) const {
    return body_ ? ToGlm(body_->GetLinearVelocityFromWorldPoint(platform::ToB2(worldPoint)))
                 : glm::vec2(0.0f);
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::Sleep() {
    // Box2D zeroes the velocities of a body put to sleep, so WakeUp does not bring its motion
    // back.
    if (body_) body_->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

}  // namespace platform
