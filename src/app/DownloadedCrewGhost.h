// The crew's ghost from the score server: the replay of the top row of the crew's board for
// the course (online::ReplayDownload), then, since an upload carries only the controls, its
// pose track ridden for it by this game's own headless re-run in a child process
// (`kelkka --headless --replay IN --record OUT`) in a scratch folder. Neither keeps a frame
// waiting; each failure only says so in the log.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include <sys/types.h>

#include "race/ghost/CrewGhostSource.h"

namespace online {
class ReplayDownload;
}

namespace kelkka {

class DownloadedCrewGhost : public CrewGhostSource {
public:
    // `program` re-runs the download: this game's own, unless a test names another.
    explicit DownloadedCrewGhost(std::filesystem::path program = ThisProgram());
    static std::filesystem::path ThisProgram();
    ~DownloadedCrewGhost() override;

    void Fetch(platform::Engine& engine, int course, Done done) override;
    void Poll(platform::Engine& engine) override;

private:
    void StartRerun(const replay::Replay& run);
    void Answer(std::optional<CrewGhostAnswer> answer, const std::string& failure = {});
    void Stop();

    Done done_;
    std::shared_ptr<online::ReplayDownload> download_;
    std::filesystem::path program_;
    std::filesystem::path folder_;  // the re-run's files
    pid_t child_ = -1;
    std::string rider_;
};

}  // namespace kelkka
