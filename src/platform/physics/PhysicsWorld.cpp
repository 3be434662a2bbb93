/*
 * Runs the Box2D world behind the physics components: it steps the simulation, reports what
 * happened and answers queries. The components register themselves in plain pointer lists, which
 * each fixed step walks to prepare bodies, pick up layer changes and connect joints before Box2D
 * steps. Contacts gathered during the step are delivered only after it, when handlers may change
 * the world. On a scene change the surviving components are moved into a new b2World. Queries
 * share a box search and a ray cast that map fixtures back to their colliders.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/physics/Box2DConvert.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {

namespace {

constexpr size_t kReserve = 256;

Collider2D* ColliderOf(const b2Fixture* f) { return OwnerOf<Collider2D>(f); }

// Number of ancestors: 0 for a root, 1 for its child.
int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
    return depth;
}

// Calls `call` on every enabled component of the object. Components added by a report are
// not called for it.
template <class Call>
void SendTo(Object& o, const Call& call) {
    const auto& list = o.components();
    // The count is fixed up front, and the loop goes by index because a component added by a
    // handler can reallocate the list.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i].get();
        if (c->isActiveAndEnabled()) call(*c);
    }
}

// The receiver's object and, when it belongs to a body on another object, that object too.
template <class Call>
void Send(Collider2D& receiver, const Call& call) {
    Object& own = receiver.object();
    SendTo(own, call);
    Rigidbody2D* rb = receiver.attachedRigidbody();
    if (rb && &rb->object() != &own) SendTo(rb->object(), call);
}

Collision2D AsSeenBy(const ContactReports::CollisionBegin& c, bool byA) {
    Collision2D out;
    out.otherCollider = byA ? c.a : c.b;
    out.collider = byA ? c.b : c.a;
    out.rigidbody = out.collider->attachedRigidbody();
    out.otherRigidbody = out.otherCollider->attachedRigidbody();
    // The report is stored from A's side: velocity of B minus A, normal from A to B. If A moves
    // right at 5 into a resting B, the stored velocity is (-5, 0) and the normal (1, 0). A then
    // sees (-5, 0) with normal (-1, 0), and B sees (5, 0) with normal (1, 0).
    const float sign = byA ? 1.0f : -1.0f;
    out.relativeVelocity = sign * c.relativeVelocity;
    out.contactCount = c.pointCount;
    for (int i = 0; i < c.pointCount; ++i) {
        out.contacts[i].point = c.points[i];
        out.contacts[i].normal = -sign * c.normal;
        out.contacts[i].separation = c.separations[i];
    }
    return out;
}

}  // namespace

Object& Collision2D::gameObject() const { return collider->object(); }

// Takes the place of Box2D's default filter, so the category and mask bits of fixtures play no
// part. It reads the collider's cached layer_, which FixedStep brings up to date together with a
// Refilter.
bool PhysicsWorld::LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    return settings->LayersCollide(ColliderOf(a)->layer_, ColliderOf(b)->layer_);
}

PhysicsWorld::PhysicsWorld(PhysicsSettings settings) : settings_(std::move(settings)) {
    // The filter points at the member, not at the constructor's argument, so later changes to the
    // layer masks reach it without another call.
    filter_.settings = &settings_;
    bodies_.reserve(kReserve);
    colliders_.reserve(kReserve);
    joints_.reserve(kReserve);
    broken_.reserve(kReserve);
    MakeWorld();
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(const Engine& engine) {
    PhysicsWorld* world = engine.GetSystem<PhysicsWorld>();
    if (!world) throw std::logic_error("physics components need a PhysicsWorld in the engine");
    return *world;
}

// Also used to replace a world: the assignment destroys the old one with all its bodies, fixtures
// and joints, so no component may still hold pointers into it. Listener and filter belong to a
// world and have to be set on each new one. A default body definition is static and sits at the
// origin.
void PhysicsWorld::MakeWorld() {
    world_ = std::make_unique<b2World>(ToB2(settings_.gravity));
    world_->SetContactListener(&reports_);
    world_->SetContactFilter(&filter_);
    b2BodyDef def;
    static_ = world_->CreateBody(&def);
}

glm::vec2 PhysicsWorld::gravity() const { return ToGlm(world_->GetGravity()); }

void PhysicsWorld::SetGravity(const glm::vec2& gravity) {
    // Kept in the settings as well, because MakeWorld reads it from there for the next world.
    settings_.gravity = gravity;
    world_->SetGravity(ToB2(gravity));
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return !settings_.LayersCollide(layerA, layerB);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    settings_.SetLayersCollide(layerA, layerB, !ignore);
    for (Collider2D* c : colliders_) {
        // Box2D asks the filter about an existing contact again only when its fixture is flagged;
        // without this, touching pairs would go on with the old rule.
        for (b2Fixture* f : c->fixtures_) f->Refilter();
    }
}

// The order is fixed: bodies, layers and joints are prepared before the solver runs, and bodies
// are read back before any handler is called. Joints are broken before the reports, so handlers
// find them already broken.
void PhysicsWorld::FixedStep(Engine& /*engine*/, double dt) {
    const float step = static_cast<float>(dt);
    lastStep_ = step;
    for (Rigidbody2D* rb : bodies_) rb->BeforeStep(step);
    for (Collider2D* c : colliders_) {
        const int layer = c->object().layer;
        if (layer == c->layer_) continue;
        c->layer_ = layer;
        for (b2Fixture* f : c->fixtures_) f->Refilter();
    }
    for (Joint2D* j : joints_) {
        // Any joint without a Box2D joint is tried again at each step, including those
        // disconnected by a scene change.
        if (!j->joint_) j->Connect();
    }
    world_->Step(step, settings_.velocityIterations, settings_.positionIterations);
    ++stepCount_;
    for (Rigidbody2D* rb : bodies_) rb->AfterStep();
    BreakJoints(step);
    DeliverReports();
}

