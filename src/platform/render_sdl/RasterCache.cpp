/*
 * Looks for a picture's pixels on disk and calls the rasteriser when no matching entry is found.
 * CachedRaster hashes the source bytes, names the file after path and size, and tries ReadEntry;
 * on a miss it runs the callback and stores the result through WriteEntry. Storing is best effort:
 * a failure there is swallowed and the caller still gets its picture.
 */
#include "platform/render_sdl/RasterCache.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <unistd.h>

#include "platform/core/FileBytes.h"

namespace platform {

namespace {

constexpr char kMagic[4] = {'K', 'R', 'C', '1'};

// Written and read back as raw memory in the machine's own byte order, with the pixels right
// behind it. A changed layout needs a new magic, so that old entries are refused.
struct Header {
    char magic[4];
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t reserved;
    std::uint64_t sourceHash;
};
static_assert(sizeof(Header) == 24);

bool ReadEntry(const std::filesystem::path& file, std::uint64_t sourceHash, int width, int height,
               Raster& out) {
    const std::optional<std::string> bytes = ReadFileBytes(file);
    const size_t pixelBytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    // The exact length is checked before anything is copied: a 64 by 32 entry must be 24 + 8192 =
    // 8216 bytes.
    if (!bytes || bytes->size() != sizeof(Header) + pixelBytes) return false;
    Header h;
    std::memcpy(&h, bytes->data(), sizeof h);
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.sourceHash != sourceHash ||
        h.width != static_cast<std::uint32_t>(width) ||
        h.height != static_cast<std::uint32_t>(height)) {
        return false;
    }
    out.width = width;
    out.height = height;
    out.pixels.resize(pixelBytes / 4);
    std::memcpy(out.pixels.data(), bytes->data() + sizeof h, pixelBytes);
    return true;
}

// Written beside the entry and renamed over it, so a reader never sees half an entry.
void WriteEntry(const std::filesystem::path& file, std::uint64_t sourceHash, const Raster& r) {
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.width = static_cast<std::uint32_t>(r.width);
    h.height = static_cast<std::uint32_t>(r.height);
    h.sourceHash = sourceHash;
    std::filesystem::path temp = file;
    temp += ".tmp" + std::to_string(::getpid());
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(temp.c_str(), "wb"), &std::fclose);
    if (!out) return;
    const size_t pixelBytes = r.pixels.size() * 4;
    const bool written = std::fwrite(&h, sizeof h, 1, out.get()) == 1 &&
                         std::fwrite(r.pixels.data(), 1, pixelBytes, out.get()) == pixelBytes;
    // Closing writes out what stdio still buffers, so a full disk may show up only here. Releasing
    // the pointer first keeps the deleter from closing the file a second time.
    const bool closed = std::fclose(out.release()) == 0;
    std::error_code ec;
    if (written && closed) std::filesystem::rename(temp, file, ec);
    if (!written || !closed || ec) std::filesystem::remove(temp, ec);
}

}  // namespace

std::uint64_t RasterHash(std::string_view bytes, std::uint64_t seed) {
    std::uint64_t h = seed;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string RasterEntryName(const std::filesystem::path& source, int width, int height) {
    const std::string key =
        source.lexically_normal().string() + "@" + std::to_string(width) + "x" + std::to_string(height);
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.argb",
                  static_cast<unsigned long long>(RasterHash(key)));
    return name;
}

Raster CachedRaster(const std::filesystem::path& cacheDir, const std::filesystem::path& source,
                    std::string_view sourceBytes, int width, int height,
                    const std::function<Raster()>& rasterise) {
    const std::uint64_t sourceHash = RasterHash(sourceBytes);
    const std::filesystem::path file = cacheDir / RasterEntryName(source, width, height);
    Raster r;
    if (ReadEntry(file, sourceHash, width, height, r)) return r;
    r = rasterise();
    // A failed or wrongly sized result still goes back to the caller but is not stored, as
    // ReadEntry would refuse it next time.
    if (r.width == width && r.height == height && !r.pixels.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(cacheDir, ec);
        WriteEntry(file, sourceHash, r);
    }
    return r;
}

}  // namespace platform
