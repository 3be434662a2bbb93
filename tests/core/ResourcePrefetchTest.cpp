// Loading a scene's files ahead on the load workers: what is found in a file's text, and a
// Load that finds its asset loaded ahead (or on its way) gives what a plain load gives,
// errors included, each asset read once.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Paths.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneError.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

// Each text is scanned with the same two prefixes, and the files must come in the order of the
// text, since comparing vectors compares order too. In the first case the names Coin and Gate
// become templates/Coin.json and templates/Gate.json, while "clips/x" is taken as it stands,
// although its key is "name".
TEST(FilesNamedInTest, FindsTemplatesAndPathsInTheFoldersAsked) {
    const std::vector<std::string> prefixes = {"templates/", "clips/"};
    struct Case {
        const char* json;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {R"({"objects": [{"template": "Coin"}, {"template" :	"Gate", "name": "clips/x"}]})",
         {"templates/Coin.json", "templates/Gate.json", "clips/x"}},
        {R"({"prefab": "templates/Music.json", "clip": "clips/engine/idle"})",
         {"templates/Music.json", "clips/engine/idle"}},
        // keys, bare prefixes, other folders and escaped text are not paths taken
        {R"({"clips/key": 1, "a": "clips/", "b": "sprites/sky", "c": "clips/a\"b"})", {}},
        // "template" as a value or followed by a key is no template copy
        {R"({"name": "template", "x": "Coin", "template": {"clip": "clips/a"}})", {"clips/a"}},
        {R"({"a": "clips/cut)", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(FilesNamedIn(c.json, prefixes), c.files) << c.json;
}

// A text file as an asset, counting its reads.
struct CountedNote {
    // Atomic because a load worker may run LoadResource while the test's own thread loads too, and
    // static because LoadResource has no object to count on.
    static inline std::atomic<int> reads = 0;
    std::string text;
    static std::shared_ptr<CountedNote> LoadResource(const std::filesystem::path& file) {
        // Counted before the file is opened, so an attempt on a missing file counts as well.
        ++reads;
        std::ifstream in(file);
        if (!in) return nullptr;
        auto note = std::make_shared<CountedNote>();
        std::getline(in, note->text);
        return note;
    }
};

class ResourcePrefetchTest : public ::testing::Test {
protected:
    // gtest makes a new fixture for each test, so the files are written again and the shared count
    // goes back to zero.
    void SetUp() override {
        Resources::PrefetchFolder<CountedNote>("counted/");
        CountedNote::reads = 0;
        std::filesystem::create_directories(dir.Path() / "scenes");
        std::filesystem::create_directories(dir.Path() / "templates");
        std::filesystem::create_directories(dir.Path() / "counted");
        Write("counted/a.txt", "note a");
        SetAssetDir(dir.Path());
    }
    // dir is destroyed after TearDown, so the asset folder, which is kept outside the fixture, is
    // reset first.
    void TearDown() override { SetAssetDir({}); }
    void Write(const std::string& path, const std::string& text) {
        // The temporary stream is closed at the end of the statement, so the text is in the file
        // before the test goes on.
        std::ofstream(dir.Path() / path) << text;
    }
    testsupport::TempDir dir;
};

TEST_F(ResourcePrefetchTest, AssetsLoadedAheadAreThoseAPlainLoadGivesReadOnce) {
    Write("scenes/S.json", R"({"objects": [{"template": "T"}, {"name": "N", "note": "counted/a.txt"},
                                           {"name": "M", "note": "counted/missing.txt"}]})");
    Write("templates/T.json", R"({"name": "T", "again": "counted/a.txt", "inner": {"template": "U"}})");
    Write("templates/U.json", R"({"name": "U"})");
    Resources ahead;
    ahead.PrefetchDataFile("scenes/S.json");
    Resources plain;
    for (const char* file : {"scenes/S.json", "templates/T.json", "templates/U.json"}) {
        auto a = ahead.Load<JsonAsset>(file);
        auto p = plain.Load<JsonAsset>(file);
        ASSERT_NE(a, nullptr) << file;
        EXPECT_EQ(a->json, p->json) << file;
        EXPECT_EQ(a->file, p->file) << file;
        EXPECT_EQ(ahead.Load<JsonAsset>(file), a) << file;  // one asset, kept
    }
    auto note = ahead.Load<CountedNote>("counted/a.txt");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text, "note a");
    EXPECT_EQ(ahead.Load<CountedNote>("counted/a.txt"), note);
    // The scene names this file, so it was already tried ahead. The null has to come from that
    // attempt, without another read.
    EXPECT_EQ(ahead.Load<CountedNote>("counted/missing.txt"), nullptr);
    EXPECT_EQ(CountedNote::reads, 2);  // a.txt named twice, read once; missing.txt tried once
    // No file above names this template, so nothing was tried ahead. A missing file gives null
    // here, not a SceneError.
    EXPECT_EQ(ahead.Load<JsonAsset>("templates/None.json"), nullptr);
}

TEST_F(ResourcePrefetchTest, AFileThatFailsAheadFailsTheLoadThatWantsIt) {
    Write("scenes/S.json", R"({"objects": [{"template": "Broken"}]})");
    Write("templates/Broken.json", R"({"name": )");
    Resources ahead;
    // The template's text stops after the key, so it cannot be parsed. That error must not come
    // out here or at the scene's own load, but only at the Load that asks for the template.
    ahead.PrefetchDataFile("scenes/S.json");
    EXPECT_NE(ahead.Load<JsonAsset>("scenes/S.json"), nullptr);
    try {
        ahead.Load<JsonAsset>("templates/Broken.json");
        ADD_FAILURE() << "a broken template loaded";
    } catch (const SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("Broken.json: not valid JSON"), std::string::npos)
            << e.what();
    }
}

TEST_F(ResourcePrefetchTest, WorkLeftUnclaimedIsDroppedAtTheNextPrefetch) {
    Write("scenes/S.json", R"({"objects": [{"template": "Late"}]})");
    Write("templates/Late.json", R"({"name": "Before"})");
    Resources ahead;
    ahead.PrefetchDataFile("scenes/S.json");
    // The first prefetch may have read the template before this rewrite. The load below must give
    // "After" all the same, so the second prefetch has to drop that earlier result.
    Write("templates/Late.json", R"({"name": "After"})");
    ahead.PrefetchDataFile("scenes/None.json");
    auto late = ahead.Load<JsonAsset>("templates/Late.json");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->json["name"], "After");
    EXPECT_EQ(ahead.Load<JsonAsset>("scenes/None.json"), nullptr);
}

}  // namespace