// Compares each joint's load in the last step with its limits. An infinite limit never breaks,
// while a limit of 0 or less breaks at once, even without load. An impulse of 2 over 0.02 s is a
// force of 100, which breaks a joint limited to 80.
void PhysicsWorld::BreakJoints(float dt) {
    broken_.clear();
    const float inv = 1.0f / dt;
    for (Joint2D* j : joints_) {
        if (!j->joint_) continue;
        const bool forceLimited = std::isfinite(j->breakForce_);
        const bool torqueLimited = std::isfinite(j->breakTorque_);
        if (!forceLimited && !torqueLimited) continue;
        bool breaks = false;
        if (forceLimited) {
            const float force = j->joint_->GetReactionForce(inv).Length();
            breaks = j->breakForce_ <= 0.0f || force > j->breakForce_;
        }
        if (!breaks && torqueLimited) {
            // The torque is scaled by kRadToDeg before the comparison, so 1 newton metre counts as
            // about 57.3 against breakTorque_.
            const float torque = std::fabs(j->joint_->GetReactionTorque(inv)) * kRadToDeg;
            breaks = j->breakTorque_ <= 0.0f || torque > j->breakTorque_;
        }
        if (breaks) broken_.push_back(j);
    }
    // Broken only after the pass over joints_ has ended. The list stays filled so that
    // DeliverReports can announce the breaks.
    for (Joint2D* j : broken_) j->Break();
}

// Handlers may remove colliders, so each enter, stay and collision checks again that both are
// still in the world. Exits skip that check, since leaving the world is itself a way to end an
// overlap.
void PhysicsWorld::DeliverReports() {
    reports_.Collect();
    for (const auto& p : reports_.enters()) {
        if (!p.a->inWorld() || !p.b->inWorld()) continue;
        Send(*p.a, [&p](Component& c) { c.OnTriggerEnter2D(*p.b); });
        Send(*p.b, [&p](Component& c) { c.OnTriggerEnter2D(*p.a); });
    }
    for (const auto& p : reports_.stays()) {
        if (!p.a->inWorld() || !p.b->inWorld()) continue;
        Send(*p.a, [&p](Component& c) { c.OnTriggerStay2D(*p.b); });
        Send(*p.b, [&p](Component& c) { c.OnTriggerStay2D(*p.a); });
    }
    for (const auto& p : reports_.exits()) {
        Send(*p.a, [&p](Component& c) { c.OnTriggerExit2D(*p.b); });
        Send(*p.b, [&p](Component& c) { c.OnTriggerExit2D(*p.a); });
    }
    for (const auto& contact : reports_.collisions()) {
        if (!contact.a->inWorld() || !contact.b->inWorld()) continue;
        // Both views are built before any handler runs, so what A's handlers do cannot alter what
        // B is told.
        const Collision2D seenByA = AsSeenBy(contact, true);
        const Collision2D seenByB = AsSeenBy(contact, false);
        Send(*contact.a, [&seenByA](Component& c) { c.OnCollisionEnter2D(seenByA); });
        Send(*contact.b, [&seenByB](Component& c) { c.OnCollisionEnter2D(seenByB); });
    }
    for (Joint2D* j : broken_) SendTo(j->object(), [j](Component& c) { c.OnJointBreak2D(*j); });
}

