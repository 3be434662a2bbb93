#include "terrain/TerrainSegments.h"

#include "platform/core/PortableMath.h"

namespace kelkka {

float TerrainHeight(float worldX) {
    // Added in this order, in float: heights are compared bit for bit at segment joins.
    return (platform::portable::Sin(worldX) + 1.5f + platform::portable::Sin(1.75f * worldX) + 1.0f) * 0.5f;
}

int CurrentSegment(float worldX, float segmentLength) {
    return static_cast<int>(worldX / segmentLength);
}

bool SegmentInSight(int index, float segmentLength, const ViewSpan& view) {
    const float left = static_cast<float>(index) * segmentLength;
    return left <= view.rightX && left + segmentLength >= view.leftX;
}

void BuildSegmentTriangles(int resolution, std::vector<int>& triangles) {
    triangles.clear();
    for (int i = 0; i + 1 < resolution; ++i) {
        const int a = 2 * i;
        triangles.insert(triangles.end(), {a + 2, a + 1, a, a + 2, a + 3, a + 1});
    }
}

void BuildSegmentVertices(int index, float segmentLength, std::span<glm::vec3> vertices) {
    const int columns = static_cast<int>(vertices.size() / 2);
    if (columns < 2) return;
    const float left = static_cast<float>(index) * segmentLength;
    const float step = segmentLength / static_cast<float>(columns - 1);
    for (int i = 0; i < columns; ++i) {
        float x = step * static_cast<float>(i);
        float worldX = left + x;
        if (i == columns - 1) {
            // step·(R−1) and n·L + L can round away from L and (n+1)·L; pin the edge.
            x = segmentLength;
            worldX = static_cast<float>(index + 1) * segmentLength;
        }
        vertices[2 * i] = {x, TerrainHeight(worldX), 0.0f};
        vertices[2 * i + 1] = {x, 0.0f, 0.0f};
    }
}

}  // namespace kelkka
