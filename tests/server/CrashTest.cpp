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
    std::vector<int> answered;  // course numbers of the posts answered with 200
    std::atomic<bool> killed{false};
    std::vector<std::thread> clients;
    for (int c = 0; c < CLIENTS; ++c) {
        clients.emplace_back([&, c] {
            ScoreClient client = Client();
            // Every post goes to its own board, so each can be checked after the restart.
            for (int i = 0; !killed; ++i) {
                const int course = c * 100000 + i;
                const HttpAnswer answer =
                    client.Post("rider", "10.5", online::protocol::LevelName(course), "tundrafox");
                if (answer.status == 0) return;  // the server is gone
                ASSERT_EQ(answer.status, 200u);
                std::lock_guard lock(mutex);
                answered.push_back(course);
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
    ScoreClient client = Client();
    for (int course : answered) {
        ASSERT_EQ(client.Fetch(online::protocol::LevelName(course), "tundrafox").body,
                  "rider\t10.5\n")
            << "post to course " << course << " was answered but is lost";
    }
    EXPECT_GE(database_->CountRows("posts"), static_cast<long long>(answered.size()));
}

}  // namespace
}  // namespace scores::testing
