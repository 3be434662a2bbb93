// The fast-body collision trigger on a real physics world: a body that crosses thin colliders
// within one step tells them, or itself, in order along its path, and can push what it hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "props/ProjectileCollisionTrigger2D.h"
#include "props/PropsRules.h"

using kelkka::ProjectileCollisionTrigger2D;
using kelkka::TriggerTarget;

namespace {

constexpr double kStep = 1.0 / 240.0;

// Notes what reaches its object as "<object> <what> <other> @<x of the fast body>".
class Heard : public platform::Component {
public:
    std::vector<std::string>* journal = nullptr;
    platform::Object* fastBody = nullptr;

    void Reflect(platform::Reflector& r) override {
        r.Operation("Osui", [this] { Note("Osui", "-"); });
    }
    void OnTriggerEnter2D(platform::Collider2D& other) override {
        Note("enter", other.object().name);
    }
    void OnTriggerStay2D(platform::Collider2D& other) override {
        Note("stay", other.object().name);
    }
    void OnTriggerExit2D(platform::Collider2D& other) override {
        Note("exit", other.object().name);
    }

private:
    void Note(const char* what, const std::string& other) {
        char at[32];
        std::snprintf(at, sizeof at, " @%.2f", fastBody->transform().position().x);
        journal->push_back(object().name + " " + what + " " + other + at);
    }
};

class TriggerRig : public ::testing::Test {
protected:
    void SetUp() override { engine.AddSystem(std::make_unique<platform::PhysicsWorld>()); }

    // A body at the origin flying along +x, a small ball or a box of `size`, with a trigger
    // collider so that only the component, not the solver, acts on what it crosses.
    ProjectileCollisionTrigger2D& Fast(float speed, float mass = 1.0f, glm::vec2 size = {0, 0}) {
        platform::Object& o = engine.CreateObject("Ammus");
        auto* body = o.AddComponent<platform::Rigidbody2D>();
        body->SetGravityScale(0);
        body->SetMass(mass);
        body->SetVelocity({speed, 0});
        if (size.x > 0) {
            auto* box = o.AddComponent<platform::BoxCollider2D>();
            box->SetSize(size);
            box->SetIsTrigger(true);
        } else {
            auto* circle = o.AddComponent<platform::CircleCollider2D>();
            circle->SetRadius(0.05f);
            circle->SetIsTrigger(true);
        }
        fast = &o;
        Listen(o);
        return *o.AddComponent<ProjectileCollisionTrigger2D>();
    }
    // A static box across the path.
    platform::Object& Thin(const char* name, float x, bool trigger) {
        platform::Object& o = engine.CreateObject(name);
        o.transform().SetPosition({x, 0, 0});
        auto* box = o.AddComponent<platform::BoxCollider2D>();
        box->SetSize({0.02f, 2});
        box->SetIsTrigger(trigger);
        Listen(o);
        return o;
    }
    void Listen(platform::Object& o) {
        auto* heard = o.AddComponent<Heard>();
        heard->journal = &journal;
        heard->fastBody = fast;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kStep);
    }

    platform::Engine engine;
    platform::Object* fast = nullptr;
    std::vector<std::string> journal;
};

struct RouteCase {
    const char* name;
    TriggerTarget target;
    std::vector<std::string> heard;
};

class Routes : public TriggerRig, public ::testing::WithParamInterface<RouteCase> {};

