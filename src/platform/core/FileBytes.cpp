#include "platform/core/FileBytes.h"

#include <cstdio>
#include <memory>

namespace platform {

std::optional<std::string> ReadFileBytes(const std::filesystem::path& file) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!in) return std::nullopt;
    std::string bytes;
    char chunk[1 << 16];
    for (;;) {
        const size_t got = std::fread(chunk, 1, sizeof chunk, in.get());
        bytes.append(chunk, got);
        if (got < sizeof chunk) break;
    }
    if (std::ferror(in.get())) return std::nullopt;
    return bytes;
}

}  // namespace platform