// From here until SceneChanging has built the new world, ReattachColliders and DetachColliders do
// nothing, which spares work on a world about to be dropped.
void PhysicsWorld::SceneEnding(Engine& /*engine*/) { discarding_ = true; }

void PhysicsWorld::SceneChanging(Engine& /*engine*/) {
    // Only what was kept across the load is left; it moves into the new world, and the old
    // world goes whole with everything the old scene left in it.
    discarding_ = true;
    // Everything lets go of the old world before MakeWorld destroys it: joints first, then
    // colliders, then the bodies they hang on.
    for (Joint2D* j : joints_) j->Disconnect();
    for (Collider2D* c : colliders_) c->Detach();
    for (Rigidbody2D* rb : bodies_) rb->DestroyBody();
    reports_.Clear();
    MakeWorld();
    discarding_ = false;
    // Rebuilt the other way round, since colliders need their bodies. Mass comes last because
    // Box2D recomputes it when a fixture with density is added. Joints wait for the next
    // FixedStep.
    for (Rigidbody2D* rb : bodies_) rb->CreateBody();
    for (Collider2D* c : colliders_) c->Attach();
    for (Rigidbody2D* rb : bodies_) rb->ApplyMass();
}

// Keeps bodies_ sorted by depth, so a step handles parents before their children. Equal depths
// stay in order of arrival: with depths 0, 1, 1, 2, a new body of depth 1 goes in before the 2.
void PhysicsWorld::AddBody(Rigidbody2D* body) {
    const int depth = Depth(body->transform());
    auto at =
        std::upper_bound(bodies_.begin(), bodies_.end(), depth,
                         [](int d, const Rigidbody2D* rb) { return d < Depth(rb->transform()); });
    bodies_.insert(at, body);
}

namespace {
// Scenes go in reverse creation order, so the one to remove is most often near the end.
template <class T>
void EraseFromBack(std::vector<T*>& list, const T* item) {
    const auto it = std::find(list.rbegin(), list.rend(), item);
    // A reverse iterator's base() is one element further on, hence the next(): for b in [a, b, c],
    // base() gives c and next(it).base() gives b. Erasing keeps the order of the rest, which
    // bodies_ relies on.
    if (it != list.rend()) list.erase(std::next(it).base());
}
}  // namespace

void PhysicsWorld::RemoveBody(Rigidbody2D* body) { EraseFromBack(bodies_, body); }

// Clears the joints' pointers before they dangle. The flag tells a joint that lost its body from
// one that has no connected body by choice.
void PhysicsWorld::BodyDestroyed(Rigidbody2D* body) {
    for (Joint2D* j : joints_) {
        if (j->connectedBody_ == body) {
            j->connectedBody_ = nullptr;
            j->bodyLost_ = true;
        }
        if (j->own_ == body) {
            j->own_ = nullptr;
            j->bodyLost_ = true;
        }
    }
}

void PhysicsWorld::AddCollider(Collider2D* collider) { colliders_.push_back(collider); }

void PhysicsWorld::RemoveCollider(Collider2D* collider) { EraseFromBack(colliders_, collider); }

void PhysicsWorld::ColliderDestroyed(Collider2D* collider) { reports_.Forget(collider); }

void PhysicsWorld::AddJoint(Joint2D* joint) { joints_.push_back(joint); }

void PhysicsWorld::RemoveJoint(Joint2D* joint) {
    std::erase(joints_, joint);
    // Otherwise a joint removed by a handler would still be announced as broken by DeliverReports.
    std::erase(broken_, joint);
}

