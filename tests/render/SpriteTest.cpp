/*
 * Checks how picture sizes are read from PNG and SVG data, and how sprites are built from files,
 * from downloaded textures and from scene data. Sizes come from headers alone, so the PNG tests
 * use bytes that hold no image. Tests that load files point the asset directory at the test data
 * first and reset it at the end, since it outlives each test's engine.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/FieldDump.h"
#include "platform/core/Paths.h"
#include "platform/render/RenderRegistration.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

using namespace platform;

namespace {

// Builds the signature and the IHDR chunk up to the end of its data, with no checksum and no
// pixels. The chunk length of 13 is made up of width and height at four bytes each and the five
// bytes added last.
std::vector<std::uint8_t> PngHeader(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                   0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (std::uint32_t v : {width, height}) {
        // PNG stores numbers with the highest byte first, so 300 becomes 0, 0, 1, 44.
        for (int shift = 24; shift >= 0; shift -= 8)
            b.push_back(static_cast<std::uint8_t>(v >> shift));
    }
    b.insert(b.end(), {8, 6, 0, 0, 0});
    return b;
}

TEST(TextureTest, PictureSizesComeFromTheirHeaders) {
    EXPECT_EQ(PngSize(PngHeader(300, 20)), glm::ivec2(300, 20));
    std::vector<std::uint8_t> notPng = PngHeader(300, 20);
    // Breaks the signature while the size fields stay intact, so a reader that skipped the
    // signature would still answer 300 by 20.
    notPng[1] = 'J';
    EXPECT_EQ(PngSize(notPng), glm::ivec2(0, 0));
    EXPECT_EQ(PngSize(std::vector<std::uint8_t>(10, 0)), glm::ivec2(0, 0));

    // The rows pin down that a fractional size is rounded (45.6px gives 46), that the viewBox
    // serves when width and height are absent, with its last two numbers as the size, and that
    // commas separate its numbers as well as spaces do.
    const struct {
        const char* svg;
        glm::ivec2 size;
    } cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="45.6px">)", {120, 46}},
        {R"(<?xml version="1.0"?><svg viewBox="0 0 256 128" xmlns="...">)", {256, 128}},
        {R"(<svg viewBox="-5,-5, 30,40">)", {30, 40}},
        // stroke-width is not width
        {R"(<svg stroke-width="3" viewBox="0 0 10 20" >)", {10, 20}},
        {R"(<html></html>)", {0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(SvgSize(c.svg), c.size) << c.svg;

    Texture downloaded(4, 4);
    EXPECT_FALSE(downloaded.LoadImage({1, 2, 3}));
    // A failed load leaves the old size in place.
    EXPECT_EQ(downloaded.width, 4);
    EXPECT_TRUE(downloaded.LoadImage(PngHeader(512, 256)));
    EXPECT_EQ(downloaded.width, 512);
    EXPECT_EQ(downloaded.height, 256);
    EXPECT_FALSE(downloaded.encoded.empty());
}

TEST(SpriteTest, LoadsByPathWithOrWithoutExtensionAsTheWholePicture) {
    SetAssetDir(RENDER_TEST_DATA);
    Engine engine;
    auto bare = engine.resources().Load<Sprite>("sprites/track");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->rect, glm::vec4(0, 0, 64, 32));
    EXPECT_EQ(bare->pivot, glm::vec2(0.5f));
    // At 100 pixels a unit, 64 by 32 pixels make 0.64 by 0.32 units.
    EXPECT_EQ(bare->boundsSize(), glm::vec2(0.64f, 0.32f));
    EXPECT_NE(engine.resources().Load<Sprite>("sprites/track.svg"), nullptr);
    EXPECT_EQ(engine.resources().Load<Sprite>("sprites/none"), nullptr);

    // A sprite made from a downloaded picture: lower-left pivot, 100 pixels a unit.
    auto made = Sprite::Create(std::make_shared<Texture>(200, 50), {0, 0, 200, 50}, {0, 0});
    EXPECT_EQ(made->boundsSize(), glm::vec2(2.0f, 0.5f));
    SetAssetDir({});
}

TEST(SpriteTest, RendererReadsItsSpriteAndLookFromSceneData) {
    RegisterRenderComponents();
    SetAssetDir(RENDER_TEST_DATA);
    Engine engine;
    engine.LoadSceneNow("Sprites");
    auto* renderer = engine.Find("Coin")->GetComponent<SpriteRenderer>();
    ASSERT_NE(renderer->sprite, nullptr);
    EXPECT_EQ(renderer->sprite->texture->height, 128);
    EXPECT_EQ(renderer->color, glm::vec4(1, 0.5f, 0, 1));  // alpha defaults to opaque
    EXPECT_EQ(renderer->sortingOrder, -2);
    EXPECT_TRUE(renderer->flipX);
    // The sprite and colour above were read although the component is disabled.
    EXPECT_FALSE(renderer->enabled());
    EXPECT_EQ(DumpFields(*renderer)["sprite"], "sprites/snow");
    // Two renderers of one picture share the loaded sprite.
    EXPECT_EQ(engine.Find("Coin2")->GetComponent<SpriteRenderer>()->sprite, renderer->sprite);
    SetAssetDir({});
}

}  // namespace
