// Repeating textures for a renderer that only samples inside the picture: a triangle whose
// texture coordinates run past [0, 1] (a scrolled track, a tiled ground) is cut along the
// whole-number lines of u and v into pieces that each lie inside one copy of the picture,
// with their coordinates moved back into [0, 1].
#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace platform {

struct TiledVertex {
    glm::vec2 position;
    glm::vec2 uv;
};

// Appends the pieces of the triangle (a, b, c) to `out`, three vertices per triangle. A
// triangle inside [0, 1] is appended as it is. A triangle spanning more than `maxTiles`
// copies is clamped instead of cut, so a broken mesh cannot stall the frame.
void TileTriangle(const TiledVertex& a, const TiledVertex& b, const TiledVertex& c,
                  std::vector<TiledVertex>& out, int maxTiles = 4096);

// Appends the part of the triangle inside the rectangle (x0, y0, x1, y1 in positions) to
// `out`, three vertices per triangle. SDL's software rasteriser loses precision on
// triangles reaching far outside the picture and leaves cracks between neighbours, so
// large meshes are cut to the drawing area first.
void ClipTriangle(const TiledVertex& a, const TiledVertex& b, const TiledVertex& c,
                  const glm::vec4& rect, std::vector<TiledVertex>& out);

}  // namespace platform
