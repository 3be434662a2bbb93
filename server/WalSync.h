// Puts an SQLite write-ahead log on disk apart from the commits that wrote it: the writer
// commits without a sync and goes on with the next transaction while another thread syncs
// the log, so one sync covers every commit made before it began.
#pragma once

#include <string>

namespace scores {

class WalSync {
public:
    // `database`: the file whose log ("-wal" beside it) is synced; the log must exist.
    explicit WalSync(const std::string& database);
    ~WalSync();
    WalSync(const WalSync&) = delete;
    WalSync& operator=(const WalSync&) = delete;

    // Every commit that returned before this call is on disk when it returns. Throws when
    // the sync fails or the log is no longer the file opened (then nothing is confirmed).
    void Sync();

private:
    std::string path_;
    int fd_ = -1;
};

}  // namespace scores
