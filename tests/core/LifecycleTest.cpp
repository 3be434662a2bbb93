/*
 * Drives a platform engine frame by frame and checks which hooks its components receive, in what
 * order and how often. Each probe writes "label.hook" entries into one journal shared by the whole
 * program, so the fixture empties it before a test. Tests build objects, run frames or change
 * their state, then either pick out one label's entries or compare positions in the full journal,
 * which keeps the order across objects.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Probe.h"
#include "platform/core/Engine.h"

using coretest::Journal;
using coretest::Probe;
using platform::Engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The entries of one label in journal order, without the label: "a.Update" gives "Update" for "a".
// The search is pinned to position 0 and includes the dot, so "a" does not also match "ab.Start".
std::vector<std::string> Only(const std::string& label) {
    std::vector<std::string> out;
    for (const auto& e : Journal()) {
        if (e.rfind(label + ".", 0) == 0) out.push_back(e.substr(label.size() + 1));
    }
    return out;
}

int CountOf(const std::vector<std::string>& list, const std::string& what) {
    return static_cast<int>(std::count(list.begin(), list.end(), what));
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    Probe& Make(const std::string& label, platform::Transform* parent = nullptr) {
        auto& o = engine.CreateObject(label, parent);
        auto* p = o.AddComponent<Probe>();
        p->label = label;
        return *p;
    }
    Engine engine;
};

TEST_F(LifecycleTest, FirstFrameRunsStartThenFixedStepsThenUpdates) {
    Make("a");
    engine.Frame(kFrame);
    // 1/60 s holds four 1/240 s steps.
    std::vector<std::string> expected = {"Start", "FixedUpdate", "FixedUpdate", "FixedUpdate",
                                         "FixedUpdate", "Update", "LateUpdate"};
    auto seen = Only("a");
    // Awake and OnEnable ran at creation, when the label was still the default.
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(Journal().front(), "probe.Awake");
}

TEST_F(LifecycleTest, ComponentsOfOneFrameStartBeforeAnyUpdates) {
    Make("a");
    Make("b");
    engine.Frame(kFrame);
    auto firstUpdate = std::find(Journal().begin(), Journal().end(), "a.Update");
    // If b.Start were missing, lastStart would be end(), which is not before firstUpdate, so the
    // comparison below fails in that case too.
    auto lastStart = std::find(Journal().begin(), Journal().end(), "b.Start");
    ASSERT_NE(firstUpdate, Journal().end());
    EXPECT_LT(lastStart, firstUpdate);
}

TEST_F(LifecycleTest, DeactivatedObjectGetsNoUpdatesAndDisablesOnce) {
    Probe& parent = Make("parent");
    Probe& child = Make("child", &parent.transform());
    engine.Frame(kFrame);
    parent.object().SetActive(false);
    // Drops what the first frame and the deactivation itself wrote, so an empty journal after the
    // next frame shows that neither object was updated.
    Journal().clear();
    engine.Frame(kFrame);
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(child.isActiveAndEnabled());
    parent.object().SetActive(true);
    // The child was never switched off itself, so it wakes with its parent. It gets OnEnable only:
    // Awake and Start have run and do not repeat.
    EXPECT_EQ(Only("child"), std::vector<std::string>{"OnEnable"});
}

TEST_F(LifecycleTest, InactiveObjectSleepsUntilFirstActivated) {
    auto& o = engine.CreateObject("sleeper");
    // Must come before AddComponent: on an active object Awake would run at once, under the
    // default label, and not be held back until the activation below.
    o.SetActive(false);
    auto* p = o.AddComponent<Probe>();
    p->label = "s";
    engine.Frame(kFrame);
    EXPECT_TRUE(Only("s").empty());
    o.SetActive(true);
    engine.Frame(kFrame);
    auto seen = Only("s");
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], "Awake");
    EXPECT_EQ(seen[1], "OnEnable");
    EXPECT_EQ(seen[2], "Start");
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    Probe& a = Make("a");
    Make("child", &a.transform());
    engine.Frame(kFrame);
    engine.Destroy(a.object());
    // Destroy has returned but the hook has not run; it comes with the next Frame.
    EXPECT_EQ(CountOf(Only("a"), "OnDestroy"), 0);
    engine.Frame(kFrame);
    // This lookup also sees inactive objects, so null means the object is gone and not merely
    // switched off.
    EXPECT_EQ(engine.FindIncludingInactive("a"), nullptr);
    EXPECT_EQ(engine.FindIncludingInactive("child"), nullptr);
    EXPECT_EQ(CountOf(Only("a"), "OnDestroy"), 1);
    EXPECT_EQ(CountOf(Only("child"), "OnDestroy"), 1);
    EXPECT_EQ(CountOf(Only("a"), "OnDisable"), 1);
}

TEST_F(LifecycleTest, FindsByNameTagTypeAndPath) {
    Probe& hud = Make("HUD");
    Probe& coins = Make("Coins", &hud.transform());
    coins.object().tag = "CoinLabel";
    EXPECT_EQ(engine.Find("HUD/Coins"), &coins.object());
    EXPECT_EQ(engine.Find("Coins"), &coins.object());
    EXPECT_EQ(engine.FindWithTag("CoinLabel"), &coins.object());
    EXPECT_EQ(engine.FindObjectOfType<Probe>(), &hud);
    // The search begins at the object itself, so the component's own object wins over the parent's
    // probe.
    EXPECT_EQ(coins.object().GetComponentInParent<Probe>(), &coins);
    hud.object().SetActive(false);
    // Switching off the parent hides the child from the tag search, though the child's own flag
    // was not touched.
    EXPECT_EQ(engine.FindWithTag("CoinLabel"), nullptr);
    EXPECT_EQ(engine.FindIncludingInactive("HUD/Coins"), &coins.object());
}

TEST_F(LifecycleTest, SendMessageCallsTheNamedOperation) {
    Probe& p = Make("p");
    EXPECT_TRUE(p.object().SendMessage("Ping"));
    EXPECT_FALSE(p.object().SendMessage("NoSuchThing"));
    EXPECT_EQ(p.calls, 1);
}

TEST_F(LifecycleTest, TimeScaleZeroRunsNoFixedStep) {
    Make("a");
    engine.time().SetTimeScale(0.0f);
    engine.RunFrames(10, kFrame);
    EXPECT_EQ(CountOf(Only("a"), "FixedUpdate"), 0);
    // Update follows frames, not scaled time, so it still runs once in each of the ten frames.
    EXPECT_EQ(CountOf(Only("a"), "Update"), 10);
    engine.time().SetTimeScale(0.5f);
    // 1/60 s at half speed is 1/120 s, or two 1/240 s steps; two frames make four, on top of the
    // zero counted while stopped.
    engine.RunFrames(2, kFrame);  // half speed: two steps a frame
    EXPECT_EQ(CountOf(Only("a"), "FixedUpdate"), 4);
}

}  // namespace
