#include <gtest/gtest.h>

#include "platform/render_sdl/RenderQuality.h"
#include "platform/render_sdl/TextLayout.h"

using namespace platform;

namespace {

// Every character 10 pixels wide, except that "AV" kerns by -3.
float Advance(char32_t previous, char32_t code) {
    return 10.0f + (previous == U'A' && code == U'V' ? -3.0f : 0.0f);
}

const FontMetrics kFont{15.0f, 20.0f};

TEST(TextLayout, AlignmentPlacesTheBlockInItsRectangle) {
    const struct {
        TextAnchor anchor;
        glm::vec2 firstPen;
    } cases[] = {
        {TextAnchor::UpperLeft, {0, 15}},     {TextAnchor::UpperCenter, {35, 15}},
        {TextAnchor::UpperRight, {70, 15}},   {TextAnchor::MiddleLeft, {0, 30}},
        {TextAnchor::MiddleCenter, {35, 30}}, {TextAnchor::MiddleRight, {70, 30}},
        {TextAnchor::LowerLeft, {0, 45}},     {TextAnchor::LowerCenter, {35, 45}},
        {TextAnchor::LowerRight, {70, 45}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        const TextLayoutResult r = LayoutText("abc", {100, 50}, c.anchor, kFont, Advance);
        EXPECT_EQ(r.pens[0], c.firstPen);
        EXPECT_EQ(r.pens[3], c.firstPen + glm::vec2(30, 0));  // the caret after the text
    }
}

TEST(TextLayout, BreaksAtNewlinesAndBeforeAWordThatWouldOverflow) {
    // "aaa bbb" is 70 wide; "ccc" would end at 110 > 75.
    const TextLayoutResult r =
        LayoutText("aaa bbb ccc\nd", {75, 100}, TextAnchor::UpperLeft, kFont, Advance);
    EXPECT_EQ(r.lineCount, 3);
    EXPECT_EQ(r.pens[4], glm::vec2(40, 15));  // first "b"
    EXPECT_EQ(r.pens[8], glm::vec2(0, 35));   // "ccc" starts the second line
    EXPECT_EQ(r.pens[12], glm::vec2(0, 55));  // "d" after the newline
    // Centred lines leave out the space they broke at.
    const TextLayoutResult centred =
        LayoutText("aaa bbb ccc", {75, 100}, TextAnchor::UpperCenter, kFont, Advance);
    EXPECT_EQ(centred.pens[0].x, 2.5f);
    EXPECT_EQ(centred.pens[8].x, 22.5f);
    // A word longer than the box stays whole on its line.
    EXPECT_EQ(LayoutText("abcdefghij", {30, 100}, TextAnchor::UpperLeft, kFont, Advance).lineCount,
              1);
}

TEST(TextLayout, KerningAppliesInsideALineOnlyAndUtf8DecodesToCharacters) {
    const TextLayoutResult r =
        LayoutText("AV\nV", {100, 100}, TextAnchor::UpperLeft, kFont, Advance);
    EXPECT_EQ(r.pens[1].x, 10.0f);
    EXPECT_EQ(r.pens[2].x, 17.0f);  // after "AV": 10 + 7
    EXPECT_EQ(r.pens[3].x, 0.0f);   // "V" at a line start does not kern against "\n"
    EXPECT_EQ(DecodeUtf8("Hyvä \xe2\x82\xac"), U"Hyvä €");
    EXPECT_EQ(DecodeUtf8("a\xc3"), U"a\ufffd");  // a cut-off character
}

TEST(QualityLevels, TheSettingsLevelsDifferInWhatAPlayerSees) {
    const QualityLevel& low = QualityLevelAt(0);
    const QualityLevel& medium = QualityLevelAt(3);
    const QualityLevel& high = QualityLevelAt(5);
    EXPECT_LT(low.particleShare, medium.particleShare);
    EXPECT_LT(medium.particleShare, high.particleShare + 1e-6f);
    EXPECT_EQ(low.filter, TextureFilter::Nearest);
    EXPECT_NE(medium.filter, TextureFilter::Nearest);
    EXPECT_FALSE(low.glows);
    EXPECT_TRUE(high.glows);
    EXPECT_LT(low.textureScale, high.textureScale);
    EXPECT_EQ(&QualityLevelAt(9), &high);
    EXPECT_EQ(&QualityLevelAt(-2), &low);
}

}  // namespace
