// A whole file read into memory in one go: parsing from memory is several times faster than
// pulling characters through a stream.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The file's bytes, or nothing when it cannot be opened.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& file);

}  // namespace platform
