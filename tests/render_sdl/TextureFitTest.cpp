#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/Paths.h"
#include "platform/render/Texture.h"
#include "platform/render_sdl/TextureCache.h"
#include "support/TempDir.h"

using namespace platform;

// A picture is rasterised no finer than its level asks and no coarser than it is drawn, in
// quarter steps of two down from the level's scale.
TEST(RasterScale, FitsTheDrawnSizeInQuarterStepsBelowTheLevel) {
    struct Case {
        float level, drawn, scale;
    };
    const float q = std::exp2(-0.25f);
    const Case cases[] = {
        {1.5f, 0.0f, 1.5f},                 // not drawn yet: the level's scale
        {1.5f, 3.0f, 1.5f},                 // drawn magnified: never finer than the level
        {1.5f, 1.5f, 1.5f},                 // exactly the level
        {1.5f, 1.2f, 1.5f * q},             // the first step still covers 1.2
        {1.5f, 1.5f * q, 1.5f * q},         // a step exactly
        {1.5f, 0.6f, 1.5f * q * q * q * q * q},  // 0.631; the next step, 0.530, is below
        {1.0f, 1e-4f, 1.0f / 16.0f},        // a dot on the screen: a sixteenth at least
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(RasterScaleFor(c.level, c.drawn), c.scale, 1e-4f) << c.level << " " << c.drawn;
    }
}

namespace {

class TextureFit : public ::testing::Test {
protected:
    void SetUp() override {
        SetPlayerDataDir(dir.Path());  // the raster cache goes there
        target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(renderer, nullptr);
        cache = std::make_unique<TextureCache>(renderer);
        cache->SetQuality(1.5f, TextureFilter::Linear, 1280, 720);
        picture = Texture::LoadResource(RENDER_SDL_TEST_DATA "/wide.svg");  // 1000 x 50
        ASSERT_NE(picture, nullptr);
    }
    void TearDown() override {
        cache.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
        SetPlayerDataDir({});
    }
    // The width in texels the picture is held at now (the rasteriser keeps the picture's
    // shape, so a width may come out a texel off the scale's).
    int HeldWidth(const std::function<float()>& drawn = {}) {
        const TextureRegion region = cache->Get(picture, drawn);
        EXPECT_NE(region.texture, nullptr);
        return static_cast<int>(std::lround((region.uv.z - region.uv.x) / region.texel.x));
    }

    testsupport::TempDir dir;
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<TextureCache> cache;
    std::shared_ptr<Texture> picture;
};

int Width(float scale) { return static_cast<int>(std::lround(1000.0f * scale)); }

}  // namespace

TEST_F(TextureFit, APictureAboutToBeDrawnSmallIsRasterisedSmall) {
    EXPECT_NEAR(HeldWidth([] { return 0.5f; }), Width(RasterScaleFor(1.5f, 0.5f)), 1);
    cache->FitToDrawn();  // it fits already: kept as it is
    EXPECT_NEAR(HeldWidth(), Width(RasterScaleFor(1.5f, 0.5f)), 1);
}

// Drawn without a size known beforehand (a mesh), it shrinks once after its first frame;
// drawn larger later it grows, up to the level's scale; drawn smaller again it stays, so
// that zooming out and in does not rasterise it again and again.
TEST_F(TextureFit, FollowsTheLargestSizeItIsDrawnAt) {
    struct Step {
        const char* what;
        float drawn;
        int width;
    };
    const Step steps[] = {
        {"first frame: the level's scale", 0.0f, 1500},
        {"drawn at 0.3", 0.3f, Width(RasterScaleFor(1.5f, 0.3f))},
        {"drawn at 0.9", 0.9f, Width(RasterScaleFor(1.5f, 0.9f))},
        {"drawn at 0.3 again", 0.3f, Width(RasterScaleFor(1.5f, 0.9f))},
        {"drawn at 4", 4.0f, 1500},
    };
    for (const Step& step : steps) {
        if (step.drawn > 0.0f) cache->Drawn(*picture, step.drawn);
        cache->FitToDrawn();
        EXPECT_NEAR(HeldWidth(), step.width, 1) << step.what;
    }
}

TEST_F(TextureFit, ANewScreenSizeForgetsTheDrawnSizes) {
    EXPECT_NEAR(HeldWidth([] { return 0.5f; }), Width(RasterScaleFor(1.5f, 0.5f)), 1);
    cache->SetQuality(1.5f, TextureFilter::Linear, 1920, 1080);
    EXPECT_EQ(HeldWidth(), 1500);
}
