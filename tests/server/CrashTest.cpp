// A server killed outright under a stream of posts loses no post it had answered with
// success.
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "ServerTest.h"
#include "online/protocol/Requests.h"

namespace scores::testing {
namespace {

using CrashTest = ServerTest;

TEST_F(CrashTest, SigkillLosesNoAnsweredPost) {
    StartServer();
    constexpr int CLIENTS = 4;
    std::mutex mutex;
    std::vector<int> answered;  // numbers of the riders whose posts were answered with 200
    std::atomic<bool> killed{false};
    std::vector<std::thread> clients;
    for (int c = 0; c < CLIENTS; ++c) {
        clients.emplace_back([&, c] {
            ScoreClient client = Client();
            // Every post has its own rider, so each can be checked after the restart.
            for (int i = 0; !killed; ++i) {
                const int rider = c * 100000 + i;
                const HttpAnswer answer =
                    client.Post("r" + std::to_string(rider), "10.5", "levelcrewtf0", "tundrafox");
                if (answer.status == 0) return;  // the server is gone
                ASSERT_EQ(answer.status, 200u);
                std::lock_guard lock(mutex);
                answered.push_back(rider);
            }
        });
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        {
            std::lock_guard lock(mutex);
            if (answered.size() >= 400) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    server_->Signal(SIGKILL);
    killed = true;
    EXPECT_EQ(server_->Wait(), 128 + SIGKILL);
    for (std::thread& t : clients) t.join();
    ASSERT_GE(answered.size(), 400u);

    StartServer();
    std::string riders;
    for (int rider : answered) riders += (riders.empty() ? "'r" : ",'r") + std::to_string(rider) + "'";
    EXPECT_EQ(database_->Query("SELECT count(DISTINCT name) FROM posts WHERE name IN (" + riders +
                               ")"),
              std::to_string(answered.size()))
        << "a post answered 200 is lost";
    EXPECT_GE(database_->CountRows("posts"), static_cast<long long>(answered.size()));
}

}  // namespace
}  // namespace scores::testing
