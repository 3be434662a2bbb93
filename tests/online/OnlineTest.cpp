/*
 * Gives the online tests a game of their own and the means to drive it. The folder, save store and
 * server address are prepared first, StartGame then builds the game on them, and StepUntil
 * advances it, so StepUntil needs a started game. The table helpers bypass the game and go through
 * the save store that SetUp made active.
 */
#include "OnlineTest.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "online/HSController.h"
#include "platform/services/prefs/MemoryPrefsStore.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace online::test {

using savedstate::SPrefs;
namespace keys = savedstate::keys;

void WriteSecretFile(const std::filesystem::path& dir) {
    const std::filesystem::path file = dir / "scores-secret";
    std::ofstream(file) << TEST_SECRET << '\n';
    std::filesystem::permissions(
        file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

void OnlineTest::SetUp() {
    WriteSecretFile(dir_.Path());
    platform::SetActivePrefsStore(std::make_unique<platform::MemoryPrefsStore>());
    // The flag is static, so a value left by an earlier test in the same process would otherwise
    // carry over.
    HSController::SetKantaOK(false);
}

void OnlineTest::TearDown() {
    // The game is destroyed while the address and the save store it ran with are still in place.
    game_.reset();
    unsetenv("KELKKA_ONLINE_SERVER_URL");
    platform::SetActivePrefsStore(nullptr);
}

void OnlineTest::UseServer(const std::string& baseUrl) {
    setenv("KELKKA_ONLINE_SERVER_URL", baseUrl.c_str(), 1);
}

kelkka::Game& OnlineTest::StartGame(bool scriptedHttp) {
    kelkka::GameOptions options;
    options.dataDir = dir_.Path();
    options.scriptedHttp = scriptedHttp;
    game_ = std::make_unique<kelkka::Game>(options);
    return *game_;
}

bool OnlineTest::StepUntil(const std::function<bool()>& done, double boundSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(boundSeconds);
    // A condition that already holds runs no frame. The bound is checked between frames only, so a
    // slow frame can overrun it.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        game_->Step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::vector<Row> OnlineTest::StoredTable(int course) {
    std::vector<Row> rows;
    for (int rank = 1; rank <= 10; ++rank) {
        rows.push_back({SPrefs::GetString(keys::BestNimi(rank, course)),
                        SPrefs::GetFloat(keys::BestTime(rank, course))});
    }
    return rows;
}

void OnlineTest::StoreTable(int course, const std::vector<Row>& rows) {
    // Writes only as many ranks as there are rows, from rank 1; lower ranks keep what they had.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int rank = static_cast<int>(i) + 1;
        SPrefs::SetString(keys::BestNimi(rank, course), rows[i].name);
        SPrefs::SetFloat(keys::BestTime(rank, course), rows[i].time);
    }
}

std::vector<Row> OnlineTest::OldTable() {
    std::vector<Row> rows;
    for (int rank = 1; rank <= 10; ++rank) {
        rows.push_back({"old " + std::to_string(rank), 200.0f + static_cast<float>(rank)});
    }
    return rows;
}

}  // namespace online::test
