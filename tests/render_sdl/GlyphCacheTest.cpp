// The real font through the glyph cache: pairs the font kerns ("Te", "Yo") sit closer than
// their letters' own advances, a pair it does not kern keeps them, and a letter that overhangs
// its pen is drawn from its own left edge.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render_sdl/GlyphCache.h"

using namespace platform;

TEST(GlyphCache, KernedPairsOfTheShippedFontSitCloser) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        GlyphCache glyphs(renderer);
        FontFace* face = glyphs.Face("DejaVuSans", 48);
        if (!face) GTEST_SKIP() << "DejaVuSans.ttf is not installed";
        for (auto [a, b] : {std::pair{U'T', U'e'}, std::pair{U'Y', U'o'}}) {
            EXPECT_LT(glyphs.Advance(*face, a, b), glyphs.GlyphOf(*face, b).advance) << char(a) << char(b);
        }
        EXPECT_EQ(glyphs.Advance(*face, U'o', U'o'), glyphs.GlyphOf(*face, U'o').advance);
        EXPECT_EQ(glyphs.Advance(*face, 0, U'e'), glyphs.GlyphOf(*face, U'e').advance);
        EXPECT_LT(glyphs.GlyphOf(*face, U'T').left, 0.0f);
        EXPECT_EQ(glyphs.GlyphOf(*face, U'e').left, 0.0f);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_Quit();
}
