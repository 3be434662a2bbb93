#include <gtest/gtest.h>

#include <vector>

#include "platform/render_sdl/CoverMap.h"

using namespace platform;

namespace {

constexpr float kBottom = 100.0f;

struct Rect {
    float xa, xb, top, bottom;
};

// A strip of ground from x0 to x1, its surface through the points given (x, y), filled down
// past the viewport's bottom, each segment two triangles split along a diagonal.
std::vector<glm::vec2> Ground(const std::vector<glm::vec2>& surface) {
    std::vector<glm::vec2> corners;
    for (size_t i = 0; i + 1 < surface.size(); ++i) {
        const glm::vec2 a = surface[i], b = surface[i + 1];
        const glm::vec2 a2{a.x, kBottom + 50.0f}, b2{b.x, kBottom + 50.0f};
        corners.insert(corners.end(), {a, b, b2, a, b2, a2});
    }
    return corners;
}

}  // namespace

// Front items are added first; what lies behind asks from which height down a span of
// columns is hidden.
TEST(CoverMap, HidesOnlyWhatOpaqueShapesCoverDownToTheBottom) {
    struct Case {
        const char* what;
        std::vector<Rect> rects;
        std::vector<glm::vec2> surface;  // ground, when given
        float xa, xb;
        float coveredFrom;
    };
    const Case cases[] = {
        {"nothing in front", {}, {}, 10, 50, kBottom},
        {"a band down to the bottom", {{0, 200, 60, kBottom}}, {}, 10, 50, 60},
        {"a span reaching past the band", {{0, 40, 60, kBottom}}, {}, 10, 50, kBottom},
        {"a band floating above the bottom", {{0, 200, 20, 60}}, {}, 10, 50, kBottom},
        {"a floating band joined by one below it", {{0, 200, 20, 60}, {0, 200, 60, kBottom}}, {}, 10,
         50, 20},
        {"the band below added first", {{0, 200, 60, kBottom}, {0, 200, 20, 60}}, {}, 10, 50, 20},
        {"strips of different heights", {{0, 30, 40, kBottom}, {30, 60, 70, kBottom}}, {}, 10, 50, 70},
        {"a sloping ground, its lowest surface point counts", {}, {{0, 40}, {100, 80}}, 20, 60, 64},
        {"a valley narrower than the span", {}, {{0, 30}, {31, 90}, {32, 30}, {100, 30}}, 20, 60, 90},
        {"ground with a band floating over it", {{0, 200, 10, 45}}, {{0, 40}, {200, 40}}, 10, 50, 10},
    };
    for (const Case& c : cases) {
        CoverMap cover;
        cover.Reset(0, 200, kBottom);
        if (!c.surface.empty()) cover.AddTriangles(Ground(c.surface));
        for (const Rect& r : c.rects) cover.AddRect(r.xa, r.xb, r.top, r.bottom);
        EXPECT_NEAR(cover.CoveredFrom(c.xa, c.xb), c.coveredFrom, 1.0f) << c.what;
    }
}
