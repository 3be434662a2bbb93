// PhysicsWorld::Dump: what Box2D holds, in world coordinates, for debugging and screenshots.
#include <cmath>

#include "platform/core/Object.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {

namespace {

using nlohmann::json;

json Point(const b2Vec2& p) { return {p.x, p.y}; }

// The dynamic case leaves the switch for the final return, so a value always comes back. With no
// default label, a compiler that checks switches can still point out an enumerator that was not
// handled.
const char* TypeName(b2BodyType type) {
    switch (type) {
        case b2_staticBody:
            return "Static";
        case b2_kinematicBody:
            return "Kinematic";
        case b2_dynamicBody:
            break;
    }
    return "Dynamic";
}

// Box2D keeps shape points relative to their body, so each one goes through the body's transform,
// rotation first and then translation. With the body at (2, 1) turned by 90 degrees, the local
// point (1, 0) becomes (0, 1) and is dumped as (2, 2). The owner is used without a null check, so
// every fixture must belong to a Collider2D.
json Shape(const b2Fixture& f) {
    const b2Transform& xf = f.GetBody()->GetTransform();
    const Collider2D* c = OwnerOf<Collider2D>(&f);
    json j = {{"collider", c->object().Path() + "#" + std::string(c->TypeName())},
              {"trigger", f.IsSensor()},
              {"friction", f.GetFriction()},
              {"bounciness", f.GetRestitution()}};
    switch (f.GetType()) {
        case b2Shape::e_circle: {
            const auto* s = static_cast<const b2CircleShape*>(f.GetShape());
            j["shape"] = "circle";
            j["center"] = Point(b2Mul(xf, s->m_p));
            // The transform has no scale, so the radius is already the world radius.
            j["radius"] = s->m_radius;
            break;
        }
        case b2Shape::e_polygon: {
            const auto* s = static_cast<const b2PolygonShape*>(f.GetShape());
            j["shape"] = "polygon";
            j["points"] = json::array();
            for (int i = 0; i < s->m_count; ++i)
                j["points"].push_back(Point(b2Mul(xf, s->m_vertices[i])));
            break;
        }
        case b2Shape::e_chain: {
            const auto* s = static_cast<const b2ChainShape*>(f.GetShape());
            j["shape"] = "chain";
            j["points"] = json::array();
            // A closed chain stores its first vertex again at the end, so a loop shows that point
            // twice.
            for (int i = 0; i < s->m_count; ++i)
                j["points"].push_back(Point(b2Mul(xf, s->m_vertices[i])));
            break;
        }
        // Other shapes are written by name only, without points.
        default:
            j["shape"] = "edge";
            break;
    }
    return j;
}

json Body(const b2Body& b) {
    // The world's own static body has no Rigidbody2D behind it, so its object is written as null.
    const auto* rb = OwnerOf<Rigidbody2D>(&b);
    json j = {{"object", rb ? json(rb->object().Path()) : json(nullptr)},
              {"type", TypeName(b.GetType())},
              {"position", Point(b.GetPosition())},
              {"angle", b.GetAngle() * kRadToDeg},
              {"velocity", Point(b.GetLinearVelocity())},
              {"angularVelocity", b.GetAngularVelocity() * kRadToDeg},
              {"mass", b.GetMass()},
              {"centerOfMass", Point(b.GetWorldCenter())},
              {"awake", b.IsAwake()}};
    json shapes = json::array();
    // Appended in Box2D's order, so unlike bodies and joints the shapes are not reversed.
    for (const b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) shapes.push_back(Shape(*f));
    j["shapes"] = std::move(shapes);
    return j;
}

}  // namespace

nlohmann::json PhysicsWorld::Dump() const {
    json bodies = json::array();
    // Box2D lists the newest first; the dump lists them as they were made.
    for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        bodies.insert(bodies.begin(), Body(*b));
    }
    json joints = json::array();
    for (const b2Joint* j = world_->GetJointList(); j; j = j->GetNext()) {
        const auto* joint = OwnerOf<Joint2D>(j);
        // The solver keeps the impulse of the last step, and dividing by that step's length turns
        // it into a force: an impulse of 0.5 over a step of 0.02 s reads as 25. A joint without a
        // connected body gets null.
        joints.insert(joints.begin(),
                      json{{"joint", joint->object().Path() + "#" + std::string(joint->TypeName())},
                           {"connectedBody", joint->connectedBody()
                                                 ? json(joint->connectedBody()->object().Path())
                                                 : json(nullptr)},
                           {"anchorA", Point(j->GetAnchorA())},
                           {"anchorB", Point(j->GetAnchorB())},
                           {"reactionForce", Point(j->GetReactionForce(1.0f / lastStep_))}});
    }
    return {{"gravity", Point(world_->GetGravity())},
            {"steps", stepCount_},
            {"bodies", std::move(bodies)},
            {"joints", std::move(joints)}};
}

}  // namespace platform
