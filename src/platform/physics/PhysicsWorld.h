// The physics world of the loaded scene: one Box2D world, stepped once per fixed step after
// the FixedUpdates. After each step the objects of moving bodies are put where their bodies
// went, joints that carried more than their break force or torque break, and the contacts
// Box2D reported during the step are delivered: trigger enter, stay and exit, collision
// enter, then joint breaks. Reports go to the components of the collider's object and, when
// it is another object, of its rigid body's object. Anything may be created, moved or
// destroyed inside a report.
//
// Add it to the engine once; it makes a new Box2D world whenever a scene is replaced.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/physics/ContactReports.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform {

class Engine;
class Object;
class Collider2D;
class Rigidbody2D;
class Joint2D;

class PhysicsWorld : public EngineSystem {
public:
    explicit PhysicsWorld(PhysicsSettings settings = LoadPhysicsSettings());
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The engine's physics world; throws std::logic_error when none was added.
    static PhysicsWorld& Of(const Engine& engine);

    void FixedStep(Engine& engine, double dt) override;
    void SceneEnding(Engine& engine) override;
    void SceneChanging(Engine& engine) override;

    glm::vec2 gravity() const;
    void SetGravity(const glm::vec2& gravity);
    const PhysicsSettings& settings() const { return settings_; }
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    // Steps run since the world was made.
    long long stepCount() const { return stepCount_; }

    // Any collider on the masked layers that overlaps the circle, or null.
    Collider2D* OverlapCircle(const glm::vec2& center, float radius,
                              std::uint32_t layerMask = kAllLayers) const;
    // Every collider the segment from `origin` along `direction` for `distance` metres meets,
    // nearest first, one hit per collider. `skip` (the caster's own collider) is left out.
    // Fills `hits` (cleared first) and returns their number.
    int RaycastAll(const glm::vec2& origin, const glm::vec2& direction, float distance,
                   std::uint32_t layerMask, std::vector<RaycastHit2D>& hits,
                   const Collider2D* skip = nullptr) const;
    // The first of RaycastAll's hits, found without collecting the farther ones: the ray is
    // cut short at each hit. False, and `hit` untouched, when the segment meets nothing.
    bool Raycast(const glm::vec2& origin, const glm::vec2& direction, float distance,
                 std::uint32_t layerMask, RaycastHit2D& hit,
                 const Collider2D* skip = nullptr) const;
    // The collider under a point (a pointer in world space): of those containing it, the one
    // nearest the camera (smallest z), or null.
    Collider2D* OverlapPoint(const glm::vec2& point, std::uint32_t layerMask = kAllLayers) const;

    // Bodies with their shapes, and joints, in world coordinates: the debug view of the world.
    nlohmann::json Dump() const;

    b2World& box2d() { return *world_; }
    const b2World& box2d() const { return *world_; }

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class Joint2D;

    class LayerFilter : public b2ContactFilter {
    public:
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
        const PhysicsSettings* settings = nullptr;
    };

    void MakeWorld();
    b2Body* staticBody() const { return static_; }
    // The world is about to be dropped whole: bodies, shapes and joints that go now are left
    // in it rather than taken out one by one (Box2D removes a never-stepped shape from its
    // broad phase in time proportional to all such shapes, so a scene's worth is quadratic).
    bool discarding() const { return discarding_; }
    float lastStep() const { return lastStep_; }

    void AddBody(Rigidbody2D* body);
    void RemoveBody(Rigidbody2D* body);
    void BodyDestroyed(Rigidbody2D* body);
    void AddCollider(Collider2D* collider);
    void RemoveCollider(Collider2D* collider);
    void ColliderDestroyed(Collider2D* collider);
    void AddJoint(Joint2D* joint);
    void RemoveJoint(Joint2D* joint);
    // Colliders on `root` and below it look for their nearest body again.
    void ReattachColliders(const Object& root);
    void DetachColliders(const Rigidbody2D* body);
    void DisconnectJoints(const Rigidbody2D* body);
    void RetuneJoints(const Rigidbody2D* body);
    bool Passes(const b2Fixture* fixture, std::uint32_t layerMask) const;
    // Calls visit(fixture, childIndex) for every shape whose box overlaps `box`.
    template <class Visit>
    void QueryBox(const b2AABB& box, Visit&& visit) const;
    // Calls hit(collider, point, normal, fraction) for every shape the segment meets on the
    // masked layers, but `skip`: first those containing the origin, at fraction 0 (when
    // queries start in colliders), then those the ray crosses. `hit` answers as Box2D's ray
    // callback does: 1 to go on, a fraction to cut the ray there, 0 to stop.
    template <class Hit>
    void CastRay(const glm::vec2& origin, const glm::vec2& dir, float distance,
                 std::uint32_t layerMask, const Collider2D* skip, Hit&& hit) const;

    void BreakJoints(float dt);
    void DeliverReports();

    PhysicsSettings settings_;
    LayerFilter filter_;
    ContactReports reports_;
    std::unique_ptr<b2World> world_;
    b2Body* static_ = nullptr;
    std::vector<Rigidbody2D*> bodies_;  // parents before children
    std::vector<Collider2D*> colliders_;
    std::vector<Joint2D*> joints_;
    std::vector<Joint2D*> broken_;
    float lastStep_ = 1.0f / 240.0f;
    long long stepCount_ = 0;
    bool discarding_ = false;
};

}  // namespace platform
