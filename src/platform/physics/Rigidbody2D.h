// A rigid body: gives its object (and the colliders on it and below it) a Box2D body. The
// body starts where the object is; after every step the object is put where the body went,
// and an object moved by code between steps carries its body along.
//
// Scene fields: "bodyType" ("Dynamic", "Kinematic", "Static"), "mass", "useAutoMass" (mass
// from the colliders' densities instead), "gravityScale", "drag", "angularDrag",
// "fixedRotation", "collisionDetectionMode" ("Discrete", "Continuous"), "sleepMode"
// ("StartAwake", "StartAsleep", "NeverSleep").
#pragma once

#include <box2d/box2d.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform {

class PhysicsWorld;

enum class CollisionDetectionMode2D { Discrete, Continuous };
enum class RigidbodySleepMode2D { StartAwake, StartAsleep, NeverSleep };

class Rigidbody2D : public Component {
public:
    void Reflect(Reflector& r) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool kinematic);

    float mass() const;
    void SetMass(float mass);
    bool useAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool autoMass);
    // In the body's own frame. Once set it stays where it was put when colliders change.
    glm::vec2 centerOfMass() const;
    void SetCenterOfMass(const glm::vec2& local);
    glm::vec2 worldCenterOfMass() const;
    float inertia() const;  // kg·m², about the centre of mass

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool fixedRotation() const { return fixedRotation_; }
    void SetFixedRotation(bool fixed);

    glm::vec2 velocity() const;
    void SetVelocity(const glm::vec2& v);
    float angularVelocity() const;  // degrees per second, counter-clockwise positive
    void SetAngularVelocity(float degreesPerSecond);

    // The body's origin in the world; setting it moves the body (and its object) at once and
    // wakes it.
    glm::vec2 position() const;
    void SetPosition(const glm::vec2& p);
    // Degrees, counter-clockwise; keeps counting over whole turns.
    float rotation() const;
    void SetRotation(float degrees);
    // Moves the body there during the next step with the velocity that takes it there, so
    // what rests on it is carried along. A kinematic body keeps its own velocity afterwards.
    void MovePosition(const glm::vec2& p);
    void MoveRotation(float degrees);

    void AddForce(const glm::vec2& force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(const glm::vec2& force, const glm::vec2& worldPoint,
                            ForceMode2D mode = ForceMode2D::Force);
    // In degree units: a torque T changes the angular velocity by T / inertia °/s².
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    glm::vec2 GetPointVelocity(const glm::vec2& worldPoint) const;

    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void Sleep();
    void WakeUp();

    // Null while the component is disabled or its object inactive.
    b2Body* body() const { return body_; }

private:
    friend class PhysicsWorld;
    friend class Collider2D;

    void CreateBody();
    // Keeps the velocities for a body made later.
    void DestroyBody();
    // Between steps: follow the object if code moved it, and start a pending move.
    void BeforeStep(float dt);
    // After a step: end a move and put the object where the body is.
    void AfterStep();
    void RememberObjectPose();
    // Mass, centre and inertia from the settings and the attached colliders.
    void ApplyMass();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    bool useAutoMass_ = false;
    float gravityScale_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool fixedRotation_ = false;
    CollisionDetectionMode2D collisionDetectionMode_ = CollisionDetectionMode2D::Discrete;
    RigidbodySleepMode2D sleepMode_ = RigidbodySleepMode2D::StartAwake;

    // Kept while there is no body, so a body made later (or remade) starts with them.
    glm::vec2 velocity_{0.0f};
    float angularVelocity_ = 0.0f;  // radians per second
    std::optional<glm::vec2> customCenter_;

    std::optional<glm::vec2> moveTarget_;
    std::optional<float> moveAngle_;  // radians
    b2Vec2 velocityBeforeMove_{0.0f, 0.0f};
    float angularVelocityBeforeMove_ = 0.0f;
    bool awakeBeforeStep_ = false;

    // The object's local pose as the body last left it: anything else was moved by code.
    glm::vec3 objectPosition_{0.0f};
    glm::quat objectRotation_{1.0f, 0.0f, 0.0f, 0.0f};

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
};

}  // namespace platform
