#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/core/Paths.h"
#include "platform/core/Reflect.h"

using platform::Handle;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A handle reads its target while it lives, also in the frame that destroys it (it is freed
// at the frame's end), and null once it is freed, whichever way it goes.
TEST(HandleTest, ReadsNullFromTheTargetsDestructionOn) {
    struct Case {
        const char* what;
        void (*destroy)(platform::Engine&, platform::Object&, coretest::Probe&);
    };
    const Case cases[] = {
        {"its object destroyed", [](platform::Engine& e, platform::Object& o, coretest::Probe&) { e.Destroy(o); }},
        {"itself destroyed", [](platform::Engine& e, platform::Object&, coretest::Probe& p) { e.Destroy(p); }},
        {"the parent destroyed",
         [](platform::Engine& e, platform::Object& o, coretest::Probe&) {
             e.Destroy(o.transform().parent()->object());
         }},
    };
    for (const Case& c : cases) {
        platform::Engine engine;
        platform::Object& parent = engine.CreateObject("parent");
        platform::Object& object = engine.CreateObject("child", &parent.transform());
        auto* probe = object.AddComponent<coretest::Probe>();
        Handle<coretest::Probe> component = probe;
        Handle<platform::Transform> transform = &object.transform();
        ASSERT_EQ(component.get(), probe) << c.what;
        c.destroy(engine, object, *probe);
        EXPECT_EQ(component.get(), probe) << c.what << ", in the frame";
        engine.Frame(kFrame);
        EXPECT_EQ(component.get(), nullptr) << c.what << ", freed";
        if (std::string(c.what) != "itself destroyed") {
            EXPECT_EQ(transform.get(), nullptr) << c.what;
        }
    }
}

// An object made where a freed one was (its memory, its slot in the table) is not what an
// old handle reads; nor is anything of a scene that another replaced.
TEST(HandleTest, ALaterObjectInTheSameSlotIsNotTheOldTarget) {
    platform::Engine engine;
    Handle<platform::Object> old = &engine.CreateObject("first");
    engine.Destroy(*old.get());
    engine.Frame(kFrame);
    for (int i = 0; i < 8; ++i) engine.CreateObject("later");
    EXPECT_EQ(old.get(), nullptr);
    Handle<platform::Object> none;
    EXPECT_EQ(none.get(), nullptr);
    Handle<coretest::Probe> unloaded = engine.CreateObject("scene").AddComponent<coretest::Probe>();
    if (!platform::ComponentRegistry::Instance().Has("Probe")) {
        platform::ComponentRegistry::Instance().Add<coretest::Probe>("Probe");
    }
    platform::SetAssetDir(CORE_TEST_DATA);
    engine.LoadSceneNow("Second");
    platform::SetAssetDir({});
    EXPECT_EQ(unloaded.get(), nullptr);
}

// A list field of handles binds each path as a single handle field does, refuses an object
// without the wanted component, and reads null for an entry whose target was freed while
// the rest of the list still reads.
TEST(HandleTest, AListOfHandlesBindsByPathAndLosesOnlyTheFreedEntry) {
    platform::Engine engine;
    platform::Object& first = engine.CreateObject("first");
    platform::Object& second = engine.CreateObject("second");
    platform::Object& bare = engine.CreateObject("bare");
    auto* kept = second.AddComponent<coretest::Probe>();
    first.AddComponent<coretest::Probe>();
    std::vector<Handle<coretest::Probe>> list;
    const platform::RefListSlot slot = platform::MakeRefListSlot(list);
    slot.resize(3);
    EXPECT_TRUE(slot.assign(0, &first, ""));
    EXPECT_TRUE(slot.assign(1, &second, ""));
    EXPECT_FALSE(slot.assign(2, &bare, "")) << "no Probe on it";
    EXPECT_TRUE(slot.assign(2, nullptr, "")) << "an empty entry is allowed";
    engine.Destroy(first);
    engine.Frame(kFrame);
    EXPECT_EQ(list[0].get(), nullptr);
    EXPECT_EQ(slot.current(0), nullptr);
    EXPECT_EQ(list[1].get(), kept);
    EXPECT_EQ(slot.current(1), &second);
}

}  // namespace