void PhysicsWorld::ReattachColliders(const Object& root) {
    if (discarding_) return;  // what is below a body that goes goes with it
    for (Collider2D* c : colliders_) {
        if (!c->transform().IsChildOf(root.transform())) continue;
        // A collider already on the right body is left alone, which keeps its fixtures and their
        // contacts.
        if (c->inWorld() && c->FindBody() == c->attached_) continue;
        c->Detach();
        c->Attach();
    }
}

void PhysicsWorld::DetachColliders(const Rigidbody2D* body) {
    if (discarding_) return;  // each collider leaves the dropped world as it goes
    for (Collider2D* c : colliders_) {
        if (c->attached_ == body) c->Detach();
    }
}

void PhysicsWorld::DisconnectJoints(const Rigidbody2D* body) {
    for (Joint2D* j : joints_) {
        if (j->own_ == body || j->connectedBody_ == body) j->Disconnect();
    }
}

void PhysicsWorld::RetuneJoints(const Rigidbody2D* body) {
    for (Joint2D* j : joints_) {
        if (j->joint_ && (j->own_ == body || j->connectedBody_ == body)) j->ApplySettings();
    }
}

// Reads the object's current layer, not the cached layer_, so queries notice a layer change before
// the next step does. A mask of 5 (binary 101) lets layers 0 and 2 through.
bool PhysicsWorld::Passes(const b2Fixture* fixture, std::uint32_t layerMask) const {
    if (fixture->IsSensor() && !settings_.queriesHitTriggers) return false;
    return (layerMask >> ColliderOf(fixture)->object().layer) & 1u;
}

// Visits candidates only: the broad phase stores enlarged boxes, so callers must test the real
// shape. A chain can come up once per edge. The visitor returns false to stop the search.
template <class Visit>
void PhysicsWorld::QueryBox(const b2AABB& box, Visit&& visit) const {
    // The broad phase names the child shape of each proxy, which b2World::QueryAABB hides.
    struct Callback {
        const b2BroadPhase* broadPhase;
        Visit* visit;
        bool QueryCallback(int32 proxyId) {
            const auto* proxy =
                static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
            return (*visit)(proxy->fixture, proxy->childIndex);
        }
    };
    const b2BroadPhase& broadPhase = world_->GetContactManager().m_broadPhase;
    Callback callback{&broadPhase, &visit};
    broadPhase.Query(&callback, box);
}

// Returns the first overlapping collider the search meets, not the nearest. The circle is given in
// world coordinates, hence the identity transform.
Collider2D* PhysicsWorld::OverlapCircle(const glm::vec2& center, float radius,
                                        std::uint32_t layerMask) const {
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = radius;
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    circle.ComputeAABB(&box, identity, 0);
    Collider2D* found = nullptr;
    QueryBox(box, [&](b2Fixture* f, int child) {
        if (!Passes(f, layerMask)) return true;
        if (!b2TestOverlap(f->GetShape(), child, &circle, 0, f->GetBody()->GetTransform(),
                           identity)) {
            return true;
        }
        found = ColliderOf(f);
        return false;
    });
    return found;
}

// Calls `hit` with a collider, point, normal and fraction, and its return value steers the ray as
// in Box2D: 0 ends it, a fraction shortens it to there, 1 leaves it as it is. `dir` must have unit
// length for `distance` to be the true length.
template <class Hit>
void PhysicsWorld::CastRay(const glm::vec2& origin, const glm::vec2& dir, float distance,
                           std::uint32_t layerMask, const Collider2D* skip, Hit&& hit) const {
    auto counts = [&](const b2Fixture* f) { return ColliderOf(f) != skip && Passes(f, layerMask); };
    // Box2D's ray cast does not report a circle or polygon that contains the start point, so those
    // are found by a point test and reported at fraction 0, with the normal facing back along the
    // ray.
    if (settings_.queriesStartInColliders) {
        b2AABB box;
        box.lowerBound = box.upperBound = ToB2(origin);
        bool stopped = false;
        QueryBox(box, [&](b2Fixture* f, int) {
            if (!counts(f) || !f->TestPoint(ToB2(origin))) return true;
            stopped = hit(ColliderOf(f), origin, -dir, 0.0f) == 0.0f;
            return !stopped;
        });
        if (stopped) return;
    }
    struct Callback : b2RayCastCallback {
        decltype(counts)* counted;
        Hit* hit;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            if (!(*counted)(f)) return -1.0f;  // not there: neither a hit nor a cut
            return (*hit)(ColliderOf(f), ToGlm(point), ToGlm(normal), fraction);
        }
    } callback;
    callback.counted = &counts;
    callback.hit = &hit;
    world_->RayCast(&callback, ToB2(origin), ToB2(origin + dir * distance));
}

