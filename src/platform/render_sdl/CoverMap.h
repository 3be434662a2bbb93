// What the drawing still to come hides, so that what lies behind is not drawn at all: for
// each pixel column of a viewport, the row from which everything down to the viewport's
// bottom will be painted over by opaque pixels. Filled from the front (the last drawn item
// first) with opaque rectangles and opaque meshes, and asked, for an item further back, from
// which row down a span of columns needs no drawing.
#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace platform {

class CoverMap {
public:
    // Nothing covered across columns x0 to x1 (SDL pixels), down to row `bottom`.
    void Reset(float x0, float x1, float bottom);

    // The height (SDL y) from which every pixel centre of the columns from xa to xb, down to
    // the bottom, is covered; the bottom when some column there is not covered at all.
    // Edges are where the shapes' edges are: a caller cutting there keeps a pixel to spare.
    float CoveredFrom(float xa, float xb) const;

    // An opaque rectangle, over the columns whose centres lie inside it.
    void AddRect(float xa, float xb, float top, float bottom);
    // Opaque triangles, three corners each, in SDL pixels. Triangles of one mesh may share
    // edges but must not overlap one another.
    void AddTriangles(const std::vector<glm::vec2>& corners);

private:
    // Column c's centre is at x0_ + c + 0.5.
    void AddSpan(int column, float top, float bottom);

    float x0_ = 0.0f, bottom_ = 0.0f;
    std::vector<float> from_;  // per column: covered from this row down
    // Per column, one covered run not (yet) joined to the bottom: what lies in front further
    // down may join it later. Top above bottom when there is none.
    std::vector<glm::vec2> loose_;
};

}  // namespace platform
