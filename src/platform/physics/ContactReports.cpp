/*
 * Buffers what Box2D says during a step and turns it into reports per pair afterwards. The begin
 * and end callbacks append to events_; Collect replays those in order against touching_, which
 * carries each pair's count of shape contacts from one step to the next, and fills the report
 * lists, which hold until the next Collect or Clear. PreSolve stands apart and feeds surface
 * velocities into friction.
 */
#include "platform/physics/ContactReports.h"

#include <algorithm>

#include "platform/physics/Box2DConvert.h"
#include "platform/physics/Collider2D.h"

namespace platform {

namespace {
constexpr size_t kReserve = 256;

Collider2D* ColliderOf(const b2Fixture* f) { return OwnerOf<Collider2D>(f); }
}  // namespace

ContactReports::ContactReports() {
    events_.reserve(kReserve);
    processing_.reserve(kReserve);
    touching_.reserve(kReserve);
    enters_.reserve(kReserve);
    stays_.reserve(kReserve);
    exits_.reserve(kReserve);
    collisions_.reserve(kReserve);
}

void ContactReports::BeginContact(b2Contact* contact) {
    Event e{};
    const b2Fixture* fa = contact->GetFixtureA();
    const b2Fixture* fb = contact->GetFixtureB();
    e.contact.a = ColliderOf(fa);
    e.contact.b = ColliderOf(fb);
    e.begin = true;
    e.trigger = fa->IsSensor() || fb->IsSensor();
    if (!e.trigger) {
        b2WorldManifold m;
        contact->GetWorldManifold(&m);
        const int n = std::min(contact->GetManifold()->pointCount, 2);
        e.contact.normal = ToGlm(m.normal);
        e.contact.pointCount = n;
        for (int i = 0; i < n; ++i) {
            e.contact.points[i] = ToGlm(m.points[i]);
            e.contact.separations[i] = m.separations[i];
        }
        // A manifold without points gives no place to measure at, so the centre of a's body stands
        // in.
        const b2Vec2 at = n > 0 ? m.points[0] : fa->GetBody()->GetWorldCenter();
        e.contact.relativeVelocity = ToGlm(fb->GetBody()->GetLinearVelocityFromWorldPoint(at) -
                                           fa->GetBody()->GetLinearVelocityFromWorldPoint(at)) +
                                     e.contact.b->surfaceVelocity() - e.contact.a->surfaceVelocity();
    }
    events_.push_back(e);
}

// Box2D's friction drives the contact's tangent speed, the velocity of b over a along the
// tangent, to this; surfaces moving by uA and uB make b slide at (uA - uB) over them.
void ContactReports::PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/) {
    const glm::vec2 relative = ColliderOf(contact->GetFixtureA())->surfaceVelocity() -
                               ColliderOf(contact->GetFixtureB())->surfaceVelocity();
    if (relative.x == 0.0f && relative.y == 0.0f) {
        // The tangent speed stays on a contact between steps, so surfaces that have stopped must
        // have it set back to zero.
        contact->SetTangentSpeed(0.0f);
        return;
    }
    b2WorldManifold m;
    contact->GetWorldManifold(&m);
    // This is the dot product with Box2D's tangent (normal.y, -normal.x). With normal (0, 1) and
    // a's surface moving at (2, 0) under a still b, the speed is 2 * 1 - 0 * 0 = 2.
    contact->SetTangentSpeed(relative.x * m.normal.y - relative.y * m.normal.x);
}

void ContactReports::EndContact(b2Contact* contact) {
    Event e{};
    e.contact.a = ColliderOf(contact->GetFixtureA());
    e.contact.b = ColliderOf(contact->GetFixtureB());
    e.begin = false;
    e.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    events_.push_back(e);
}

// The order of a and b does not matter. The reference is good until the next call, which may grow
// touching_ and move its entries.
ContactReports::Touching& ContactReports::Find(Collider2D* a, Collider2D* b, bool trigger) {
    for (Touching& t : touching_) {
        if ((t.a == a && t.b == b) || (t.a == b && t.b == a)) return t;
    }
    // Kept the way Box2D first named them, so reports come in the same order every run.
    touching_.push_back({a, b, 0, 0, false, trigger});
    return touching_.back();
}

void ContactReports::Collect() {
    processing_.swap(events_);
    events_.clear();
    enters_.clear();
    stays_.clear();
    exits_.clear();
    collisions_.clear();
    for (Touching& t : touching_) {
        t.before = t.count;
        t.touched = false;
    }
    for (const Event& e : processing_) {
        Touching& t = Find(e.contact.a, e.contact.b, e.trigger);
        if (e.begin) {
            // A pair that was apart before this step and touches now, even briefly, began.
            if (t.before == 0 && !t.touched && !e.trigger) collisions_.push_back(e.contact);
            // Two edges of a chain meeting one wheel give two begins: count reaches 2, but touched
            // is already set at the second, so one collision is reported.
            ++t.count;
            t.touched = true;
        } else if (t.count > 0) {
            // An end whose begin was dropped by Forget or Clear finds a count of 0 and is ignored,
            // so count never goes negative.
            --t.count;
        }
    }
    processing_.clear();
    // A pair that parted and touched again within the step simply stays.
    for (size_t i = 0; i < touching_.size();) {
        const Touching& t = touching_[i];
        if (t.trigger) {
            const Pair p{t.a, t.b};
            // A trigger touched and left within one step has before 0, count 0 and touched set, so
            // it gets both an enter and an exit but no stay.
            if (t.before == 0 && (t.count > 0 || t.touched)) enters_.push_back(p);
            if (t.before > 0 && t.count > 0) stays_.push_back(p);
            if (t.count == 0 && (t.before > 0 || t.touched)) exits_.push_back(p);
        }
        if (t.count == 0) {
            // The last entry fills the gap, so i stays put to examine it next.
            touching_[i] = touching_.back();
            touching_.pop_back();
        } else {
            ++i;
        }
    }
}

void ContactReports::Forget(const Collider2D* collider) {
    auto names = [collider](const Collider2D* a, const Collider2D* b) {
        return a == collider || b == collider;
    };
    std::erase_if(events_, [&](const Event& e) { return names(e.contact.a, e.contact.b); });
    std::erase_if(touching_, [&](const Touching& t) { return names(t.a, t.b); });
}

void ContactReports::Clear() {
    events_.clear();
    touching_.clear();
    enters_.clear();
    stays_.clear();
    exits_.clear();
    collisions_.clear();
}

}  // namespace platform
