/*
 * Ties a collider component to the Box2D fixtures that stand for it. Enabling registers it with
 * the world and runs Attach, which picks a body, works out the collider's frame in that body and
 * has the subclass's BuildShapes feed shapes back through AddShape or AddPolygon. Detach undoes
 * this, and changes of geometry or density run both through Rebuild. Attach sets body_ and Detach
 * nulls it, so it doubles as the test for being in the world. Awake must come first, as it fetches
 * the world.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Object.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/PhysicsMaterial2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PlanarPose.h"
#include "platform/physics/PolygonShapes.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {

namespace {
// What a collider without a material rubs and bounces with.
constexpr float kDefaultFriction = 0.4f;
constexpr float kDefaultBounciness = 0.0f;
// Box2D cannot make a polygon of a sliver; twice the area of a 1 cm square.
constexpr float kMinimumArea2 = 2e-4f;
}  // namespace

glm::vec2 Collider2D::ShapeFrame::Point(const glm::vec2& local) const {
    const glm::vec4 p = toBody * glm::vec4(local, 0.0f, 1.0f);
    return {p.x, p.y};
}

// The first two columns of the matrix are the images of the x and y axes, so their lengths are the
// scales: 2 by 3 gives 3, and a radius of 0.5 becomes 1.5.
float Collider2D::ShapeFrame::RadiusScale() const {
    return std::max(glm::length(glm::vec2(toBody[0])), glm::length(glm::vec2(toBody[1])));
}

Collider2D::~Collider2D() {
    if (materialUser_) materialUser_->RemoveUser(this);
}

void Collider2D::Reflect(Reflector& r) {
    r.Field("isTrigger", isTrigger_);
    r.Field("offset", offset_);
    r.Field("density", density_);
    r.Field("sharedMaterial", material_);
}

void Collider2D::Awake() { world_ = &PhysicsWorld::Of(engine()); }

void Collider2D::OnEnable() {
    world_->AddCollider(this);
    Attach();
}

void Collider2D::OnDisable() {
    Detach();
    world_->RemoveCollider(this);
}

void Collider2D::OnDestroy() {
    if (world_) world_->ColliderDestroyed(this);
}

// Starts at the collider's own object and climbs; a Rigidbody2D without a b2Body is passed over,
// so one further up can take its place.
Rigidbody2D* Collider2D::FindBody() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (auto* rb = t->object().GetComponent<Rigidbody2D>(); rb && rb->body_) return rb;
    }
    return nullptr;
}

// Without a Rigidbody2D the fixtures hang on the world's static body, and toBody stays the plain
// local-to-world matrix.
void Collider2D::Attach() {
    attached_ = FindBody();
    body_ = attached_ ? attached_->body_ : world_->staticBody();
    layer_ = object().layer;
    if (material_) {
        material_->AddUser(this);
        materialUser_ = material_.get();
    }
    ShapeFrame frame;
    frame.toBody = transform().localToWorldMatrix();
    if (attached_) {
        const BodyFrame f = WorldBodyFrame(attached_->transform());
        const glm::mat4 bodyToWorld =
            glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(f.position, 0.0f)), f.angle,
                        glm::vec3(0.0f, 0.0f, 1.0f));
        // The body's frame holds position and angle but no scale, so scale stays in the shape.
        // With an unturned body at (3, 0) and the collider's object at (5, 0), the collider's
        // origin maps to (2, 0).
        frame.toBody = glm::inverse(bodyToWorld) * frame.toBody;
    }
    BuildShapes(frame);
    if (attached_) attached_->ApplyMass();
}

void Collider2D::Detach() {
    if (materialUser_) {
        materialUser_->RemoveUser(this);
        materialUser_ = nullptr;
    }
    if (!world_->discarding()) {
        for (b2Fixture* f : fixtures_) f->GetBody()->DestroyFixture(f);
    }
    fixtures_.clear();
    // Remembered because the mass is worked out again after the fixtures are gone and attached_ is
    // cleared.
    Rigidbody2D* was = attached_;
    attached_ = nullptr;
    body_ = nullptr;
    if (was && !world_->discarding()) was->ApplyMass();
}

void Collider2D::AddShape(const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = density_;
    def.friction = friction();
    def.restitution = bounciness();
    def.isSensor = isTrigger_;
    def.userData.pointer = ToUserData(this);
    fixtures_.push_back(body_->CreateFixture(&def));
}

void Collider2D::AddPolygon(const std::vector<glm::vec2>& outline) {
    const std::vector<glm::vec2> points = WeldPoints(outline, b2_linearSlop, true);
    auto add = [this](const glm::vec2* corners, size_t count) {
        std::vector<glm::vec2> corner(corners, corners + count);
        // The sign follows the winding, so only the size is compared. The triangle (0, 0), (0.01,
        // 0), (0, 0.01) has twice its area at 0.0001, under the minimum, and is left out.
        if (std::fabs(SignedArea2(corner)) <= kMinimumArea2) return;
        b2Vec2 v[b2_maxPolygonVertices];
        for (size_t i = 0; i < count; ++i) v[i] = platform::ToB2(corners[i]);
        b2PolygonShape shape;
        shape.Set(v, static_cast<int32>(count));
        AddShape(shape);
    };
    if (points.size() < 3) return;
    // Box2D polygons must be convex and have at most b2_maxPolygonVertices corners; an L-shaped
    // outline of six points fails the first test and is triangulated.
    if (points.size() <= b2_maxPolygonVertices && IsConvex(points)) {
        add(points.data(), points.size());
        return;
    }
    for (const Triangle2D& t : Triangulate(points)) add(t.data(), t.size());
}

void Collider2D::Rebuild() {
    // Out of the world the new value is just stored; the next Attach builds with it.
    if (!body_) return;
    Detach();
    Attach();
}

void Collider2D::SetIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    for (b2Fixture* f : fixtures_) f->SetSensor(trigger);
}

void Collider2D::SetOffset(const glm::vec2& offset) {
    offset_ = offset;
    Rebuild();
}

void Collider2D::SetDensity(float density) {
    density_ = density;
    Rebuild();
}

void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
    // The old material must be let go before material_ is replaced: dropping the last shared_ptr
    // would free it and leave materialUser_ dangling.
    if (materialUser_) {
        materialUser_->RemoveUser(this);
        materialUser_ = nullptr;
    }
    material_ = std::move(material);
    if (body_ && material_) {
        material_->AddUser(this);
        materialUser_ = material_.get();
    }
    ApplyMaterial();
}

float Collider2D::friction() const { return material_ ? material_->friction() : kDefaultFriction; }

float Collider2D::bounciness() const {
    return material_ ? material_->bounciness() : kDefaultBounciness;
}

void Collider2D::ApplyMaterial() {
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(friction());
        f->SetRestitution(bounciness());
    }
    if (!body_) return;
    // Touching contacts mixed the old values when they began.
    for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        // The list covers the whole body, which may carry other colliders' fixtures, so contacts
        // of those are passed over.
        if (OwnerOf<Collider2D>(c->GetFixtureA()) == this ||
            OwnerOf<Collider2D>(c->GetFixtureB()) == this) {
            c->ResetFriction();
            c->ResetRestitution();
        }
    }
}

Bounds2D Collider2D::bounds() const {
    Bounds2D b;
    const glm::vec3 p = transform().position();
    b.min = b.max = {p.x, p.y};
    bool first = true;
    for (const b2Fixture* f : fixtures_) {
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), child);
            // Polygons and edges carry a thin skin that is not part of the outline.
            if (f->GetType() != b2Shape::e_circle) {
                const b2Vec2 skin(b2_polygonRadius, b2_polygonRadius);
                box.lowerBound += skin;
                box.upperBound -= skin;
            }
            // The first box replaces the starting position, which would otherwise stretch the
            // bounds when the offset moves the shape away from it.
            if (first) {
                b.min = ToGlm(box.lowerBound);
                b.max = ToGlm(box.upperBound);
                first = false;
            } else {
                b.min = glm::min(b.min, ToGlm(box.lowerBound));
                b.max = glm::max(b.max, ToGlm(box.upperBound));
            }
        }
    }
    return b;
}

bool Collider2D::OverlapPoint(const glm::vec2& worldPoint) const {
    for (const b2Fixture* f : fixtures_) {
        // Box2D's chain shapes have no inside and answer false, so a collider made of chains never
        // contains a point.
        if (f->TestPoint(platform::ToB2(worldPoint))) return true;
    }
    return false;
}

}  // namespace platform
