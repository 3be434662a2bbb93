// The endless streamed ground, free of the engine: the height profile, which segment of the
// x axis the camera is over and which ones it sees, the mesh of one segment, and the pool
// bookkeeping that moves a fixed set of meshes between "free" and "showing segment n".
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace kelkka {

// Ground height at world x (read as radians): two sines of periods 2π and 2π/1.75, so the
// shape repeats every 8π; always between 0.25 and 2.25. Single precision, so every segment
// gets bit-identical heights for the same x.
float TerrainHeight(float worldX);

// The segment under world x: x / length truncated toward zero (so -3 with length 5 is 0).
int CurrentSegment(float worldX, float segmentLength);

// The world x range the camera shows, and the x of its centre.
struct ViewSpan {
    float centreX = 0.0f;
    float leftX = 0.0f;
    float rightX = 0.0f;
};

// Segment n covers [n·length, (n+1)·length]; it is in sight when that range meets the
// view, a single shared point included.
bool SegmentInSight(int index, float segmentLength, const ViewSpan& view);

// The triangle list shared by every segment of `resolution` vertex columns: two triangles
// per strip between neighbouring columns, 6·(resolution−1) indices.
void BuildSegmentTriangles(int resolution, std::vector<int>& triangles);

// Vertices of segment `index` in the segment's own space (its object sits at
// index·length): column i is vertex 2i on the surface and 2i+1 on y = 0. The column count
// is vertices.size() / 2, at least 2. The last column sits exactly at the right edge and
// takes its height at (index+1)·length, the same x the next segment's first column uses,
// so neighbours join without a step whatever the length and column count.
void BuildSegmentVertices(int index, float segmentLength, std::span<glm::vec3> vertices);

// A fixed set of meshes (`Filter`: whatever stands for one) shared among the segments in
// sight. Every filter is either free or shows exactly one segment; the two lists together
// always hold every filter, and they never grow past the capacity reserved up front, so
// streaming allocates nothing.
template <class Filter>
class SegmentPool {
public:
    struct Segment {
        int Index = 0;
        Filter MeshFilter{};
    };

    enum class ShowResult { Shown, AlreadyShown, PoolEmpty };

    // Room for `meshCount` filters in both lists, then the filters themselves.
    void Reserve(std::size_t meshCount) {
        _freeMeshFilters.reserve(meshCount);
        _usedSegments.reserve(meshCount);
    }
    void AddFree(Filter filter) { _freeMeshFilters.push_back(filter); }

    // Free filters; the next one shown is taken from the back.
    const std::vector<Filter>& freeMeshFilters() const { return _freeMeshFilters; }
    // Shown segments in the order they were shown.
    const std::vector<Segment>& usedSegments() const { return _usedSegments; }

    const Segment* Find(int index) const {
        for (const Segment& s : _usedSegments) {
            if (s.Index == index) return &s;
        }
        return nullptr;
    }

    // Takes the last free filter for segment `index` and hands it to `onShow(segment)` to
    // be rebuilt and shown. Nothing happens when the segment is shown already or no filter
    // is free.
    template <class OnShow>
    ShowResult Show(int index, OnShow&& onShow) {
        if (Find(index)) return ShowResult::AlreadyShown;
        if (_freeMeshFilters.empty()) return ShowResult::PoolEmpty;
        _usedSegments.push_back({index, _freeMeshFilters.back()});
        _freeMeshFilters.pop_back();
        onShow(_usedSegments.back());
        return ShowResult::Shown;
    }

    // Gives the filter of segment `index` back to the pool after `onRelease(segment)`;
    // false when the segment is not shown.
    template <class OnRelease>
    bool Release(int index, OnRelease&& onRelease) {
        for (std::size_t i = 0; i < _usedSegments.size(); ++i) {
            if (_usedSegments[i].Index == index) {
                ReleaseAt(i, onRelease);
                return true;
            }
        }
        return false;
    }

    // One frame: segments out of sight go back to the pool first, then every segment of
    // the window of `visibleMeshes` around the camera's segment that is in sight is shown.
    // A segment still in sight stays shown after it leaves the window. Returns how many
    // segments wanted showing but found the pool empty (they are skipped this frame).
    template <class OnShow, class OnRelease>
    int Stream(const ViewSpan& view, float segmentLength, int visibleMeshes, OnShow&& onShow,
               OnRelease&& onRelease) {
        for (std::size_t i = 0; i < _usedSegments.size();) {
            if (SegmentInSight(_usedSegments[i].Index, segmentLength, view)) {
                ++i;
            } else {
                ReleaseAt(i, onRelease);  // the next entry moved into place i
            }
        }
        const int centre = CurrentSegment(view.centreX, segmentLength);
        const int half = visibleMeshes / 2;
        int skipped = 0;
        for (int n = centre - half; n < centre + half; ++n) {
            if (SegmentInSight(n, segmentLength, view) &&
                Show(n, onShow) == ShowResult::PoolEmpty) {
                ++skipped;
            }
        }
        return skipped;
    }

private:
    template <class OnRelease>
    void ReleaseAt(std::size_t i, OnRelease& onRelease) {
        const Segment segment = _usedSegments[i];
        _usedSegments.erase(_usedSegments.begin() + static_cast<std::ptrdiff_t>(i));
        onRelease(segment);
        _freeMeshFilters.push_back(segment.MeshFilter);
    }

    std::vector<Filter> _freeMeshFilters;
    std::vector<Segment> _usedSegments;
};

}  // namespace kelkka
