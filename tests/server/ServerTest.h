// A test case with its own folder, secret file, empty database and running server.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ScoreClient.h"
#include "ServerProcess.h"
#include "TestDatabase.h"

namespace scores::testing {

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts (or restarts) the server with the test's database and secret; the rate limits
    // are off unless `extraArgs` sets them.
    void StartServer(std::vector<std::string> extraArgs = {});
    ScoreClient Client() { return ScoreClient(server_->Port()); }
    std::string AccessLogText() const;

    std::filesystem::path dir_;
    std::filesystem::path secretFile_;
    std::optional<TestDatabase> database_;
    std::unique_ptr<ServerProcess> server_;
};

}  // namespace scores::testing
