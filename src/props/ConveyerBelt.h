// A self-contained conveyor belt of kinematic bodies, built at start as children of its
// object from its speed, thickness, length and direction: two runs that carry what rests on
// them by friction, a frictionless buffer at the downstream end of each run, and two end
// rollers spinning with the runs. The runs' bodies stay where they were built; every physics
// step their surfaces are given one step's travel a step, which rubs what rests on them along
// as a run pulled back and moved forward again each step would, while the broad phase never
// sees the long runs move.
#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "platform/core/Component.h"
#include "props/ConveyerBeltLayout.h"

namespace platform {
class BoxCollider2D;
class MeshRenderer;
class Object;
class PhysicsMaterial2D;
class Rigidbody2D;
struct Template;
}  // namespace platform

namespace kelkka {

class ConveyerBelt : public platform::Component {
public:
    std::shared_ptr<platform::PhysicsMaterial2D> beltFriction;  // runs and rollers
    std::shared_ptr<platform::PhysicsMaterial2D> noFriction;    // buffers
    std::shared_ptr<platform::Template> wheelPrefab;            // optional visual of each roller
    std::shared_ptr<platform::Template> bodyPrefab;             // optional visual of each run
    float speed = 1.0f;
    float height = 0.5f;                             // belt thickness: the rollers' diameter
    float width = 3.0f;                              // overall length, roller edges included
    moveDirection direction = moveDirection::right;  // travel of the top run
    platform::Handle<platform::Rigidbody2D> topRect;
    platform::Handle<platform::Rigidbody2D> bottomRect;
    platform::Handle<platform::Rigidbody2D> topBuffer;
    platform::Handle<platform::Rigidbody2D> bottomBuffer;
    platform::Handle<platform::Rigidbody2D> leftCircle;
    platform::Handle<platform::Rigidbody2D> rightCircle;
    platform::Handle<platform::Object> beltMeshTop;  // none without bodyPrefab
    platform::Handle<platform::Object> beltMeshBottom;
    glm::vec2 topRectStartPos{0.0f};  // world positions of the runs once built
    glm::vec2 bottomRectStartPos{0.0f};
    // Fixed at start: later changes of speed or direction do not reach the running belt.
    float actualSpeed = 0.0f;  // travel of a run per physics step
    int directionMult = 1;
    // Dormant fields: kept, but nothing reads them (src/dormant/README.md).
    float rectWidth = 0.0f;
    float movingRectWidth = 0.0f;
    float movingRectXPos = 0.0f;

    void Reflect(platform::Reflector& r) override;
    void Start() override;
    void FixedUpdate() override;

private:
    platform::Rigidbody2D* AddBody(const char* name, const glm::vec3& localPosition);
    platform::Rigidbody2D* AddBox(const char* name, const glm::vec2& size, const glm::vec2& offset,
                                  const std::shared_ptr<platform::PhysicsMaterial2D>& material);
    platform::Rigidbody2D* AddRoller(const char* name, const ConveyerBeltLayout& layout,
                                     const glm::vec3& localPosition);
    platform::Object& AddVisual(const platform::Template& visual, const char* name,
                                platform::Transform& parent, const glm::vec3& localPosition,
                                const glm::vec3& localEuler, const glm::vec3& localScale);
    // Also finds the visual's renderer, whose texture scrolls with the run.
    platform::Object* AddRunVisual(const char* name, const ConveyerBeltLayout& layout,
                                   const glm::vec3& localPosition, const glm::vec3& localEuler,
                                   platform::Handle<platform::MeshRenderer>& renderer);

    platform::Handle<platform::BoxCollider2D> topRunBox_;  // the runs' colliders
    platform::Handle<platform::BoxCollider2D> bottomRunBox_;
    // The run visuals' renderers; none without visuals, or for a visual that has no mesh.
    platform::Handle<platform::MeshRenderer> topMesh_;
    platform::Handle<platform::MeshRenderer> bottomMesh_;
};

}  // namespace kelkka
