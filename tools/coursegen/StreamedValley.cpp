#include "StreamedValley.h"

#include <cmath>

#include "terrain/TerrainSegments.h"

namespace coursegen {

namespace {

constexpr double kPeriod = 8.0 * 3.14159265358979323846;  // of sin x and sin 1.75x together

float ColumnStep() {
    return kStreamer.segmentLength / static_cast<float>(kStreamer.segmentResolution - 1);
}

// The highest point of the height function in its first period, to a millimetre: the
// strip's columns are 0.25 m apart, so the column picked next to it is the same.
double HighestCrestX() {
    static const double crest = [] {
        double best = 0.0;
        double bestHeight = -1.0;
        for (double x = 0.0; x < kPeriod; x += 1e-3) {
            const double h = std::sin(x) + std::sin(1.75 * x);
            if (h > bestHeight) {
                bestHeight = h;
                best = x;
            }
        }
        return best;
    }();
    return crest;
}

// Of the columns next to the crest of period k, the one the strip draws highest.
float CrestColumn(long k) {
    const double crest = HighestCrestX() + static_cast<double>(k) * kPeriod;
    const float step = ColumnStep();
    const float nearest = std::round(static_cast<float>(crest) / step) * step;
    float best = nearest;
    for (float x : {nearest - step, nearest + step}) {
        if (kelkka::TerrainHeight(x) > kelkka::TerrainHeight(best)) best = x;
    }
    return best;
}

}  // namespace

float StripHeight(float x, float scale) {
    const float length = kStreamer.segmentLength;
    const int n = static_cast<int>(std::floor(x / length));
    std::vector<glm::vec3> vertices(2 * static_cast<size_t>(kStreamer.segmentResolution));
    kelkka::BuildSegmentVertices(n, length, vertices);
    const float local = x - static_cast<float>(n) * length;
    for (size_t i = 2; i < vertices.size(); i += 2) {
        const glm::vec3 a = vertices[i - 2];
        const glm::vec3 b = vertices[i];
        if (local <= b.x || i + 2 == vertices.size()) {
            const float t = (local - a.x) / (b.x - a.x);
            return scale * (a.y + (b.y - a.y) * t);
        }
    }
    return 0.0f;
}

float HighestCrestColumnAtOrAfter(float x) {
    long k = static_cast<long>(std::floor((x - HighestCrestX()) / kPeriod));
    while (CrestColumn(k) < x) ++k;
    return CrestColumn(k);
}

float HighestCrestColumnAtOrBefore(float x) {
    long k = static_cast<long>(std::ceil((x - HighestCrestX()) / kPeriod));
    while (CrestColumn(k) > x) --k;
    return CrestColumn(k);
}

std::vector<glm::vec2> StripLine(float from, float to, float scale) {
    std::vector<glm::vec2> out;
    const float length = kStreamer.segmentLength;
    std::vector<glm::vec3> vertices(2 * static_cast<size_t>(kStreamer.segmentResolution));
    const int first = static_cast<int>(std::floor(from / length));
    const int last = static_cast<int>(std::floor(to / length));
    for (int n = first; n <= last; ++n) {
        kelkka::BuildSegmentVertices(n, length, vertices);
        const float left = static_cast<float>(n) * length;
        for (size_t i = 0; i < vertices.size(); i += 2) {
            const glm::vec2 p(left + vertices[i].x, scale * vertices[i].y);
            // Neighbouring segments share their edge column.
            if (p.x < from || p.x > to || (!out.empty() && p.x <= out.back().x)) continue;
            out.push_back(p);
        }
    }
    return out;
}

}  // namespace coursegen
