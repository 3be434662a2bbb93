// A headless game on the Sandbox scene with an in-memory save store, the debug log captured,
// and the advert controller on an object of its own.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/RewardVideo.h"
#include "app/Game.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace ads::test {

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // houseAdverts: the desktop's house adverts instead of the scripted plugin.
    kelkka::Game& StartGame(bool houseAdverts = false);
    // A root object of that name carrying the controller; it starts in the next frame.
    RewardVideo& AddController(const std::string& name = "AdController");
    platform::Engine& engine() { return game_->engine(); }

    // The captured log lines, in order.
    std::vector<std::string> Lines() const;
    // The lines logged since the last call.
    std::vector<std::string> NewLines();
    int Count(const std::string& line) const;

    testsupport::TempDir dir_;
    platform::LogCapture log_;
    std::unique_ptr<kelkka::Game> game_;

private:
    std::size_t seen_ = 0;
};

}  // namespace ads::test
