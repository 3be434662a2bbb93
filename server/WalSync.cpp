#include "server/WalSync.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace scores {
namespace {

std::runtime_error SystemError(const std::string& what) {
    return std::runtime_error(what + ": " + std::strerror(errno));
}

}  // namespace

WalSync::WalSync(const std::string& database) : path_(database + "-wal") {
    fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) throw SystemError("cannot open " + path_);
    // The log's own directory entry, once, so that a power cut cannot lose the whole file.
    std::filesystem::path folder = std::filesystem::path(path_).parent_path();
    if (folder.empty()) folder = ".";
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = dir >= 0 && ::fsync(dir) == 0;
    if (dir >= 0) ::close(dir);
    if (!synced) {
        ::close(fd_);
        throw SystemError("cannot sync " + folder.string());
    }
}

WalSync::~WalSync() { ::close(fd_); }

void WalSync::Sync() {
    // A sync reaches the file, not the descriptor: it must still be the log SQLite writes.
    struct stat opened {}, now {};
    if (::fstat(fd_, &opened) != 0 || ::stat(path_.c_str(), &now) != 0 ||
        opened.st_ino != now.st_ino || opened.st_dev != now.st_dev) {
        throw std::runtime_error(path_ + " is no longer the log that was opened");
    }
    if (::fdatasync(fd_) != 0) throw SystemError("cannot sync " + path_);
}

}  // namespace scores
