/*
 * Sets up and tears down what the advert tests share. The in-memory preference store is installed
 * before a game is created and removed only after the game is destroyed, so a running game has a
 * store throughout.
 */
#include "AdsTest.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/services/prefs/MemoryPrefsStore.h"
#include "platform/services/prefs/PrefsStore.h"

namespace ads::test {

void AdsTest::SetUp() {
    platform::SetActivePrefsStore(std::make_unique<platform::MemoryPrefsStore>());
}

void AdsTest::TearDown() {
    game_.reset();
    platform::SetActivePrefsStore(nullptr);
}

kelkka::Game& AdsTest::StartGame(bool houseAdverts) {
    kelkka::GameOptions options;
    options.dataDir = dir_.Path();
    options.houseAdverts = houseAdverts;
    // On a second call the new game is built before the old one is destroyed, and references into
    // the old one go stale.
    game_ = std::make_unique<kelkka::Game>(options);
    game_->LoadScene("Sandbox");
    return *game_;
}

RewardVideo& AdsTest::AddController(const std::string& name) {
    return *engine().CreateObject(name).AddComponent<RewardVideo>();
}

std::vector<std::string> AdsTest::Lines() const {
    std::vector<std::string> lines;
    for (const platform::LogEntry& e : log_.Entries()) lines.push_back(e.text);
    return lines;
}

std::vector<std::string> AdsTest::NewLines() {
    std::vector<std::string> lines = Lines();
    // Cuts off by count what earlier calls returned, which relies on the log only growing.
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(seen_));
    seen_ = log_.Entries().size();
    return lines;
}

int AdsTest::Count(const std::string& line) const {
    const auto lines = Lines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace ads::test
