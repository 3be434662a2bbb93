/*
 * Loads scene files into an Engine and checks what comes out: bound references and calls, template
 * copies, the moment one scene replaces another, and the errors of broken files. Scene files name
 * component types by string, so Probe, ClickList and Spawner are registered before the first test.
 * Most tests load "Basic" from the test data and find objects by paths such as "HUD/Coins". The
 * last one writes its own scenes into a temporary folder and loads each with a new engine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Probe.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldDump.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneError.h"
#include "support/TempDir.h"

using namespace platform;
using coretest::Probe;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Holds a list of bound calls, like a button's click list.
class ClickList : public Component {
public:
    std::vector<Callback> onClick;
    void Reflect(Reflector& r) override { r.Field("onClick", onClick); }
    void Click() {
        for (const auto& c : onClick) c.Invoke();
    }
};

// Holds templates by path, like a start point holding its sleds.
class Spawner : public Component {
public:
    std::vector<std::shared_ptr<Template>> cars;
    // The name given here is the key a scene file uses for the list, and it ends the place shown
    // in errors, as in "A#Spawner.cars".
    void Reflect(Reflector& r) override { r.Field("cars", cars); }
};

// The engine is a member, so each test starts with a new one. The registry, the asset folder and
// the journal live outside the fixture: the types are added once, and the other two are set afresh
// before each test.
class SceneLoadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ComponentRegistry::Instance().Add<Probe>("Probe");
        ComponentRegistry::Instance().Add<ClickList>("ClickList");
        ComponentRegistry::Instance().Add<Spawner>("Spawner");
    }
    void SetUp() override {
        SetAssetDir(CORE_TEST_DATA);
        coretest::Journal().clear();
    }
    void TearDown() override { SetAssetDir({}); }
    Engine engine;
};

TEST_F(SceneLoadTest, BindsReferencesAcrossTheSceneAndInsideTemplates) {
    engine.LoadSceneNow("Basic");
    EXPECT_EQ(engine.activeSceneName(), "Basic");
    auto* manager = engine.Find("Manager")->GetComponent<Probe>();
    auto* coins = engine.Find("HUD/Coins")->GetComponent<Probe>();
    EXPECT_EQ(manager->partner, coins);
    Object* sled = engine.Find("PlayerSled");
    ASSERT_NE(sled, nullptr);
    EXPECT_EQ(sled->tag, "Player");
    EXPECT_FLOAT_EQ(sled->transform().position().x, 3.0f);
    auto* wheel = engine.Find("PlayerSled/Wheel")->GetComponent<Probe>();
    EXPECT_EQ(sled->GetComponent<Probe>()->partner, wheel);
    // The scene's "set" changed the copy: a label, and a reference out into the scene.
    EXPECT_EQ(sled->GetComponent<Probe>()->label, "player sled");
    EXPECT_EQ(wheel->partner, manager);
    EXPECT_FLOAT_EQ(wheel->transform().position().x, 4.0f);
    EXPECT_EQ(DumpFields(*manager)["partner"], "HUD/Coins");
}

// No frame is run, so the Awake entries must come from the load itself. The ASSERT ends the test
// before an end iterator could be read.
TEST_F(SceneLoadTest, EveryComponentWakesAfterAllReferencesAreBound) {
    engine.LoadSceneNow("Basic");
    const auto& j = coretest::Journal();
    auto firstAwake = std::find_if(j.begin(), j.end(),
                                   [](const std::string& e) { return e.find(".Awake") != e.npos; });
    ASSERT_NE(firstAwake, j.end());
    // The label field was read before Awake: the journal shows the scene's label.
    EXPECT_EQ(*firstAwake, "manager.Awake");
    EXPECT_EQ(std::count(j.begin(), j.end(), "hidden.Awake"), 0);
}

TEST_F(SceneLoadTest, BoundCallsReachTheirOperation) {
    engine.LoadSceneNow("Basic");
    engine.Find("HUD/Button")->GetComponent<ClickList>()->Click();
    EXPECT_EQ(engine.Find("Manager")->GetComponent<Probe>()->calls, 5);
}

TEST_F(SceneLoadTest, TemplateCopiesAreNamedClone) {
    engine.LoadSceneNow("Basic");
    Object& copy = engine.Instantiate("Sled", {7, 0, 0});
    EXPECT_EQ(copy.name, "Sled(Clone)");
    // Without a "set" from the scene, the copy's wheel keeps the template's own reference, bound
    // to this copy's root. In PlayerSled the scene had pointed the wheel at the manager instead.
    EXPECT_EQ(engine.Find("Sled(Clone)/Wheel")->GetComponent<Probe>()->partner,
              copy.GetComponent<Probe>());
}

TEST_F(SceneLoadTest, TemplateFieldsNameTemplatesByPath) {
    engine.LoadSceneNow("Basic");
    auto* spawner = engine.CreateObject("spawner").AddComponent<Spawner>();
    spawner->cars.push_back(engine.resources().Load<Template>("templates/Sled.json"));
    ASSERT_NE(spawner->cars[0], nullptr);
    EXPECT_EQ(engine.Instantiate(spawner->cars[0]->name, {0, 0, 0}).name, "Sled(Clone)");
    // This file exists, but it is a scene, so loading it as a template gives null, just as the
    // missing file below does.
    EXPECT_EQ(engine.resources().Load<Template>("scenes/Basic.json"), nullptr);
    EXPECT_EQ(engine.resources().Load<Template>("templates/Nope.json"), nullptr);
}

// The loader sits on an object kept across the load, so it sees both scenes. In the first frame it
// asks for "Second" and then looks for "Other" in the same Update, finding nothing because the
// change waits for the frame's end. In the second frame it finds it.
TEST_F(SceneLoadTest, LoadAskedDuringAFrameReplacesTheSceneAtItsEnd) {
    engine.LoadSceneNow("Basic");
    Object* kept = engine.Find("Manager");
    kept->DontDestroyOnLoad();
    struct Loader : Component {
        void Update() override {
            // Asked only once; without the flag the second frame would request the scene again.
            if (!asked) engine().LoadScene("Second");
            asked = true;
            sawOtherDuringFrame = engine().Find("Other") != nullptr;
        }
        bool asked = false;
        bool sawOtherDuringFrame = false;
    };
    auto* loader = kept->AddComponent<Loader>();
    engine.Frame(kFrame);
    EXPECT_FALSE(loader->sawOtherDuringFrame);
    EXPECT_EQ(engine.activeSceneName(), "Second");
    EXPECT_NE(engine.Find("Other"), nullptr);
    EXPECT_EQ(engine.Find("HUD"), nullptr);
    EXPECT_EQ(engine.Find("PlayerSled"), nullptr);
    EXPECT_EQ(engine.Find("Manager"), kept);
    engine.Frame(kFrame);
    EXPECT_TRUE(loader->sawOtherDuringFrame);
}

TEST_F(SceneLoadTest, BackgroundLoadReportsProgress) {
    engine.LoadSceneNow("Basic");
    // Held by reference, because the frame below updates this same object: isDone goes from false
    // to true and progress ends at 1.
    const SceneLoadProgress& p = engine.LoadSceneAsync("Second");
    EXPECT_FALSE(p.isDone);
    EXPECT_GT(p.progress, 0.0f);
    engine.Frame(kFrame);
    EXPECT_TRUE(p.isDone);
    EXPECT_FLOAT_EQ(p.progress, 1.0f);
    EXPECT_EQ(engine.activeSceneName(), "Second");
}

// Each kind of broken file fails at load, naming the file, the object and the fault.
TEST_F(SceneLoadTest, BrokenFilesFailWithFileObjectAndFault) {
    struct Case {
        std::string scene;
        const char* expected;
    };
    // The 10000 open levels are never closed, so the text is also incomplete. The depth limit of
    // 128 has to be reported before the parser gets to the missing end.
    std::string deep = R"({"objects": [)";
    for (int i = 0; i < 10000; ++i) deep += R"({"name": "N", "children": [)";
    // Each expected text is only a part of the message. Places in it read as object path,
    // component type and field, as in "P/A#Probe.partner". The number 1e400 is beyond what a
    // double can hold, so it counts as invalid JSON. The long comment has 17 << 20 = 17825792
    // characters, which is over the limit of 16777216.
    const Case cases[] = {
        {deep, "nested more than 128 levels deep"},
        {R"({"objects": [{"name": "A", "position": [1e400, 0]}]})", "not valid JSON"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Spawner", "cars": ["../../../../etc/passwd"]}]}]})",
         "A#Spawner.cars: asset path \"../../../../etc/passwd\" leaves the asset folder"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Spawner", "cars": ["/etc/passwd"]}]}]})",
         "leaves the asset folder"},
        {R"({"objects": [{"template": "../scenes/Broken"}]})", "is not a plain name"},
        {R"({"objects": [{"name": "A", "comment": ")" + std::string(17 << 20, 'x') + R"("}]})",
         "more than the 16777216 a data file may have"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "A: unknown component type \"Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "lable": "x"}]}]})",
         "A#Probe: unknown field \"lable\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": 3}]}]})",
         "A#Probe.label: expected a string, got number"},
        {R"({"objects": [{"name": "P", "children": [{"name": "A", "components": [{"type": "Probe", "partner": "Ghost"}]}]}]})",
         "P/A#Probe.partner: no object at \"Ghost\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "partner": "B"}]}, {"name": "B"}]})",
         "A#Probe.partner: \"B\" has no component of the field's type"},
        {R"({"objects": [{"template": "Missing"}]})", "no template \"Missing\""},
        {R"({"objects": [{"name": "A", "colour": 1}]})", "A: unknown key \"colour\""},
        {R"({"objects": [{"template": "Sled", "set": {"Wheel#Probe": {"lable": 1}}}]})",
         "Sled/Wheel#Probe: unknown field \"lable\""},
        {R"({"objects": [{"template": "Sled", "set": {"Nope#Probe": {}}}]})",
         "no object at \"Nope\""},
        {R"({"objects": [{"name": "A",)", "not valid JSON"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Spawner", "cars": ["templates/Nope.json"]}]}]})",
         "A#Spawner.cars"},
    };
    testsupport::TempDir assets;
    const std::filesystem::path& dir = assets.Path();
    std::filesystem::create_directories(dir / "scenes");
    // The asset folder moves away from the test data, so the templates are copied along; the cases
    // that change a Sled copy need the real template to get as far as their own fault.
    std::filesystem::copy(std::filesystem::path(CORE_TEST_DATA) / "templates", dir / "templates",
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    SetAssetDir(dir);
    for (const Case& c : cases) {
        // Every case overwrites the same file. The temporary stream is closed at the end of the
        // statement, so the load below reads the full text.
        std::ofstream(dir / "scenes" / "Broken.json") << c.scene;
        // A new engine for each case starts without objects or assets from the case before, which
        // had the same file name.
        Engine e;
        try {
            e.LoadSceneNow("Broken");
            ADD_FAILURE() << "loaded: " << c.scene;
        } catch (const SceneError& err) {
            std::string msg = err.what();
            EXPECT_NE(msg.find("Broken.json"), std::string::npos) << msg;
            EXPECT_NE(msg.find(c.expected), std::string::npos) << msg;
        }
    }
    Engine e;
    EXPECT_THROW(e.LoadSceneNow("NoSuchScene"), SceneError);
}

}  // namespace