int PhysicsWorld::RaycastAll(const glm::vec2& origin, const glm::vec2& direction, float distance,
                             std::uint32_t layerMask, std::vector<RaycastHit2D>& hits,
                             const Collider2D* skip) const {
    hits.clear();
    const float length = glm::length(direction);
    // Written as a negation so that a NaN distance is refused as well.
    if (length <= 0.0f || !(distance > 0.0f)) return 0;
    const glm::vec2 dir = direction / length;
    CastRay(origin, dir, distance, layerMask, skip,
            [&](Collider2D* c, const glm::vec2& point, const glm::vec2& normal, float fraction) {
                // One hit per collider: its nearest.
                for (RaycastHit2D& h : hits) {
                    if (h.collider != c) continue;
                    // A collider can be struck several times, through several fixtures or chain
                    // edges, and in no order of distance.
                    if (fraction < h.fraction)
                        h = {c, c->attachedRigidbody(), point, normal, fraction * distance, fraction};
                    return 1.0f;
                }
                hits.push_back({c, c->attachedRigidbody(), point, normal, fraction * distance, fraction});
                return 1.0f;
            });
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
    return static_cast<int>(hits.size());
}

bool PhysicsWorld::Raycast(const glm::vec2& origin, const glm::vec2& direction, float distance,
                           std::uint32_t layerMask, RaycastHit2D& hit,
                           const Collider2D* skip) const {
    const float length = glm::length(direction);
    if (length <= 0.0f || !(distance > 0.0f)) return false;
    const glm::vec2 dir = direction / length;
    bool found = false;
    CastRay(origin, dir, distance, layerMask, skip,
            [&](Collider2D* c, const glm::vec2& point, const glm::vec2& normal, float fraction) {
                // A hit as near as the one kept comes later in RaycastAll's order too.
                if (!found || fraction < hit.fraction) {
                    hit = {c, c->attachedRigidbody(), point, normal, fraction * distance, fraction};
                    found = true;
                }
                // Cuts the ray at the nearest hit so far, so Box2D can skip what lies beyond.
                // After hits at 0.6 and then 0.3, the ray ends at 0.3. `hit` is left untouched
                // when nothing is found.
                return hit.fraction;
            });
    return found;
}

Collider2D* PhysicsWorld::OverlapPoint(const glm::vec2& point, std::uint32_t layerMask) const {
    b2AABB box;
    box.lowerBound = box.upperBound = ToB2(point);
    Collider2D* best = nullptr;
    float bestZ = 0.0f;
    QueryBox(box, [&](b2Fixture* f, int) {
        if (!Passes(f, layerMask) || !f->TestPoint(ToB2(point))) return true;
        Collider2D* c = ColliderOf(f);
        const float z = c->transform().position().z;
        // The smallest z wins, so -1 beats 0, and on a tie the one met first stays. All candidates
        // must be visited, since the search has no order in z.
        if (!best || z < bestZ) {
            best = c;
            bestZ = z;
        }
        return true;
    });
    return best;
}

}  // namespace platform

// Box2D times every step, every island of it and every continuous-collision pass with
// b2Timer, which reads the wall clock (gettimeofday) each time, only to fill the step profile
// that nothing here reads (b2World::GetProfile): about a tenth of a race's physics time.
// These definitions take the place of the library's (its calls to them go through the
// dynamic linker, and a static build never pulls in its own), so the profile reads zero.
// The start time's members differ by platform and none is read, so none is set.
b2Timer::b2Timer() {}

void b2Timer::Reset() {}

// While these definitions are linked in, b2World::GetProfile cannot be used to measure a step.
float b2Timer::GetMilliseconds() const { return 0.0f; }