// In one step the body flies from 0 to 1.9, over a solid wall at 0.8 and a trigger gate at
// 1.5, and ends clear of both, so the solver reports nothing itself. The hit object hears of
// a trigger only; the body itself of every hit, nearest first, never of its own collider,
// and it stands at the hit point while the message is delivered.
TEST_P(Routes, HitsOnThePathReachTheChosenReceivers) {
    const RouteCase& c = GetParam();
    Fast(1.9f / static_cast<float>(kStep)).triggerTarget = c.target;
    Thin("Seina", 0.8f, false);
    Thin("Portti", 1.5f, true);
    Steps(2);
    EXPECT_EQ(journal, c.heard);
    // Put back where the physics had it: one more step's flight, not from a hit point.
    EXPECT_NEAR(fast->transform().position().x, 3.8f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Routes,
    ::testing::Values(RouteCase{"None", TriggerTarget::None, {}},
                      RouteCase{"Self",
                                TriggerTarget::Self,
                                {"Ammus enter Seina @0.79", "Ammus enter Portti @1.49"}},
                      RouteCase{"Other", TriggerTarget::Other, {"Portti enter Ammus @1.49"}},
                      RouteCase{"Both",
                                TriggerTarget::Both,
                                {"Ammus enter Seina @0.79", "Portti enter Ammus @1.49",
                                 "Ammus enter Portti @1.49"}}),
    [](const auto& param) { return std::string(param.param.name); });

struct PathCase {
    const char* name;
    float stepTravel;
    int messages;
};

class PathLength : public TriggerRig, public ::testing::WithParamInterface<PathCase> {};

// A 0.2 x 1 body (smaller half-extent 0.1) crossing a gate at 0.05: only a step's travel
// beyond 0.1 is tested. The named message calls the operation of that name.
TEST_P(PathLength, OnlyATravelBeyondTheSmallerHalfExtentIsTested) {
    const PathCase& c = GetParam();
    ProjectileCollisionTrigger2D& trigger =
        Fast(c.stepTravel / static_cast<float>(kStep), 1.0f, {0.2f, 1.0f});
    trigger.triggerTarget = TriggerTarget::Self;
    trigger.MessageName = "Osui";
    Thin("Portti", 0.05f, true);
    Steps(2);
    // The solver's own reports of the overlap with the gate are not the component's.
    const auto named = std::count_if(journal.begin(), journal.end(), [](const std::string& e) {
        return e.find(" Osui ") != std::string::npos;
    });
    EXPECT_EQ(named, c.messages);
}

INSTANTIATE_TEST_SUITE_P(Cases, PathLength,
                         ::testing::Values(PathCase{"Short", 0.09f, 0}, PathCase{"Long", 0.11f, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

struct PushCase {
    const char* name;
    float fraction;
    float targetSpeed;  // of a 10 kg body hit by 0.5 kg at 240 m/s: 12 m/s per whole share
};

class Push : public TriggerRig, public ::testing::WithParamInterface<PushCase> {};

TEST_P(Push, TheHitBodyTakesItsShareOfTheMomentum) {
    const PushCase& c = GetParam();
    Fast(240.0f, 0.5f).momentumTransferFraction = c.fraction;
    platform::Object& target = engine.CreateObject("Kohde");
    target.transform().SetPosition({1, 0, 0});
    auto* body = target.AddComponent<platform::Rigidbody2D>();
    body->SetGravityScale(0);
    body->SetMass(10);
    target.AddComponent<platform::BoxCollider2D>()->SetSize({0.5f, 0.5f});
    Steps(2);
    EXPECT_NEAR(body->velocity().x, c.targetSpeed, 1e-3f);
    EXPECT_NEAR(body->velocity().y, 0.0f, 1e-4f);
    EXPECT_NEAR(body->angularVelocity(), 0.0f, 1e-3f);  // pushed on its centre line
}

INSTANTIATE_TEST_SUITE_P(Cases, Push,
                         ::testing::Values(PushCase{"None", 0, 0}, PushCase{"Quarter", 0.25f, 3},
                                           PushCase{"Whole", 1, 12}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TriggerRig, WithoutItsColliderOrRigidBodyItSaysSoAndSwitchesOff) {
    platform::LogCapture log;
    platform::Object& noCollider = engine.CreateObject("IlmanTormaajaa");
    noCollider.AddComponent<platform::Rigidbody2D>();
    auto* first = noCollider.AddComponent<ProjectileCollisionTrigger2D>();
    platform::Object& noBody = engine.CreateObject("IlmanKappaletta");
    noBody.AddComponent<platform::CircleCollider2D>();
    auto* second = noBody.AddComponent<ProjectileCollisionTrigger2D>();
    Steps(2);
    EXPECT_FALSE(first->enabled());
    EXPECT_FALSE(second->enabled());
    EXPECT_TRUE(log.Contains("IlmanTormaajaa: ProjectileCollisionTrigger2D needs a 2D collider"));
    EXPECT_TRUE(log.Contains("IlmanKappaletta: ProjectileCollisionTrigger2D needs a 2D collider"));
}

// A message named after a trigger report runs that report's hook, as the physics would.
TEST_F(TriggerRig, MessagesNamedAfterTriggerReportsRunThoseHooks) {
    Fast(0);
    platform::Object& gate = Thin("Portti", 5, true);
    auto* collider = fast->GetComponent<platform::Collider2D>();
    for (const char* message : {"OnTriggerEnter2D", "OnTriggerStay2D", "OnTriggerExit2D", "Osui"}) {
        gate.SendMessage(message, *collider);
    }
    gate.GetComponent<Heard>()->SetEnabled(false);  // a switched-off receiver hears no report
    gate.SendMessage("OnTriggerEnter2D", *collider);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Portti enter Ammus @0.00", "Portti stay Ammus @0.00",
                                        "Portti exit Ammus @0.00", "Portti Osui - @0.00"}));
}

// Engine-free: who hears of a hit.
TEST(TriggerTargets, TheHitObjectHearsOnlyOfTriggersTheBodyOfEveryHit) {
    struct Case {
        TriggerTarget target;
        bool other, otherIfSolid, self;
    };
    for (const Case& c : {Case{TriggerTarget::None, false, false, false},
                          Case{TriggerTarget::Self, false, false, true},
                          Case{TriggerTarget::Other, true, false, false},
                          Case{TriggerTarget::Both, true, false, true}}) {
        const int bits = static_cast<int>(c.target);
        EXPECT_EQ(kelkka::MessagesOther(c.target, true), c.other) << bits;
        EXPECT_EQ(kelkka::MessagesOther(c.target, false), c.otherIfSolid) << bits;
        EXPECT_EQ(kelkka::MessagesSelf(c.target), c.self) << bits;
    }
}

}  // namespace
