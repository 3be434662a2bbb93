/*
 * Opens the file, creating it if needed, and holds a flock on it for as long as the descriptor
 * stays open.
 */
#include "server/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace scores {

FileLock::FileLock(const std::string& path)
    : descriptor_(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    if (descriptor_ < 0) {
        throw std::runtime_error("cannot open " + path + ": " + std::strerror(errno));
    }
    // LOCK_NB makes a held lock fail at once instead of waiting for its holder.
    if (flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
        // A constructor that throws gets no destructor call, so the descriptor is closed here.
        close(descriptor_);
        throw std::runtime_error(path +
                                 " is locked: another kelkka-scores uses this database (one "
                                 "process per SQLite file; use PostgreSQL for several)");
    }
}

FileLock::~FileLock() { close(descriptor_); }

}  // namespace scores
