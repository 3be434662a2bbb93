#include <algorithm>

#include "PhysicsTestSupport.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

using namespace platform;
using namespace physicstest;

namespace {

// A sensor flag as the sled's ground checks keep it: raised on enter and stay, cleared by
// the first collider that leaves.
class Flag : public Component {
public:
    bool raised = false;
    void OnTriggerEnter2D(Collider2D&) override { raised = true; }
    void OnTriggerStay2D(Collider2D&) override { raised = true; }
    void OnTriggerExit2D(Collider2D&) override { raised = false; }
};

class CollisionCatcher : public Component {
public:
    std::vector<Collision2D> seen;
    void OnCollisionEnter2D(const Collision2D& c) override { seen.push_back(c); }
};

class ReportTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        engine.LoadSceneNow("Triggers");
        Listen();
    }
    // The journal entries that contain `text`, with "step N" markers kept.
    std::vector<std::string> Entries(const std::string& text) const {
        std::vector<std::string> out;
        for (const auto& e : journal) {
            if (e.find(text) != std::string::npos) out.push_back(e);
        }
        return out;
    }
    void MarkedSteps(int count) {
        for (int i = 0; i < count; ++i) {
            Steps(1);
            journal.push_back("step");
        }
    }
};

TEST_F(ReportTest, EnterOnceThenStayEveryStepThenExitOnce) {
    Get<Rigidbody2D>("A").SetVelocity({6.0f, 0.0f});
    MarkedSteps(240);
    // The zone sees the tip; the tip's object and the body's object both see the zone.
    for (const std::string who : {"zone", "tip", "a"}) {
        const std::string other = who == "zone" ? "Tip" : "Zone";
        std::vector<std::string> hooks;
        for (const auto& e : journal) {
            if (e.rfind(who + " ", 0) == 0 && e.find(" " + other) != std::string::npos) {
                hooks.push_back(
                    e.substr(who.size() + 1, e.find(' ', who.size() + 1) - who.size() - 1));
            }
        }
        ASSERT_GE(hooks.size(), 3u) << who;
        EXPECT_EQ(hooks.front(), "enter") << who;
        EXPECT_EQ(hooks.back(), "exit") << who;
        EXPECT_TRUE(std::all_of(hooks.begin() + 1, hooks.end() - 1, [](const std::string& h) {
            return h == "stay";
        })) << who;
        // Inside from x = -1.25 to 1.25 at 6 m/s: about 100 steps.
        EXPECT_NEAR(static_cast<double>(hooks.size()), 2.5 / 6.0 * 240.0, 3.0) << who;
    }
    // One report per step while inside: every step between enter and exit carries one stay.
    size_t enter = 0, exit = 0;
    for (size_t i = 0; i < journal.size(); ++i) {
        if (journal[i] == "zone enter Tip") enter = i;
        if (journal[i] == "zone exit Tip") exit = i;
    }
    int steps = 0, stays = 0;
    for (size_t i = enter; i < exit; ++i) {
        steps += journal[i] == "step";
        stays += journal[i] == "zone stay Tip";
    }
    EXPECT_EQ(stays, steps - 1);
}

// Two colliders in one sensor and one leaves: in that step the stay of the one that remains
// comes before the exit, so a flag cleared by the exit stays down until the next step.
TEST_F(ReportTest, OneOfTwoCollidersLeavesTheSensor) {
    Get<Rigidbody2D>("A").SetPosition({0.0f, 0.0f});
    auto* flag = Find("Zone").AddComponent<Flag>();
    MarkedSteps(3);
    ASSERT_TRUE(flag->raised);
    Get<Rigidbody2D>("B").SetVelocity({0.0f, 30.0f});
    journal.clear();
    int stepOfExit = -1;
    for (int step = 0; step < 30 && stepOfExit < 0; ++step) {
        MarkedSteps(1);
        if (std::find(journal.begin(), journal.end(), "zone exit B") != journal.end()) {
            stepOfExit = step;
        } else {
            journal.clear();
        }
    }
    ASSERT_GE(stepOfExit, 0);
    const auto stay = std::find(journal.begin(), journal.end(), "zone stay Tip");
    const auto exit = std::find(journal.begin(), journal.end(), "zone exit B");
    ASSERT_NE(stay, journal.end());
    EXPECT_LT(stay, exit);
    EXPECT_FALSE(flag->raised);
    journal.clear();
    MarkedSteps(1);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"zone stay Tip", "tip stay Zone", "a stay Zone", "step"}));
    EXPECT_TRUE(flag->raised);
}

