/*
 * Checks the on-disk picture cache behind CachedRaster, using a fake rasteriser whose call count
 * tells a hit from a miss. Get passes the fixture's current cache folder, one fixed source path
 * and the given bytes, and paints only when CachedRaster asks. No test writes a file at the source
 * path, so the bytes passed in are what make an entry stale.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/render_sdl/RasterCache.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

// A stand-in rasteriser that counts its calls and paints from the source's first byte.
struct CountingRasteriser {
    int calls = 0;
    Raster Make(std::string_view source, int w, int h) {
        ++calls;
        Raster r;
        r.width = w;
        r.height = h;
        // The low byte carries the source's first character, so "A..." paints 0xff000041 and
        // "B..." 0xff000042. The source must not be empty.
        r.pixels.assign(static_cast<size_t>(w * h), 0xff000000u | static_cast<unsigned char>(source[0]));
        return r;
    }
};

class RasterCacheTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    // Initialised from dir, so dir has to stay declared above it.
    std::filesystem::path cache = dir.Path() / "rasters";
    std::filesystem::path svg = dir.Path() / "sprite.svg";
    CountingRasteriser painter;

    Raster Get(std::string_view source, int w, int h) {
        return CachedRaster(cache, svg, source, w, h, [&] { return painter.Make(source, w, h); });
    }
    // The name takes no source bytes, so changed bytes at the same size map to the same entry.
    std::filesystem::path Entry(int w, int h) const { return cache / RasterEntryName(svg, w, h); }
};

TEST_F(RasterCacheTest, AStoredPictureIsReadBackUntilItsSourceChanges) {
    const Raster first = Get("A<svg/>", 4, 3);
    EXPECT_EQ(painter.calls, 1);
    ASSERT_TRUE(std::filesystem::exists(Entry(4, 3)));
    const Raster again = Get("A<svg/>", 4, 3);
    EXPECT_EQ(painter.calls, 1);
    EXPECT_EQ(again.pixels, first.pixels);
    EXPECT_EQ(again.width, 4);
    EXPECT_EQ(again.height, 3);
    // Another size is another entry; changed bytes make the entry again.
    Get("A<svg/>", 8, 6);
    EXPECT_EQ(painter.calls, 2);
    const Raster changed = Get("B<svg/>", 4, 3);
    EXPECT_EQ(painter.calls, 3);
    EXPECT_EQ(changed.pixels.front() & 0xffu, static_cast<unsigned>('B'));
    Get("B<svg/>", 4, 3);
    EXPECT_EQ(painter.calls, 3);
}

TEST_F(RasterCacheTest, ADamagedEntryIsMadeAgain) {
    for (const std::string damage : {"cut short", "other magic", "empty"}) {
        // Rasterises in the first round only; later rounds find the entry the previous one
        // repaired.
        Get("A<svg/>", 4, 3);
        const auto size = std::filesystem::file_size(Entry(4, 3));
        if (damage == "cut short") std::filesystem::resize_file(Entry(4, 3), size - 5);
        if (damage == "other magic") {
            // Opening for both in and out keeps the contents, so only the first four bytes change.
            // The stream closes at the brace, before Get reads the file.
            std::fstream f(Entry(4, 3), std::ios::in | std::ios::out | std::ios::binary);
            f.write("XXXX", 4);
        }
        if (damage == "empty") std::filesystem::resize_file(Entry(4, 3), 0);
        const int before = painter.calls;
        const Raster r = Get("A<svg/>", 4, 3);
        EXPECT_EQ(painter.calls, before + 1) << damage;
        EXPECT_EQ(r.pixels.size(), 12u) << damage;
        EXPECT_EQ(std::filesystem::file_size(Entry(4, 3)), size) << damage;
    }
}

TEST_F(RasterCacheTest, AFolderThatCannotBeWrittenOnlyCostsTheRasterising) {
    // A plain file in the middle of the path keeps the cache folder from being created.
    std::ofstream(dir.Path() / "blocker") << "a file where the folder should be";
    cache = dir.Path() / "blocker" / "rasters";
    EXPECT_EQ(Get("A<svg/>", 2, 2).pixels.size(), 4u);
    EXPECT_EQ(Get("A<svg/>", 2, 2).pixels.size(), 4u);
    EXPECT_EQ(painter.calls, 2);
    // A picture that could not be made is not stored.
    cache = dir.Path() / "rasters";
    CachedRaster(cache, svg, "x", 2, 2, [] { return Raster{}; });
    EXPECT_FALSE(std::filesystem::exists(Entry(2, 2)));
}

}  // namespace
