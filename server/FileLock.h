// An exclusive lock on a file, held for the life of the object: keeps a second server
// process off a SQLite file, where its cache would go stale.
#pragma once

#include <string>

namespace scores {

class FileLock {
public:
    // Throws std::runtime_error naming the file if another process holds it.
    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int descriptor_;
};

}  // namespace scores
