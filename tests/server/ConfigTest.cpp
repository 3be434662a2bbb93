// Settings from flags and the environment.
#include <gtest/gtest.h>

#include <map>

#include "server/ScoreStore.h"
#include "server/ServerConfig.h"

namespace scores {
namespace {

// Stands in for the process environment, so settings on the machine running the tests cannot leak
// into a case. A name missing from the map is answered with nullopt, which is distinct from a
// variable set to an empty string.
ConfigResult Parse(std::vector<std::string> args, std::map<std::string, std::string> env = {}) {
    return ParseConfig(args, [&](const std::string& name) -> std::optional<std::string> {
        const auto found = env.find(name);
        if (found == env.end()) return std::nullopt;
        return found->second;
    });
}

TEST(ServerConfig, FlagsSetEverySettingAndWinOverTheEnvironment) {
    // Both spellings of a flag are used, "--db=value" and "--listen value". The thread count is
    // given twice, 3 by flag and 7 by variable, and 3 must win; the secret file, the connection
    // cap and verified-only come from variables alone.
    const ConfigResult result =
        Parse({"--listen", "[::1]:9000", "--db=postgresql://db/scores", "--threads", "3",
               "--post-rate", "0", "--read-timeout", "2.5", "--sqlite-sync", "normal",
               "--fastest-time", "levelcrewtf1=41.5,levelcrewtf2=45", "--verifier-games",
               "/opt/kelkka-a/kelkka,/opt/kelkka-b/kelkka", "--verify-wall", "5"},
              {{"KELKKA_SCORES_THREADS", "7"},
               {"KELKKA_SCORES_VERIFIED_ONLY", "1"},
               {"KELKKA_SCORES_SECRET_FILE", "/run/secret"},
               {"KELKKA_SCORES_MAX_CONNECTIONS", "50"}});
    // The assertion has to stop the test here, because the next line dereferences the optional.
    ASSERT_TRUE(result.config) << result.error;
    const ServerConfig& c = *result.config;
    // The brackets in "[::1]:9000" keep the address's own colons apart from the one before the
    // port, and they are not part of the stored address.
    EXPECT_EQ(c.listenAddress, "::1");
    EXPECT_EQ(c.listenPort, 9000);
    EXPECT_EQ(c.database, "postgresql://db/scores");
    EXPECT_EQ(c.threads, 3u);
    // Zero is a valid post rate, while a read time-out of zero is refused in the next test.
    EXPECT_EQ(c.postsPerMinute, 0);
    EXPECT_EQ(c.readTimeoutSeconds, 2.5);
    EXPECT_FALSE(c.durableCommits);
    EXPECT_EQ(c.secretFile, "/run/secret");
    EXPECT_EQ(c.maxConnections, 50u);
    EXPECT_EQ(c.fastestTimes, (std::map<std::string, float>{{"levelcrewtf1", 41.5f},
                                                             {"levelcrewtf2", 45.0f}}));
    EXPECT_EQ(c.verifierGames,
              (std::vector<std::string>{"/opt/kelkka-a/kelkka", "/opt/kelkka-b/kelkka"}));
    EXPECT_EQ(c.verifyWallSeconds, 5);
    EXPECT_TRUE(c.verifiedOnly);
    EXPECT_FALSE(Parse({}).config->verifiedOnly) << "boards list every row by default";
}

TEST(ServerConfig, RefusesBadValuesAndTheSecretOnTheCommandLine) {
    // Each row carries one fault: an address without a port, a port above 65535, a database
    // without a scheme, a course that does not exist, a course without its time, an empty item
    // between commas, a flag without its value.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--listen", "1.2.3.4"},
                                               {"--listen", "1.2.3.4:70000"},
                                               {"--threads", "-1"},
                                               {"--read-timeout", "0"},
                                               {"--db", "file.db"},
                                               {"--sqlite-sync", "off"},
                                               {"--fastest-time", "levelcrewtf9=30"},
                                               {"--fastest-time", "levelcrewtf0"},
                                               {"--verifier-games", "a,,b"},
                                               {"--verifiers", "0"},
                                               {"--verify-memory", "1"},
                                               {"--threads"},
                                               {"--secret", "x"},
                                               {"--secret=x"},
                                               {"--unknown"}}) {
        const ConfigResult result = Parse(args);
        // The label is the flag alone, so rows that share a flag, such as the two for --listen,
        // print the same one.
        EXPECT_FALSE(result.config) << args.front();
        EXPECT_FALSE(result.error.empty());
    }
    // A bad value from a variable is refused just as one from a flag is, rather than falling back
    // to the default.
    EXPECT_FALSE(Parse({}, {{"KELKKA_SCORES_THREADS", "x"}}).config);
}

// A password can stand after the user name or among the query parameters; just that part becomes
// "***", and a URL without one comes back unchanged.
TEST(RedactedUrl, HidesPasswords) {
    EXPECT_EQ(RedactedUrl("postgresql://kelkka:hunter2@db:5432/scores"),
              "postgresql://kelkka:***@db:5432/scores");
    EXPECT_EQ(RedactedUrl("postgresql:///scores?host=/tmp&password=hunter2&user=k"),
              "postgresql:///scores?host=/tmp&password=***&user=k");
    EXPECT_EQ(RedactedUrl("sqlite:/var/lib/scores.db"), "sqlite:/var/lib/scores.db");
}

}  // namespace
}  // namespace scores
