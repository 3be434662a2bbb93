// A headless game with its own player folder (holding the hash secret where the settings
// look for it), an in-memory save store, the score server address of the test's choosing
// and the debug log captured.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "app/Game.h"
#include "platform/core/Log.h"

namespace online::test {

// 19 lower-case letters and digits, as the real one.
inline constexpr const char* TEST_SECRET = "k3lkk4s3cr3tf0rt3st";

// Writes the secret, as the start script does, into `dir`/scores-secret.
void WriteSecretFile(const std::filesystem::path& dir);

struct Row {
    std::string name;
    float time = 0;
    bool operator==(const Row&) const = default;
};

class OnlineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The base URL the game's settings give for the score server.
    void UseServer(const std::string& baseUrl);
    kelkka::Game& StartGame(bool scriptedHttp = false);
    // Runs frames (with a short real pause each, as a player's frames take real time)
    // until `done` holds; false if it does not within a generous bound.
    bool StepUntil(const std::function<bool()>& done, double boundSeconds = 30);

    // Rows 1 to 10 of a course's stored best-time table.
    static std::vector<Row> StoredTable(int course);
    static void StoreTable(int course, const std::vector<Row>& rows);
    // Ten rows of "old" entries, for telling untouched rows from written ones.
    static std::vector<Row> OldTable();

    testsupport::TempDir dir_;
    platform::LogCapture log_;
    std::unique_ptr<kelkka::Game> game_;
};

}  // namespace online::test
