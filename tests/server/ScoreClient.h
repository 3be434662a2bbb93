// The four signed requests and the three replay requests as the game sends them, over one
// kept-alive connection.
#pragma once

#include <string>

#include "HttpClient.h"

namespace scores::testing {

inline constexpr const char* TEST_SECRET = "k3lkk4t3st1s3cr3t00";

class ScoreClient {
public:
    explicit ScoreClient(unsigned short port, std::string secret = TEST_SECRET);

    HttpAnswer Post(const std::string& name, const std::string& timeText, const std::string& level,
                    const std::string& crew);
    HttpAnswer Fetch(const std::string& level, const std::string& crew);
    HttpAnswer LookUp(const std::string& crew);
    HttpAnswer Create(const std::string& crew);
    // `replayText` as it goes on the wire (EncodeReplayText).
    HttpAnswer Upload(const std::string& name, const std::string& timeText,
                      const std::string& level, const std::string& crew,
                      const std::string& replayText);
    HttpAnswer ReplayBoard(const std::string& level, const std::string& crew);
    HttpAnswer Download(int rank, const std::string& level, const std::string& crew);
    HttpAnswer Get(const std::string& target) { return http_.Get(target); }

private:
    HttpClient http_;
    std::string secret_;
};

}  // namespace scores::testing
