/*
 * Tests the geometry that cuts textured triangles into pieces, each within one copy of a repeating
 * texture, and that clips triangles to a rectangle. Both functions put their result in a flat
 * list, three vertices to a triangle. The tests compare the pieces with the original through two
 * independent measures: their summed area, and the coordinate the original has at a given point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render_sdl/UvTiling.h"

using namespace platform;

namespace {

// Half the absolute cross product of two sides, so the winding order does not matter and pieces
// can be summed whichever way they turn.
float Area(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
}

// The texture coordinate the original triangle has at a point, by its barycentric weights.
glm::vec2 UvAt(const TiledVertex (&t)[3], const glm::vec2& p) {
    // Twice the signed area. Its sign cancels in the divisions below, so either winding works, but
    // a triangle of no area would divide by zero.
    const float whole = (t[1].position.x - t[0].position.x) * (t[2].position.y - t[0].position.y) -
                        (t[2].position.x - t[0].position.x) * (t[1].position.y - t[0].position.y);
    const float w1 = ((p.x - t[0].position.x) * (t[2].position.y - t[0].position.y) -
                      (t[2].position.x - t[0].position.x) * (p.y - t[0].position.y)) /
                     whole;
    const float w2 = ((t[1].position.x - t[0].position.x) * (p.y - t[0].position.y) -
                      (p.x - t[0].position.x) * (t[1].position.y - t[0].position.y)) /
                     whole;
    // At t[1] the weights are w1 = 1 and w2 = 0, giving exactly its uv. The result is not wrapped
    // into 0..1, so its whole part tells which copy the point lies in.
    return t[0].uv * (1 - w1 - w2) + t[1].uv * w1 + t[2].uv * w2;
}

// Pieces reach half a pixel into their neighbours, sampling the copy's edge there.
TEST(UvTiling, PiecesCoverTheTriangleAndSampleTheSameSpotOfEachCopy) {
    const TiledVertex cases[][3] = {
        {{{0, 0}, {0, 0}}, {{300, 0}, {3, 0}}, {{0, 100}, {0, 1}}},  // three copies across
        {{{0, 0}, {-1.5f, 0.2f}},
         {{90, 10}, {2.25f, 2.7f}},
         {{20, 80}, {0.1f, -1.3f}}},  // both ways
        {{{5, 5}, {7.25f, 3.5f}},
         {{50, 5}, {7.75f, 3.5f}},
         {{5, 50}, {7.25f, 3.9f}}},  // one far copy
    };
    for (const auto& t : cases) {
        std::vector<TiledVertex> out;
        TileTriangle(t[0], t[1], t[2], out);
        // The loop below reads three vertices at a time, so a partial triangle has to stop the
        // test here.
        ASSERT_EQ(out.size() % 3, 0u);
        float area = 0.0f;
        for (size_t i = 0; i < out.size(); i += 3) {
            area += Area(out[i].position, out[i + 1].position, out[i + 2].position);
            // Every piece lies in one copy: its corners are that copy's spots of the original.
            const glm::vec2 centre =
                (out[i].position + out[i + 1].position + out[i + 2].position) / 3.0f;
            // The centre decides the copy because corners may lie on a cut or just past it, where
            // rounding down could name the neighbour. In the first case a centre with u = 1.4
            // belongs to copy 1.
            const glm::vec2 tile = glm::floor(UvAt(t, centre));
            for (size_t k = i; k < i + 3; ++k) {
                // Taking the copy's number away leaves a coordinate within that copy, and the
                // clamp holds corners past a cut at its edge. In the first case u grows by 0.01 a
                // pixel, so a corner of copy 0 at x = 100.5 has u = 1.005 and is expected at 1.
                const glm::vec2 expected =
                    glm::clamp(UvAt(t, out[k].position) - tile, glm::vec2(0.0f), glm::vec2(1.0f));
                EXPECT_NEAR(out[k].uv.x, expected.x, 1e-3f);
                EXPECT_NEAR(out[k].uv.y, expected.y, 1e-3f);
                EXPECT_GE(out[k].uv.x, 0.0f);
                EXPECT_LE(out[k].uv.x, 1.0f);
                EXPECT_GE(out[k].uv.y, 0.0f);
                EXPECT_LE(out[k].uv.y, 1.0f);
            }
        }
        // Covered whole; along each cut the two sides overlap by at most a pixel.
        const float whole = Area(t[0].position, t[1].position, t[2].position);
        const glm::vec2 uvLo = glm::min(glm::min(t[0].uv, t[1].uv), t[2].uv);
        const glm::vec2 uvHi = glm::max(glm::max(t[0].uv, t[1].uv), t[2].uv);
        // The number of whole-number lines strictly between the lowest and highest coordinate on
        // each axis. The first case spans u from 0 to 3 and v from 0 to 1, which gives 2 cuts and
        // 0; the last stays within copy (7, 3) and has none.
        const glm::vec2 cuts = glm::ceil(uvHi) - glm::floor(uvLo) - 1.0f;
        const glm::vec2 extent = glm::max(glm::max(t[0].position, t[1].position), t[2].position) -
                                 glm::min(glm::min(t[0].position, t[1].position), t[2].position);
        EXPECT_GE(area, whole - 0.05f);
        // A cut of constant u is charged a one-pixel strip as long as the triangle is high, and
        // one of constant v a strip as long as it is wide. For the first case that allows 15000 +
        // 2 * 100 = 15200.
        EXPECT_LE(area, whole + cuts.x * extent.y + cuts.y * extent.x);
    }
}

TEST(UvTiling, TriangleInsideOneCopyPassesWholeAndAHugeSpanIsClamped) {
    std::vector<TiledVertex> out;
    TileTriangle({{0, 0}, {0, 0}}, {{10, 0}, {1, 0}}, {{0, 10}, {0, 1}}, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1].uv, glm::vec2(1, 0));

    // Emptied so that the count below is of the second triangle's vertices alone.
    out.clear();
    // The coordinates span a million copies against a last argument of 64. Instead of a flood of
    // pieces, one triangle comes back with its uv clamped, 1e6 becoming 1.
    TileTriangle({{0, 0}, {0, 0}}, {{10, 0}, {1e6f, 0}}, {{0, 10}, {0, 1e6f}}, out, 64);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1].uv, glm::vec2(1, 0));
}

TEST(UvTiling, ClippingKeepsWhatLiesInsideTheRectangle) {
    // Read as left, low y, right, high y: the checks below use x and y as the lower bounds, z and
    // w as the upper.
    const glm::vec4 rect(0, 0, 100, 50);
    // The corner row's long side runs along y = x + 50 and only touches the rectangle at (0, 50),
    // so nothing is left although the bounds overlap. In the last row the triangle's area is 200
    // and the tip past x = 100 has legs of 10, so 200 - 50 = 150 stays.
    const struct {
        glm::vec2 a, b, c;
        float inside;  // area left
    } rows[] = {
        {{10, 10}, {30, 10}, {10, 30}, 200},    // inside: passed whole
        {{-30, 10}, {-10, 10}, {-30, 30}, 0},   // beyond each edge
        {{110, 10}, {130, 10}, {110, 30}, 0},   {{10, -30}, {30, -30}, {10, -10}, 0},
        {{10, 60}, {30, 60}, {10, 80}, 0},
        {{-10, 40}, {20, 70}, {-10, 70}, 0},    // beside a corner, its bounds overlapping
        {{90, 10}, {110, 10}, {90, 30}, 150},   // across the right edge
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.inside);
        std::vector<TiledVertex> out;
        ClipTriangle({row.a, {0, 0}}, {row.b, {1, 0}}, {row.c, {0, 1}}, rect, out);
        ASSERT_EQ(out.size() % 3, 0u);
        float area = 0.0f;
        // With an empty result the loop does not run and the area stays 0, as the rows wholly
        // outside expect.
        for (size_t i = 0; i + 2 < out.size(); i += 3) {
            area += Area(out[i].position, out[i + 1].position, out[i + 2].position);
            for (size_t k = i; k < i + 3; ++k) {
                EXPECT_GE(out[k].position.x, rect.x - 1e-3f);
                EXPECT_LE(out[k].position.x, rect.z + 1e-3f);
                EXPECT_GE(out[k].position.y, rect.y - 1e-3f);
                EXPECT_LE(out[k].position.y, rect.w + 1e-3f);
            }
        }
        // The bounds checks alone would pass if too much were cut away; the area shows that the
        // inside part was kept and not covered twice.
        EXPECT_NEAR(area, row.inside, 1e-2f);
    }
}

}  // namespace
