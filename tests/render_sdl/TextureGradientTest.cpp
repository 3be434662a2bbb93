/*
 * Checks which pictures TextureCache reports as gradients, and the end colours it gives for those
 * that are. Each case's colour function is painted onto a surface, saved as PNG in memory and
 * loaded into a Texture, which the cache then turns into a region. One cache on a software
 * renderer serves the whole table.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/render_sdl/TextureCache.h"

using namespace platform;

namespace {

// A 64 x 96 picture from a colour per pixel, as PNG bytes.
std::shared_ptr<Texture> Picture(const std::function<Uint32(int x, int y)>& argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 96, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < s->h; ++y) {
        // The pitch counts bytes and may include padding, so the row is found through a byte
        // pointer before it is read as pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) row[x] = argb(x, y);
    }
    // The memory stream cannot grow, so the buffer starts at 1 MiB, well above the 24576 bytes of
    // raw pixels, and is cut to the written length afterwards.
    std::vector<Uint8> png(1 << 20);
    SDL_RWops* rw = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
    // The 0 leaves the stream open, because its position is still needed as the PNG's length.
    IMG_SavePNG_RW(s, rw, 0);
    png.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    auto texture = std::make_shared<Texture>(64, 96);
    EXPECT_TRUE(texture->LoadImage({png.begin(), png.end()}));
    return texture;
}

Uint32 Grey(int level, int alpha = 255) {
    // The product copies the level into red, green and blue: 40 gives 0x282828. A level above 255
    // would carry into the alpha byte.
    return (static_cast<Uint32>(alpha) << 24) | (static_cast<Uint32>(level) * 0x010101u);
}

}  // namespace

// Only an opaque picture whose rows are each one colour, changing along straight lines
// between its stops, is read as a gradient; its stops are its rows' colours.
TEST(TextureGradient, OnlyEvenRowsChangingSmoothlyMakeAGradient) {
    struct Case {
        const char* what;
        std::function<Uint32(int, int)> pixel;
        bool gradient;
    };
    const Case cases[] = {
        {"dark at the top, light at the bottom", [](int, int y) { return Grey(40 + y * 2); }, true},
        {"one star in it", [](int x, int y) { return Grey(x == 30 && y == 20 ? 250 : 40 + y * 2); }, false},
        {"a sharp step half way", [](int, int y) { return Grey(y < 50 ? 40 : 200); }, false},
        {"see-through at the top", [](int, int y) { return Grey(40 + y * 2, y < 4 ? 0 : 255); }, false},
    };
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    {
        // The inner block ends the cache's life before the renderer it was built on is destroyed.
        TextureCache cache(renderer);
        for (const Case& c : cases) {
            const auto picture = Picture(c.pixel);
            const TextureRegion region = cache.Get(picture);
            EXPECT_EQ(region.gradient, c.gradient) << c.what;
            if (!region.gradient) continue;
            EXPECT_NEAR(region.stops.front().r * 255.0f, 40.0f, 1.0f) << c.what;
            // The last of the 96 rows is y = 95, so its grey is 40 + 190 = 230.
            EXPECT_NEAR(region.stops.back().r * 255.0f, 40.0f + 95 * 2, 1.0f) << c.what;
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}
