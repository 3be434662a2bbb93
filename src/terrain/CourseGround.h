// Draws a course's ground from its edge collider: a filled body of snow under the line and a
// strip along the top. The collider's points are the one source of the course's shape. Over
// a stretch the terrain streamer draws (its strip from y = 0 up, behind this ground), the
// body stops at y = 0 and the strip shows above it; the top strip still follows the line.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace platform {
class MeshFilter;
class Mesh;
}  // namespace platform

namespace kelkka {

// The body under a polyline: for each point, one vertex on the line and one `depth` below.
void BuildGroundFill(const std::vector<glm::vec2>& points, float depth, float textureWidth,
                     platform::Mesh& mesh);
// The line with every point strictly inside one of the x ranges (from, to) of `streamed`
// brought down to y = 0 if it stands higher: the top of the body under a streamed stretch.
std::vector<glm::vec2> BelowStreamed(std::vector<glm::vec2> points,
                                     const std::vector<glm::vec2>& streamed);
// A strip `width` thick hanging down from the line, its texture running along it.
void BuildGroundEdge(const std::vector<glm::vec2>& points, float width, float textureWidth,
                     platform::Mesh& mesh);

class CourseGround : public platform::Component {
public:
    platform::Handle<platform::MeshFilter> fill;  // the snow body
    platform::Handle<platform::MeshFilter> edge;  // the top strip; may be empty
    float depth = 40.0f;         // how far the body reaches below the line
    float edgeWidth = 0.6f;
    float fillTextureWidth = 8.0f;  // world units one repeat of each texture covers
    float edgeTextureWidth = 4.0f;
    // x ranges (from, to) where the terrain streamer draws the snow above y = 0.
    std::vector<glm::vec2> streamed;

    void Awake() override;
    void Reflect(platform::Reflector& r) override;
};

}  // namespace kelkka
