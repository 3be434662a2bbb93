/*
 * Turns transforms into planar poses and back, so a body and its object can trade positions
 * without matrices. A local pose is read off the transform, and Compose folds in the parents one
 * by one on the way up to the world. WorldBodyFrame and SetWorldBodyFrame try that route first and
 * use the transform's own world position and rotation when some level does not lie flat.
 */
#include "platform/physics/PlanarPose.h"

#include <cmath>

#include "platform/core/PortableMath.h"
#include "platform/core/Transform.h"

namespace platform {

namespace {
constexpr float kOutOfPlane = 1e-6f;
}

glm::vec2 PlanarPose::Rotate(const glm::vec2& v) const {
    // qw and qz are the cosine and sine of half the angle, so these are the double-angle formulas:
    // qw = qz = 0.7071 (90 degrees) gives c = 0 and s = 1, turning (1, 0) into (0, 1).
    const float c = qw * qw - qz * qz;
    const float s = 2.0f * qw * qz;
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

glm::vec2 PlanarPose::Apply(const glm::vec2& local) const {
    return position + scale * Rotate(local);
}

glm::vec2 PlanarPose::Inverse(const glm::vec2& outer) const {
    const glm::vec2 d = (outer - position) / scale;
    const float c = qw * qw - qz * qz;
    const float s = 2.0f * qw * qz;
    return {c * d.x + s * d.y, -s * d.x + c * d.y};
}

float PlanarPose::angle() const { return 2.0f * portable::Atan2(qz, qw); }

PlanarPose Compose(const PlanarPose& outer, const PlanarPose& inner) {
    PlanarPose p;
    p.position = outer.Apply(inner.position);
    p.qw = outer.qw * inner.qw - outer.qz * inner.qz;
    p.qz = outer.qw * inner.qz + outer.qz * inner.qw;
    p.scale = outer.scale * inner.scale;
    return p;
}

bool LocalPlanarPose(const Transform& t, PlanarPose& out) {
    const glm::quat& q = t.localRotation();
    const glm::vec3& s = t.localScale();
    if (std::fabs(q.x) > kOutOfPlane || std::fabs(q.y) > kOutOfPlane) return false;
    // Refusing zero keeps Inverse from dividing by it.
    if (s.x != s.y || s.x <= 0.0f) return false;
    out.position = {t.localPosition().x, t.localPosition().y};
    out.qw = q.w;
    out.qz = q.z;
    out.scale = s.x;
    return true;
}

bool WorldPlanarPose(const Transform& t, PlanarPose& out) {
    // On failure `out` may hold a half-composed pose, so it counts only when the result is true.
    if (!LocalPlanarPose(t, out)) return false;
    for (const Transform* p = t.parent(); p; p = p->parent()) {
        PlanarPose outer;
        if (!LocalPlanarPose(*p, outer)) return false;
        out = Compose(outer, out);
    }
    return true;
}

BodyFrame WorldBodyFrame(const Transform& t) {
    PlanarPose pose;
    if (WorldPlanarPose(t, pose)) return {pose.position, pose.angle()};
    const glm::vec3 p = t.position();
    // The angle is that of the object's x axis projected onto the plane.
    const glm::vec3 right = t.rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    return {{p.x, p.y}, portable::Atan2(right.y, right.x)};
}

void SetWorldBodyFrame(Transform& t, const glm::vec2& position, float angle) {
    const float bw = portable::Cos(0.5f * angle);
    const float bz = portable::Sin(0.5f * angle);
    const float z = t.localPosition().z;
    const Transform* parent = t.parent();
    if (!parent) {
        t.SetLocalPosition({position.x, position.y, z});
        t.SetLocalRotation(glm::quat(bw, 0.0f, 0.0f, bz));
        return;
    }
    PlanarPose outer;
    if (WorldPlanarPose(*parent, outer)) {
        const glm::vec2 local = outer.Inverse(position);
        t.SetLocalPosition({local.x, local.y, z});
        // conj(outer) * body
        t.SetLocalRotation(
            glm::quat(outer.qw * bw + outer.qz * bz, 0.0f, 0.0f, outer.qw * bz - outer.qz * bw));
        return;
    }
    t.SetPosition({position.x, position.y, t.position().z});
    t.SetRotation(glm::quat(bw, 0.0f, 0.0f, bz));
}

}  // namespace platform
