// A valley floor drawn by the terrain streamer: the scene's MeshGen draws snow waves from
// y = 0 up to its height function (times the vertical scale its copies carry) wherever the
// camera is, so a course lays its riding line on exactly the strip's vertices there, and
// keeps the rest of its ground above the strip, where the snow drawn in front hides it.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace coursegen {

// The streamer's settings in a course scene. A segment's columns lie 0.25 m apart, close
// enough for the 3.6 m waves; the fill window of 16 segments of 12 m and the pool of 18
// cover the widest view the race camera zooms out to (46 half-height, 16:9: 164 m).
struct StreamerSettings {
    float segmentLength = 12.0f;
    int segmentResolution = 49;
    int meshCount = 18;
    int visibleMeshes = 16;
};
inline constexpr StreamerSettings kStreamer{};

// The strip's drawn surface: the streamer's height times `scale`, at the strip's own
// columns; in between, the straight line the mesh draws.
float StripHeight(float x, float scale);

// The world x of the strip column nearest the highest crest of the height function at or
// after x (the crests repeat every 8π). Nothing of the strip before such a column stands
// higher than it, so ground that comes down to it from above keeps the strip hidden.
float HighestCrestColumnAtOrAfter(float x);
// The same, at or before x.
float HighestCrestColumnAtOrBefore(float x);

// The strip's surface vertices with x in [from, to], times `scale`, in world space: the
// points the streamer's meshes draw, for the course's line to run through.
std::vector<glm::vec2> StripLine(float from, float to, float scale);

}  // namespace coursegen
