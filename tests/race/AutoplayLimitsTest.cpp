// Headless rides of courses that cannot end: each is an error, never a hang or a quiet
// exit 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/AutoplayRun.h"
#include "app/Game.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneError.h"
#include "platform/services/prefs/PrefsStore.h"
#include "support/AssetOverlay.h"
#include "support/TempDir.h"

namespace {

// The shipped data with Level0 replaced by `change` applied to its objects.
class ChangedCourse {
public:
    explicit ChangedCourse(const std::function<void(nlohmann::json& objects)>& change) {
        nlohmann::json level =
            nlohmann::json::parse(std::ifstream(assets_.Shipped() / "scenes" / "Level0.json"));
        change(level["objects"]);
        assets_.WriteScene("Level0", level.dump());
    }

private:
    testsupport::AssetOverlay assets_;
};

nlohmann::json& RaceRoot(nlohmann::json& objects) {
    for (auto& o : objects) {
        if (o.value("template", "") == "RaceRoot") return o;
    }
    throw std::runtime_error("Level0 has no RaceRoot");
}

// Two race roots reload the scene for ever as it starts: an error, not a hang.
TEST(AutoplayLimitsTest, ACourseWithTwoRaceRootsIsASceneErrorNotAHang) {
    ChangedCourse course([](nlohmann::json& objects) { objects.push_back(RaceRoot(objects)); });
    testsupport::TempDir dir;
    kelkka::Game game({.headless = true, .dataDir = dir.Path()});
    try {
        kelkka::RunAutoplay(game, {});
        ADD_FAILURE() << "a course with two race roots rode to an end";
    } catch (const platform::SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("Level0.json"), std::string::npos) << e.what();
    }
    platform::SetActivePrefsStore(nullptr);
}

// Scene time stands still in a scene frozen without an ending, so frames bound every run
// whatever its scene-time limit.
TEST(AutoplayLimitsTest, ARunPastTheFrameLimitStopsAsATimeout) {
    testsupport::TempDir dir;
    kelkka::AutoplayResult result;
    {
        kelkka::Game game({.headless = true, .dataDir = dir.Path()});
        kelkka::AutoplayOptions options;
        options.maxFrames = 300;
        options.maxSimSeconds = 1e9;
        result = kelkka::RunAutoplay(game, options);
    }
    platform::SetActivePrefsStore(nullptr);
    EXPECT_EQ(result.ending, "timeout") << result.ToJson().dump();
    EXPECT_LE(result.frames, 301u) << result.ToJson().dump();
}

TEST(AutoplayLimitsTest, ACourseWithoutARaceControllerIsASceneError) {
    ChangedCourse course([](nlohmann::json& objects) {
        nlohmann::json kept = nlohmann::json::array();
        for (auto& o : objects) {
            if (o.value("template", "") != "RaceRoot") kept.push_back(o);
        }
        objects = kept;
    });
    testsupport::TempDir dir;
    kelkka::Game game({.headless = true, .dataDir = dir.Path()});
    try {
        kelkka::RunAutoplay(game, {});
        ADD_FAILURE() << "a course without a race controller rode to an end";
    } catch (const platform::SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("Level0.json"), std::string::npos) << e.what();
    }
    platform::SetActivePrefsStore(nullptr);
}

}  // namespace
