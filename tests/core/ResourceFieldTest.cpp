/*
 * Checks how component fields that hold shared assets are filled from scene data and written back.
 * Loading a scene turns path strings into Note objects, and DumpFields turns those into paths
 * again; a path that cannot be loaded stops the scene with a SceneError. The component type has to
 * be registered and the asset directory set before a scene loads, and since that directory is
 * global, each test resets it afterwards. The last test covers the nesting count of raw JSON text
 * and needs no engine.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldDump.h"
#include "platform/core/Paths.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneError.h"

using namespace platform;

namespace {

// The smallest loadable asset: a text file.
struct Note {
    std::string text;
    // Null means the file could not be opened. An empty file still gives a Note, with empty text.
    // Only the first line is kept, without its line end.
    static std::shared_ptr<Note> LoadResource(const std::filesystem::path& file) {
        std::ifstream in(file);
        if (!in) return nullptr;
        auto note = std::make_shared<Note>();
        std::getline(in, note->text);
        return note;
    }
};

// Holds assets both ways a field can: singly and in a list.
class NoteHolder : public Component {
public:
    std::shared_ptr<Note> note;
    std::vector<std::shared_ptr<Note>> notes;
    void Reflect(Reflector& r) override {
        r.Field("note", note);
        r.Field("notes", notes);
    }
};

class ResourceFieldTest : public ::testing::Test {
protected:
    // Scene data names components by type, so the name must be known before the first load; once
    // is enough for the suite, as the registry outlives each engine.
    static void SetUpTestSuite() { ComponentRegistry::Instance().Add<NoteHolder>("NoteHolder"); }
    void SetUp() override { SetAssetDir(CORE_TEST_DATA); }
    void TearDown() override { SetAssetDir({}); }
    Engine engine;
};

TEST_F(ResourceFieldTest, PathsLoadSharedAssetsAndDumpBackAsPaths) {
    engine.LoadSceneNow("Assets");
    auto* left = engine.Find("Left")->GetComponent<NoteHolder>();
    auto* right = engine.Find("Right")->GetComponent<NoteHolder>();
    ASSERT_NE(left->note, nullptr);
    EXPECT_EQ(left->note->text, "first note");
    EXPECT_EQ(left->note, right->note);  // one asset, loaded once
    ASSERT_EQ(left->notes.size(), 3u);
    EXPECT_EQ(left->notes[0]->text, "second note");
    // A null in the list keeps its place, so the entries after it stay at the index they have in
    // the data.
    EXPECT_EQ(left->notes[1], nullptr);
    // The same object as the single field's, not an equal copy: sharing also spans fields of
    // different kinds.
    EXPECT_EQ(left->notes[2], left->note);
    EXPECT_EQ(engine.Find("Empty")->GetComponent<NoteHolder>()->note, nullptr);

    nlohmann::json dump = DumpFields(*left);
    EXPECT_EQ(dump["note"], "notes/a.txt");
    EXPECT_EQ(dump["notes"], nlohmann::json::parse(R"(["notes/b.txt", null, "notes/a.txt"])"));
    left->note = std::make_shared<Note>();  // made in code: no path to show
    EXPECT_EQ(DumpFields(*left)["note"], "");
}

TEST_F(ResourceFieldTest, AMissingAssetFailsTheLoadWithItsPath) {
    // A missing file in a single field, a missing file behind a good one in a list, and a value of
    // the wrong type. For the list the message names the field and the path that failed.
    const struct {
        const char* components;
        const char* expected;
    } cases[] = {
        {R"([{"type": "NoteHolder", "note": "notes/none.txt"}])",
         "Holder#NoteHolder.note: no resource of the field's type at \"notes/none.txt\""},
        {R"([{"type": "NoteHolder", "notes": ["notes/a.txt", "notes/gone.txt"]}])",
         "Holder#NoteHolder.notes: no resource of the field's type at \"notes/gone.txt\""},
        {R"([{"type": "NoteHolder", "note": 3}])",
         "Holder#NoteHolder.note: expected a resource path or null"},
    };
    // The process id keeps test runs going on at the same time out of each other's directory.
    auto dir = std::filesystem::temp_directory_path() /
               (std::string("kelkka-asset-fields") + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "notes");
    // The good entry of the second case has to exist, so that only gone.txt can be the cause of
    // its failure.
    std::ofstream(dir / "notes" / "a.txt") << "a";
    SetAssetDir(dir);
    for (const auto& c : cases) {
        // Each case overwrites the same scene file. The stream is a temporary, so it is flushed
        // and closed at the end of the statement, before the load reads the file.
        std::ofstream(dir / "scenes" / "BadAsset.json")
            << R"({"objects": [{"name": "Holder", "components": )" << c.components << "}]}";
        // A new engine for each case, so nothing of a load that broke off reaches the next.
        Engine e;
        try {
            e.LoadSceneNow("BadAsset");
            ADD_FAILURE() << "loaded: " << c.components;
        } catch (const SceneError& err) {
            const std::string msg = err.what();
            EXPECT_NE(msg.find("BadAsset.json"), std::string::npos) << msg;
            EXPECT_NE(msg.find(c.expected), std::string::npos) << msg;
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace

// The depth that decides whether a data file is refused before it is parsed.
TEST(NestingDepthTest, CountsArraysAndObjectsButNotBracketsInStrings) {
    struct Case {
        const char* json;
        int depth;
    };
    // Depth is the deepest point reached, not the number of brackets: the third row opens an
    // object, a list, an object and a list for 4, and its later {} reaches only 2. An escaped
    // quote does not end a string, but a quote after an escaped backslash does, so the brackets
    // that follow count again.
    const Case cases[] = {
        {"3", 0},
        {"[]", 1},
        {R"({"a": [1, {"b": []}], "c": {}})", 4},
        {R"({"a": "[[[{{{"})", 1},
        {R"({"a": "quote \" then [[[", "b": [[]]})", 3},
        {R"({"a": "backslash \\", "b": [[]]})", 3},
        {R"(["\\\"[[["])", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(NestingDepth(c.json), c.depth) << c.json;
}
