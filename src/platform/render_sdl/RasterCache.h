// Rasterised SVG pictures kept on disk between runs: an entry per source file and pixel
// size, holding the hash of the source bytes it was made from and the ARGB pixels. An entry
// whose source changed, or that is short or damaged, is made again; a folder that cannot be
// written only costs the rasterising.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// FNV-1a, 64 bits: names entries and checks their source.
std::uint64_t RasterHash(std::string_view bytes, std::uint64_t seed = 14695981039346656037ull);

// The entry's file name for a source at a size.
std::string RasterEntryName(const std::filesystem::path& source, int width, int height);

struct Raster {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // ARGB, row by row, no padding
};

// The picture of `sourceBytes` (read from `source`) at width × height: from the entry in
// `cacheDir` when it was made from the same bytes at that size, else from `rasterise`,
// which is then stored. `rasterise` returns an empty raster when it cannot decode.
Raster CachedRaster(const std::filesystem::path& cacheDir, const std::filesystem::path& source,
                    std::string_view sourceBytes, int width, int height,
                    const std::function<Raster()>& rasterise);

}  // namespace platform
