/*
 * Builds the belt's bodies, colliders and optional visuals once in Start, from a layout worked out
 * in plain numbers, then drives them from FixedUpdate. The speed per step and the direction sign
 * pass from the layout into fields, and each physics step turns them into surface velocities,
 * roller spin and texture scroll. The Add helpers nest: AddBody makes the bare kinematic part,
 * AddBox and AddRoller give it a collider, and AddVisual hangs a template copy under a parent.
 */
#include "props/ConveyerBelt.h"

#include <array>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/core/Resources.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/NamedEnum.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/MeshRenderer.h"

namespace kelkka {

namespace {
// In the order of moveDirection's values, left 0 and right 1.
constexpr std::array<std::string_view, 2> kDirections = {"left", "right"};
}  // namespace

void ConveyerBelt::Reflect(platform::Reflector& r) {
    r.Field("beltFriction", beltFriction);
    r.Field("noFriction", noFriction);
    r.Field("wheelPrefab", wheelPrefab);
    r.Field("bodyPrefab", bodyPrefab);
    r.Field("speed", speed);
    r.Field("height", height);
    r.Field("width", width);
    platform::NamedEnumField(r, *this, "direction", direction, kDirections);
    r.Field("topRect", topRect);
    r.Field("bottomRect", bottomRect);
    r.Field("topBuffer", topBuffer);
    r.Field("bottomBuffer", bottomBuffer);
    r.Field("leftCircle", leftCircle);
    r.Field("rightCircle", rightCircle);
    r.Field("beltMeshTop", beltMeshTop);
    r.Field("beltMeshBottom", beltMeshBottom);
    r.Field("topRectStartPos", topRectStartPos);
    r.Field("bottomRectStartPos", bottomRectStartPos);
    r.Field("rectWidth", rectWidth);
    r.Field("movingRectWidth", movingRectWidth);
    r.Field("movingRectXPos", movingRectXPos);
    r.Field("actualSpeed", actualSpeed);
    r.Field("directionMult", directionMult);
}

void ConveyerBelt::Start() {
    // With the defaults (speed 1, height 0.5, width 3) the roller centres are 2.5 apart and a run
    // moves 0.1 per step. The runs are then 2.4 long and end at x = 1.2, and the top buffer covers
    // 1.2 to 1.25, where the right roller's centre lies.
    const ConveyerBeltLayout layout = LayOutConveyerBelt(speed, height, width, direction);
    actualSpeed = layout.actualSpeed;
    directionMult = layout.directionMult;

    topRect = AddBox("TopRect", layout.runSize, layout.topRunOffset, beltFriction);
    bottomRect = AddBox("BottomRect", layout.runSize, layout.bottomRunOffset, beltFriction);
    topBuffer = AddBox("TopBuffer", layout.bufferSize, layout.topBufferOffset, noFriction);
    bottomBuffer = AddBox("BottomBuffer", layout.bufferSize, layout.bottomBufferOffset, noFriction);
    rightCircle = AddRoller("RightCircle", layout, layout.rightRollerPosition);
    leftCircle = AddRoller("LeftCircle", layout, layout.leftRollerPosition);
    beltMeshTop =
        AddRunVisual("TopBeltMesh", layout, layout.topMeshPosition, layout.topMeshEuler, topMesh_);
    beltMeshBottom = AddRunVisual("BottomBeltMesh", layout, layout.bottomMeshPosition,
                                  layout.bottomMeshEuler, bottomMesh_);

    // FixedUpdate uses these colliders every step, so they are looked up once, after AddBox has
    // created them.
    topRunBox_ = topRect->object().GetComponent<platform::BoxCollider2D>();
    bottomRunBox_ = bottomRect->object().GetComponent<platform::BoxCollider2D>();
    topRectStartPos = topRect->position();
    bottomRectStartPos = bottomRect->position();
}

void ConveyerBelt::FixedUpdate() {
    // The belt's right vector is read anew, so a turned belt carries along its new axis. The
    // height is read live too and divides the roller rate: it must not be zero, and should stay as
    // it was when the rollers were built.
    const BeltRunStep step =
        StepConveyerBelt(glm::vec2(transform().right()), actualSpeed, directionMult, height);
    // The travel over the world's real step: the runs' surface speed follows it.
    const glm::vec2 surface = step.travel / engine().time().fixedDeltaTime();
    // At a step of 0.02 s, a travel of 0.1 gives 5 units per second. The bottom run takes the
    // opposite sign, as on a closed loop.
    topRunBox_->SetSurfaceVelocity(surface);
    bottomRunBox_->SetSurfaceVelocity(-surface);
    // Both rollers turn the same way. For a belt running right at 0.1 per step with radius 0.25
    // the rate is about -1146 degrees per second, clockwise.
    leftCircle->SetAngularVelocity(step.rollerAngularVelocity);
    rightCircle->SetAngularVelocity(step.rollerAngularVelocity);
    // A belt without run visuals has no texture to scroll.
    for (platform::MeshRenderer* mesh : {topMesh_, bottomMesh_}) {
        // The scroll has the same sign for both runs and both directions, because the layout turns
        // the two meshes opposite ways and swaps them with the direction.
        if (mesh) mesh->material.mainTextureOffset += step.textureScroll;
    }
}

// The belt's parts take its layer, so the scene decides what the belt meets.
platform::Rigidbody2D* ConveyerBelt::AddBody(const char* name, const glm::vec3& localPosition) {
    platform::Object& part = engine().CreateObject(name, &transform());
    part.layer = object().layer;
    part.transform().SetLocalPosition(localPosition);
    auto* body = part.AddComponent<platform::Rigidbody2D>();
    // Kinematic, so neither gravity nor the weight of the load moves the part.
    body->SetBodyType(platform::RigidbodyType2D::Kinematic);
    return body;
}

platform::Rigidbody2D* ConveyerBelt::AddBox(
    const char* name, const glm::vec2& size, const glm::vec2& offset,
    const std::shared_ptr<platform::PhysicsMaterial2D>& material) {
    // The body sits at the belt's origin and the collider's offset puts the box in its place, so
    // the top and bottom runs share one body position.
    platform::Rigidbody2D* body = AddBody(name, glm::vec3(0.0f));
    auto* box = body->object().AddComponent<platform::BoxCollider2D>();
    box->SetSize(size);
    box->SetOffset(offset);
    box->SetSharedMaterial(material);
    return body;
}

platform::Rigidbody2D* ConveyerBelt::AddRoller(const char* name, const ConveyerBeltLayout& layout,
                                               const glm::vec3& localPosition) {
    platform::Rigidbody2D* body = AddBody(name, localPosition);
    auto* circle = body->object().AddComponent<platform::CircleCollider2D>();
    circle->SetRadius(layout.rollerRadius);
    circle->SetSharedMaterial(beltFriction);
    // The visual is a child of the roller's body, so it spins with it. Without a template the
    // roller still works, unseen.
    if (wheelPrefab) {
        AddVisual(*wheelPrefab, "WheelMesh", body->transform(), glm::vec3(0.0f), glm::vec3(0.0f),
                  layout.wheelScale);
    }
    return body;
}

platform::Object& ConveyerBelt::AddVisual(const platform::Template& visual, const char* name,
                                          platform::Transform& parent,
                                          const glm::vec3& localPosition,
                                          const glm::vec3& localEuler,
                                          const glm::vec3& localScale) {
    // The parent's pose is just a starting point: the local values set below replace it, so they
    // must come after the copy is parented.
    platform::Object& copy =
        engine().Instantiate(visual.name, parent.position(), parent.rotation(), &parent);
    copy.name = name;
    copy.transform().SetLocalPosition(localPosition);
    copy.transform().SetLocalEulerAngles(localEuler);
    copy.transform().SetLocalScale(localScale);
    return copy;
}

platform::Object* ConveyerBelt::AddRunVisual(const char* name, const ConveyerBeltLayout& layout,
                                             const glm::vec3& localPosition,
                                             const glm::vec3& localEuler,
                                             platform::Handle<platform::MeshRenderer>& renderer) {
    // The renderer handle stays empty here, which FixedUpdate checks before scrolling.
    if (!bodyPrefab) return nullptr;
    platform::Object& mesh =
        AddVisual(*bodyPrefab, name, transform(), localPosition, localEuler, layout.meshScale);
    renderer = mesh.GetComponentInChildren<platform::MeshRenderer>();
    // The texture repeats twice per unit of length and the scroll uses the same factor, so the
    // picture keeps pace with the run: on a 2.5 long mesh with 5 repeats, a scroll of 0.2 is 0.1
    // units.
    if (renderer) renderer->material.mainTextureScale = layout.meshTextureScale;
    return &mesh;
}

}  // namespace kelkka
