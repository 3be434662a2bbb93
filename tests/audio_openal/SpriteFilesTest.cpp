// The shipped sprites: every SVG in data/sprites is listed in the folder's README, renders
// with SDL_image to a picture of the listed size with something drawn on it, and the
// rider's outfits have all their parts.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/render/Texture.h"

namespace {

const std::filesystem::path kSprites = std::filesystem::path(KELKKA_DATA_DIR) / "sprites";

struct Size {
    int width = 0;
    int height = 0;
};

// "| `kuski/1/kypara.svg` | 42 x 42 | …" rows, by path.
std::map<std::string, Size> ReadmeSizes() {
    std::ifstream in(kSprites / "README.md");
    std::map<std::string, Size> sizes;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("| `", 0) != 0) continue;
        const size_t end = line.find('`', 3);
        Size size;
        if (std::sscanf(line.c_str() + end + 1, " | %d x %d", &size.width, &size.height) == 2) {
            sizes[line.substr(3, end - 3)] = size;
        }
    }
    return sizes;
}

// The share of pixels that are not fully transparent.
double CoveredShare(SDL_Surface* picture) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    long covered = 0;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) covered += row[x * 4 + 3] > 0;
    }
    const double share = static_cast<double>(covered) / (rgba->w * rgba->h);
    SDL_FreeSurface(rgba);
    return share;
}

TEST(SpriteFiles, EverySvgRendersAtItsListedSizeWithSomethingDrawn) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const std::map<std::string, Size> listed = ReadmeSizes();
    ASSERT_FALSE(listed.empty());
    int seen = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kSprites)) {
        if (entry.path().extension() != ".svg") continue;
        ++seen;
        const std::string path = std::filesystem::relative(entry.path(), kSprites).string();
        SCOPED_TRACE(path);
        auto size = listed.find(path);
        ASSERT_NE(size, listed.end()) << "not listed in data/sprites/README.md";

        SDL_Surface* picture = IMG_Load(entry.path().c_str());
        ASSERT_NE(picture, nullptr) << IMG_GetError();
        EXPECT_EQ(picture->w, size->second.width);
        EXPECT_EQ(picture->h, size->second.height);
        EXPECT_GT(CoveredShare(picture), 0.02) << "nearly nothing drawn";
        SDL_FreeSurface(picture);

        // The engine sizes sprites from the file's header without decoding it; both agree.
        const std::shared_ptr<platform::Texture> texture =
            platform::Texture::LoadResource(entry.path());
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width, size->second.width);
        EXPECT_EQ(texture->height, size->second.height);
    }
    EXPECT_EQ(seen, static_cast<int>(listed.size())) << "the README lists files that are gone";
}

TEST(SpriteFiles, EveryOutfitHasTheSevenPartsTheRiderIsDressedIn) {
    for (int outfit = 1; outfit <= 5; ++outfit) {
        for (const char* part :
             {"saari", "kenka", "yla_torso", "ala_torso", "hauis", "kypara", "kyynasrvarsi"}) {
            const std::filesystem::path path =
                kSprites / "kuski" / std::to_string(outfit) / (std::string(part) + ".svg");
            EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
        }
    }
}

}  // namespace
