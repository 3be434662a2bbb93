/*
 * Gives each test a private folder with the secret file, database and logs, and starts the server
 * on request. SetUp prepares everything but the server, so a test calls StartServer before Client,
 * which reads the port from server_. Calling StartServer again keeps the folder and database,
 * which the restart tests rely on.
 */
#include "ServerTest.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace scores::testing {

void ServerTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("kelkka-scores-test-" + std::to_string(getpid()) + "-" + info->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    secretFile_ = dir_ / "secret";
    std::ofstream(secretFile_) << TEST_SECRET << '\n';
    std::filesystem::permissions(
        secretFile_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    database_.emplace(dir_);
}

void ServerTest::TearDown() {
    // The server goes first because it writes into the folder removed next; after a failure the
    // folder stays, logs included.
    server_.reset();
    if (!HasFailure()) std::filesystem::remove_all(dir_);
}

void ServerTest::StartServer(std::vector<std::string> extraArgs) {
    // Without this the old server would still run while the new one starts, since assigning the
    // new pointer destroys the old object last.
    server_.reset();
    std::vector<std::string> args{"--db",          database_->Url(),
                                  "--secret-file", secretFile_.string(),
                                  "--threads",     "2",
                                  "--post-rate",   "0",
                                  "--post-ceiling", "0",
                                  "--create-rate", "0",
                                  "--creates-per-hour", "0",
                                  "--replay-rate", "0",
                                  "--replay-read-rate", "0",
                                  "--verify-scratch", dir_.string(),
                                  // Tests pick their times freely; the default fastest
                                  // times have a test of their own.
                                  "--fastest-time",
                                  "levelcrewtf0=1,levelcrewtf1=1,levelcrewtf2=1",
                                  "--access-log",  (dir_ / "access.log").string()};
    // Extra options come last so that a test can override a default, as --replay-rate 1 does after
    // the 0 above.
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    server_ = std::make_unique<ServerProcess>(dir_, args);
    ASSERT_TRUE(server_->Started());
}

std::string ServerTest::AccessLogText() const {
    std::ifstream file(dir_ / "access.log");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace scores::testing
