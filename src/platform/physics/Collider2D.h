// The base of every collider. A collider belongs to the nearest enabled Rigidbody2D on its
// own object or a parent; without one it is static. Its object's layer decides what it meets
// (data/physics.json) and which queries see it.
//
// Scene fields: "isTrigger", "offset", "density" (shapes the body's centre of mass and
// inertia, and gives its mass with "useAutoMass"; a trigger counts too unless it is 0),
// "sharedMaterial" (a resource path, "materials/takapyora5.json"; none means friction 0.4
// and no bounce).
#pragma once

#include <box2d/box2d.h>

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform {

class PhysicsMaterial2D;
class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Component {
public:
    ~Collider2D() override;

    void Reflect(Reflector& r) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    glm::vec2 offset() const { return offset_; }
    void SetOffset(const glm::vec2& offset);
    float density() const { return density_; }
    void SetDensity(float density);

    const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);
    float friction() const;
    float bounciness() const;

    // The velocity of the collider's surface over its body, in the world, m/s: what touches
    // it is rubbed along as by a body moving so, while its body and broad-phase proxy stay
    // put. Meant along the surface; it is not part of a bounce.
    glm::vec2 surfaceVelocity() const { return surfaceVelocity_; }
    void SetSurfaceVelocity(const glm::vec2& v) { surfaceVelocity_ = v; }

    // Null for a static collider.
    Rigidbody2D* attachedRigidbody() const { return attached_; }
    // In the world; empty (zero size at the object's position) while not in the world.
    Bounds2D bounds() const;
    bool OverlapPoint(const glm::vec2& worldPoint) const;
    bool inWorld() const { return body_ != nullptr; }
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }

protected:
    // Maps the collider's own coordinates (offset and scale included by the caller) into
    // the frame of the body it is attached to.
    struct ShapeFrame {
        glm::mat4 toBody{1.0f};
        glm::vec2 Point(const glm::vec2& local) const;
        // The larger of the x and y scales, for radii.
        float RadiusScale() const;
    };
    // Adds the shapes of this collider through AddShape.
    virtual void BuildShapes(const ShapeFrame& frame) = 0;
    void AddShape(const b2Shape& shape);
    // An outline in the body's frame: one convex shape when Box2D can take it whole,
    // triangles otherwise. Outlines without area add nothing.
    void AddPolygon(const std::vector<glm::vec2>& outline);
    // After a change of shape: remake the fixtures when in the world.
    void Rebuild();

private:
    friend class PhysicsWorld;
    friend class PhysicsMaterial2D;
    friend class Rigidbody2D;

    Rigidbody2D* FindBody() const;
    void Attach();
    void Detach();
    void ApplyMaterial();

    bool isTrigger_ = false;
    glm::vec2 offset_{0.0f};
    float density_ = 1.0f;
    std::shared_ptr<PhysicsMaterial2D> material_;
    glm::vec2 surfaceVelocity_{0.0f};

    PhysicsWorld* world_ = nullptr;
    Rigidbody2D* attached_ = nullptr;
    b2Body* body_ = nullptr;  // the b2Body the fixtures hang on
    PhysicsMaterial2D* materialUser_ = nullptr;
    int layer_ = 0;  // the layer the fixtures were filtered with
    std::vector<b2Fixture*> fixtures_;
};

}  // namespace platform
