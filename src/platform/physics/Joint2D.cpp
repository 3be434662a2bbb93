/*
 * Keeps a Box2D joint between two bodies for as long as the component's state allows it. Awake
 * registers with the world; Connect builds the joint through the subclass's CreateJoint and then
 * ApplySettings; Disconnect takes it down. A change of connected body or anchor just takes the
 * joint down, and a later Connect builds it again from the stored values.
 */
#include "platform/physics/Joint2D.h"

#include "platform/core/SceneError.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {

void Joint2D::Reflect(Reflector& r) {
    r.Field("connectedBody", connectedBody_);
    r.Field("anchor", anchor_);
    r.Field("connectedAnchor", connectedAnchor_);
    r.Field("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor_);
    r.Field("enableCollision", enableCollision_);
    r.Field("breakForce", breakForce_);
    r.Field("breakTorque", breakTorque_);
}

void Joint2D::Awake() {
    own_ = GetComponent<Rigidbody2D>();
    const std::string where = object().Path() + "#" + std::string(TypeName());
    // Both checks throw before world_ is set, so OnDestroy does not try to remove a joint that was
    // never added.
    if (!own_) throw SceneError(where + ": a joint needs a Rigidbody2D on its own object");
    if (connectedBody_ == own_) throw SceneError(where + ": a joint cannot connect its own body");
    world_ = &PhysicsWorld::Of(engine());
    world_->AddJoint(this);
}

void Joint2D::OnDisable() { Disconnect(); }

void Joint2D::OnDestroy() {
    if (world_) world_->RemoveJoint(this);
}

bool Joint2D::Connect() {
    if (joint_) return true;
    if (broken_ || bodyLost_ || !isActiveAndEnabled() || !own_->body()) return false;
    b2Body* other = connectedBody_ ? connectedBody_->body() : world_->staticBody();
    if (!other) return false;
    Anchors an;
    an.a = own_->body();
    an.b = other;
    const glm::vec3 worldA = transform().TransformPoint(glm::vec3(anchor_, 0.0f));
    an.worldA = {worldA.x, worldA.y};
    if (autoConfigureConnectedAnchor_) {
        an.worldB = an.worldA;
        // With the anchor at (2, 1) in the world and the connected body's object unturned and
        // unscaled at (5, 1), this stores (-3, 0).
        connectedAnchor_ =
            connectedBody_ ? glm::vec2(connectedBody_->transform().InverseTransformPoint(worldA))
                           : glm::vec2(worldA);
    } else {
        const glm::vec3 worldB =
            connectedBody_
                ? connectedBody_->transform().TransformPoint(glm::vec3(connectedAnchor_, 0.0f))
                : glm::vec3(connectedAnchor_, 0.0f);
        an.worldB = {worldB.x, worldB.y};
    }
    an.localA = an.a->GetLocalPoint(an.worldA);
    an.localB = an.b->GetLocalPoint(an.worldB);
    joint_ = CreateJoint(world_->box2d(), an);
    joint_->GetUserData().pointer = ToUserData(this);
    // Must follow the assignment of joint_, as the subclasses fetch the joint through joint() and
    // return early on null.
    ApplySettings();
    return true;
}

void Joint2D::Disconnect() {
    if (!joint_) return;
    if (!world_->discarding()) world_->box2d().DestroyJoint(joint_);
    joint_ = nullptr;
}

void Joint2D::Break() {
    Disconnect();
    // Makes Connect refuse from here on, which sets a break apart from a plain Disconnect.
    broken_ = true;
}

void Joint2D::Remake() { Disconnect(); }

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    connectedBody_ = body;
    Remake();
}

void Joint2D::SetAnchor(const glm::vec2& anchor) {
    anchor_ = anchor;
    Remake();
}

void Joint2D::SetConnectedAnchor(const glm::vec2& anchor) {
    connectedAnchor_ = anchor;
    autoConfigureConnectedAnchor_ = false;
    Remake();
}

glm::vec2 Joint2D::reactionForce() const {
    // Box2D turns the step's impulse into a force with the inverse step: 2 Ns over 0.02 s is 2 *
    // 50 = 100 N.
    return joint_ ? ToGlm(joint_->GetReactionForce(1.0f / world_->lastStep())) : glm::vec2(0.0f);
}

float Joint2D::reactionTorque() const {
    return joint_ ? joint_->GetReactionTorque(1.0f / world_->lastStep()) * kRadToDeg : 0.0f;
}

}  // namespace platform
