// Box2D reports contacts from inside its step, where nothing may change the world. These are
// kept as they come and turned, after the step, into the step's reports: trigger enter, stay
// (every step while overlapping) and exit, and collision enter. One pair of colliders is one
// report however many shape contacts it has (a chain touches a wheel with two edges).
// Before each contact is solved, the colliders' surface velocities become its tangent speed.
#pragma once

#include <box2d/box2d.h>

#include <array>
#include <glm/glm.hpp>
#include <vector>

namespace platform {

class Collider2D;

class ContactReports : public b2ContactListener {
public:
    struct Pair {
        Collider2D* a;
        Collider2D* b;
    };
    // A solid contact as it began: normal from a to b, b's velocity minus a's (their
    // surfaces' velocities included).
    struct CollisionBegin {
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        glm::vec2 normal{0.0f};
        std::array<glm::vec2, 2> points{};
        std::array<float, 2> separations{};
        int pointCount = 0;
        glm::vec2 relativeVelocity{0.0f};
    };

    ContactReports();

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    // Turns what was buffered since the last call into this step's reports. Contacts that
    // begin or end while the reports are delivered are buffered for the next step.
    void Collect();
    const std::vector<Pair>& enters() const { return enters_; }
    const std::vector<Pair>& stays() const { return stays_; }
    const std::vector<Pair>& exits() const { return exits_; }
    const std::vector<CollisionBegin>& collisions() const { return collisions_; }

    // The collider is going away for good: no report will name it.
    void Forget(const Collider2D* collider);
    void Clear();

private:
    struct Event {
        CollisionBegin contact;  // a, b and, for a solid begin, the contact itself
        bool begin;
        bool trigger;
    };
    struct Touching {
        Collider2D* a;
        Collider2D* b;
        int count;   // shape contacts touching now
        int before;  // at the start of this Collect
        bool touched;
        bool trigger;
    };
    Touching& Find(Collider2D* a, Collider2D* b, bool trigger);

    std::vector<Event> events_;
    std::vector<Event> processing_;
    std::vector<Touching> touching_;
    std::vector<Pair> enters_;
    std::vector<Pair> stays_;
    std::vector<Pair> exits_;
    std::vector<CollisionBegin> collisions_;
};

}  // namespace platform
