// The base of every joint. A joint sits on an object with a Rigidbody2D and ties that body to
// "connectedBody", or to a fixed point in the world when there is none. It is made in Box2D
// at the first physics step at which both bodies exist, and remade when one comes back
// after being disabled.
//
// A joint breaks after a step in which its reaction force exceeded "breakForce" or its
// reaction torque "breakTorque" (a value of 0 breaks it at the next step). The break is
// reported once, with OnJointBreak2D, to the components of the joint's object; the joint is
// then gone from the world and broken() says so, while the component itself stays so
// that code holding it can ask.
//
// Scene fields: "connectedBody" (a path to a Rigidbody2D), "anchor" (in the object's own
// coordinates), "connectedAnchor" (in the connected object's coordinates, or the world's
// without one), "autoConfigureConnectedAnchor" (the connected anchor is wherever the anchor
// is when the joint is made; default true), "enableCollision", "breakForce" (newtons),
// "breakTorque" (degree units, as Rigidbody2D::AddTorque). Both limits are unbounded by
// default.
#pragma once

#include <box2d/box2d.h>

#include <glm/glm.hpp>
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

namespace platform {

class PhysicsWorld;
class Rigidbody2D;

class Joint2D : public Component {
public:
    void Reflect(Reflector& r) override;
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    Rigidbody2D* attachedRigidbody() const { return own_; }
    Rigidbody2D* connectedBody() const { return connectedBody_; }
    void SetConnectedBody(Rigidbody2D* body);
    glm::vec2 anchor() const { return anchor_; }
    void SetAnchor(const glm::vec2& anchor);
    glm::vec2 connectedAnchor() const { return connectedAnchor_; }
    // Also stops the connected anchor from following the anchor.
    void SetConnectedAnchor(const glm::vec2& anchor);
    bool enableCollision() const { return enableCollision_; }

    float breakForce() const { return breakForce_; }
    void SetBreakForce(float force) { breakForce_ = force; }
    float breakTorque() const { return breakTorque_; }
    void SetBreakTorque(float torque) { breakTorque_ = torque; }

    // What the joint applied to hold its bodies during the last step.
    glm::vec2 reactionForce() const;
    float reactionTorque() const;  // degree units
    bool broken() const { return broken_; }
    // Null until made, and after a break.
    b2Joint* joint() const { return joint_; }

protected:
    struct Anchors {
        b2Body* a;
        b2Body* b;
        b2Vec2 localA;
        b2Vec2 localB;
        b2Vec2 worldA;
        b2Vec2 worldB;
    };
    virtual b2Joint* CreateJoint(b2World& world, const Anchors& anchors) = 0;
    // A Box2D joint definition with the bodies, anchors and collision flag filled in.
    template <class Def>
    Def MakeDef(const Anchors& anchors) const {
        Def def;
        def.bodyA = anchors.a;
        def.bodyB = anchors.b;
        def.localAnchorA = anchors.localA;
        def.localAnchorB = anchors.localB;
        def.collideConnected = enableCollision_;
        return def;
    }
    // Pushes motor, limit and spring settings into the made joint. Also called when a
    // body's mass changes, as spring stiffness follows the masses.
    virtual void ApplySettings() {}
    // Remakes the joint after a change of its geometry.
    void Remake();

private:
    friend class PhysicsWorld;

    // Makes the Box2D joint when both bodies exist; true when made.
    bool Connect();
    void Disconnect();
    void Break();

    Rigidbody2D* connectedBody_ = nullptr;
    glm::vec2 anchor_{0.0f};
    glm::vec2 connectedAnchor_{0.0f};
    bool autoConfigureConnectedAnchor_ = true;
    bool enableCollision_ = false;
    float breakForce_ = std::numeric_limits<float>::infinity();
    float breakTorque_ = std::numeric_limits<float>::infinity();

    PhysicsWorld* world_ = nullptr;
    Rigidbody2D* own_ = nullptr;
    b2Joint* joint_ = nullptr;
    bool broken_ = false;
    bool bodyLost_ = false;  // one of its bodies was destroyed: it can never be made again
};

}  // namespace platform
