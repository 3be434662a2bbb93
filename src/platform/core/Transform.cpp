/*
 * Keeps position, rotation and scale relative to a parent and derives world values from them.
 * Setters change the local values and call MarkMoved, which flags the cached matrices of the
 * transform and its descendants as stale; the matrix getters rebuild them on demand, going up
 * through the parents. World setters convert into the parent's space first.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string_view>

#include "platform/core/Object.h"

namespace platform {

float WrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    // fmod keeps the sign: -450 leaves -90, which becomes 270.
    if (d < 0.0f) d += 360.0f;
    // A tiny negative angle such as -1e-9 rounds to exactly 360 in the addition above; this brings
    // it back to 0, so the result stays below 360.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

namespace {

glm::vec3 EulerDegrees(const glm::quat& q) {
    glm::vec3 e = glm::degrees(glm::eulerAngles(q));
    return {WrapDegrees(e.x), WrapDegrees(e.y), WrapDegrees(e.z)};
}

glm::quat FromEulerDegrees(const glm::vec3& d) { return glm::quat(glm::radians(d)); }

}  // namespace

glm::vec3 Transform::localEulerAngles() const { return EulerDegrees(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation_ = FromEulerDegrees(degrees);
    MarkMoved();
}

void Transform::MarkMoved() {
    // Stopping here is sound because a stale transform has no fresh descendants: rebuilding a
    // child's matrix rebuilds its ancestors' first. Clearing worldStale_ without refreshing the
    // parent would break this.
    if (worldStale_) return;
    worldStale_ = true;
    inverseStale_ = true;
    for (Transform* child : children_) child->MarkMoved();
}

void Transform::DropParent() {
    parent_ = nullptr;
    MarkMoved();
}

glm::mat4 Transform::LocalMatrix() const {
    // Applied to a point from right to left: scale, then rotation, then translation.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (worldStale_) {
        localToWorld_ = parent_ ? parent_->localToWorldMatrix() * LocalMatrix() : LocalMatrix();
        worldStale_ = false;
    }
    return localToWorld_;
}

const glm::mat4& Transform::worldToLocalMatrix() const {
    // The matrix may have been rebuilt since the move, clearing worldStale_, so the inverse needs
    // a flag of its own.
    if (inverseStale_ || worldStale_) {
        worldToLocal_ = glm::inverse(localToWorldMatrix());
        inverseStale_ = false;
    }
    return worldToLocal_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkMoved();
}

glm::quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& q) {
    // Normalized so that rounding errors do not build up over repeated changes.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    MarkMoved();
}

glm::vec3 Transform::eulerAngles() const { return EulerDegrees(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(FromEulerDegrees(degrees)); }

glm::vec3 Transform::lossyScale() const {
    // Multiplies the scales per axis and ignores rotations between the levels, so it is not exact
    // under a rotated, unevenly scaled parent.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::right() const { return rotation() * glm::vec3(1.0f, 0.0f, 0.0f); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0.0f, 1.0f, 0.0f); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // World values must be read before parent_ changes, as they are computed through it.
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    MarkMoved();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // The new parent's scale is divided out: world scale 6 under a parent of scale 2 gives a
        // local 3.
        SetLocalScale(worldScale / ps);
    }
    object_->OnParentChanged();
}

// Walks down one name per level and takes the first child that matches, without backtracking. An
// empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->object().name == head) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

}  // namespace platform
