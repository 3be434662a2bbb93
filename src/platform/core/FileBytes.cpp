#include "platform/core/FileBytes.h"

#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace platform {

std::optional<std::string> ReadFileBytes(const std::filesystem::path& file) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!in) return std::nullopt;
    struct stat info {};
    if (::fstat(::fileno(in.get()), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    // Sized from the file at once; a file that grows meanwhile is read to its end.
    std::string bytes(static_cast<size_t>(info.st_size), '\0');
    size_t got = std::fread(bytes.data(), 1, bytes.size(), in.get());
    bytes.resize(got);
    char chunk[1 << 12];
    while ((got = std::fread(chunk, 1, sizeof chunk, in.get())) > 0) bytes.append(chunk, got);
    if (std::ferror(in.get())) return std::nullopt;
    return bytes;
}

}  // namespace platform
