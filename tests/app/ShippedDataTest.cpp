// Every scene and template the game ships loads, wakes and runs a few frames headless.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Game.h"
#include "platform/core/Paths.h"
#include "platform/services/prefs/PrefsStore.h"
#include "support/TempDir.h"

namespace {

// Gives the names of the .json files in an asset folder without their extension, the form in which
// scenes and templates are asked for.
std::vector<std::string> Stems(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(platform::AssetDir() / folder)) {
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    }
    // Directory order is unspecified; sorting makes the tests run in the same order on every
    // machine.
    std::sort(names.begin(), names.end());
    return names;
}

class ShippedDataTest : public ::testing::Test {
protected:
    void TearDown() override { platform::SetActivePrefsStore(nullptr); }
    testsupport::TempDir dir;
    // Refers to the path inside dir, so it must stay declared after it.
    const std::filesystem::path& dataDir = dir.Path();
};

TEST_F(ShippedDataTest, EverySceneLoadsAndRuns) {
    const auto scenes = Stems("scenes");
    // Without this an empty folder would pass, as the loop would check nothing.
    ASSERT_FALSE(scenes.empty());
    for (const auto& scene : scenes) {
        // A new game for each scene keeps objects from carrying over, though the data folder is
        // shared.
        kelkka::Game game({.headless = true, .dataDir = dataDir});
        EXPECT_NO_THROW({
            game.LoadScene(scene);
            game.Step(10);
        }) << scene;
    }
}

TEST_F(ShippedDataTest, EveryTemplateCopies) {
    for (const auto& name : Stems("templates")) {
        kelkka::Game game({.headless = true, .dataDir = dataDir});
        // The copy is placed in a loaded scene, so each template starts from the same one.
        game.LoadScene("Sandbox");
        EXPECT_NO_THROW({
            platform::Object& copy = game.engine().Instantiate(name, {0, 0, 0});
            EXPECT_EQ(copy.name.substr(copy.name.size() - 7), "(Clone)");
            game.Step(2);
        }) << name;
    }
}

}  // namespace