TEST_F(ReportTest, ADisabledColliderLeavesAtTheNextStep) {
    Get<Rigidbody2D>("A").SetPosition({0.0f, 0.0f});
    MarkedSteps(2);
    Find("A/Tip").SetActive(false);
    journal.clear();
    MarkedSteps(2);
    EXPECT_EQ(Entries("Tip"), std::vector<std::string>{"zone exit Tip"});
}

TEST_F(ReportTest, CollisionEnterIsReportedOncePerPairToBothSides) {
    // Falls onto the chain's middle corner, where it touches two edges at once.
    Object& ball = engine.CreateObject("Ball");
    ball.transform().SetPosition({0.0f, -4.0f, 0.0f});
    ball.AddComponent<Rigidbody2D>();
    ball.AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    auto* catcher = ball.AddComponent<CollisionCatcher>();
    MarkedSteps(240);
    EXPECT_EQ(Entries("ground collision"), std::vector<std::string>{"ground collision Ball"});
    ASSERT_EQ(catcher->seen.size(), 1u);
    const Collision2D& c = catcher->seen[0];
    EXPECT_EQ(&c.gameObject(), &Find("Ground"));
    EXPECT_EQ(c.otherCollider, ball.GetComponent<Collider2D>());
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.otherRigidbody, ball.GetComponent<Rigidbody2D>());
    // Fell 0.75 m: about 3.9 m/s; the ground comes up at the ball and pushes it up.
    EXPECT_NEAR(c.relativeVelocity.y, 3.9f, 0.2f);
    ASSERT_GE(c.contactCount, 1);
    EXPECT_NEAR(c.contacts[0].normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(c.contacts[0].point.y, -5.0f, 0.02f);
}

// Made and destroyed inside reports: a trap that, when the tip enters, destroys it, drops a
// new ball into itself and switches another collider inside it off.
class Trap : public Component {
public:
    int entries = 0;
    void OnTriggerEnter2D(Collider2D& other) override {
        ++entries;
        if (other.object().name != "Tip") return;
        engine().Destroy(other.object());
        Object& spawned = engine().CreateObject("Spawned");
        spawned.AddComponent<Rigidbody2D>()->SetGravityScale(0.0f);
        spawned.AddComponent<CircleCollider2D>()->SetRadius(0.1f);
        engine().Find("B")->SetActive(false);
    }
};

TEST_F(ReportTest, BodiesMayBeMadeAndDestroyedInsideReports) {
    auto* trap = Find("Zone").AddComponent<Trap>();
    Get<Rigidbody2D>("A").SetVelocity({6.0f, 0.0f});
    MarkedSteps(240);
    EXPECT_EQ(engine.Find("A/Tip"), nullptr);
    ASSERT_NE(engine.Find("Spawned"), nullptr);
    // B was inside from the start, then the tip came, then the spawned ball.
    EXPECT_EQ(trap->entries, 3);
    EXPECT_EQ(Entries("zone enter Spawned").size(), 1u);
    EXPECT_EQ(Entries("zone exit B").size(), 1u);
    EXPECT_TRUE(Entries("zone exit Tip").empty());
    EXPECT_EQ(journal[journal.size() - 2], "zone stay Spawned");
}

}  // namespace
