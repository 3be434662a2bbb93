#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Probe.h"
#include "platform/core/Engine.h"

using platform::Engine;
using platform::EngineSystem;

namespace {

// Counts its passes; the first render adds another system, as a service made on first use
// (the screen) is added from inside a renderer.
class Counting : public EngineSystem {
public:
    explicit Counting(bool addsOne) : addsOne_(addsOne) {}
    void BeginFrame(Engine&) override { ++begins; }
    void Render(Engine& engine) override {
        ++renders;
        if (addsOne_ && !added) added = &engine.AddSystem(std::make_unique<Counting>(false));
    }
    int begins = 0;
    int renders = 0;
    Counting* added = nullptr;

private:
    bool addsOne_;
};

TEST(SystemsTest, ASystemAddedDuringAPassJoinsFromTheNextPass) {
    Engine engine;
    // Eight systems fill the list's storage, so adding a ninth moves it while the pass is
    // still on the first.
    auto& adder = engine.AddSystem(std::make_unique<Counting>(true));
    std::vector<Counting*> others;
    for (int i = 0; i < 7; ++i)
        others.push_back(&engine.AddSystem(std::make_unique<Counting>(false)));
    engine.Frame(1.0 / 60.0);
    ASSERT_NE(adder.added, nullptr);
    EXPECT_EQ(adder.added->renders, 0);
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(adder.added->begins, 1);
    EXPECT_EQ(adder.added->renders, 1);
    EXPECT_EQ(adder.renders, 2);
    for (const Counting* other : others) EXPECT_EQ(other->renders, 2);
}

// Notes its after-steps hook in the components' journal, to show where it falls.
class AfterSteps : public EngineSystem {
public:
    void AfterFixedSteps(Engine&) override { coretest::Journal().push_back("AfterFixedSteps"); }
};

// What the steps left is measured once a frame, before any frame update can read it: after
// the last step and the starts that follow, also in a frame too short for a step.
TEST(SystemsTest, AfterTheStepsComesOnceAFrameBeforeTheUpdates) {
    struct Case {
        const char* what;
        double frame;
        std::vector<std::string> journal;
    };
    const std::vector<Case> cases = {
        {"two steps", 2.5 / 240.0,
         {"probe.Start", "probe.FixedUpdate", "probe.FixedUpdate", "AfterFixedSteps", "probe.Update",
          "probe.LateUpdate"}},
        {"no step", 0.5 / 240.0, {"probe.Start", "AfterFixedSteps", "probe.Update", "probe.LateUpdate"}},
    };
    for (const Case& c : cases) {
        Engine engine;
        engine.AddSystem(std::make_unique<AfterSteps>());
        engine.CreateObject("probe").AddComponent<coretest::Probe>();
        coretest::Journal().clear();
        engine.Frame(c.frame);
        EXPECT_EQ(coretest::Journal(), c.journal) << c.what;
    }
}

}  // namespace
