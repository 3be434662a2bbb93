// The streamed ground's rules: height profile, segment numbers and sight, the segment mesh,
// and the pool bookkeeping around a camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <vector>

#include "terrain/TerrainSegments.h"

using namespace kelkka;

namespace {

// These tests check the streamed ground in layers: the height function, the segment index under a
// point, the sight test, the mesh builders, and last the pool that lends mesh filters to segments.
// The pool tests go through a fixture whose Stream call logs the indices shown and released, so a
// test can compare the events with the used segments and the free filters. Pool state carries over
// from one Stream to the next within a test, and several tests depend on that to model a moving
// camera. Segments in the pool tests are 5 units long.
TEST(TerrainHeightTest, FollowsTheTwoSinesWithinItsRangeAndPeriod) {
    for (float x = -60.0f; x <= 60.0f; x += 0.37f) {
        const double p = x;
        // Worked out in double, so rounding in the reference is negligible next to the 1e-5
        // tolerance.
        const double expected = (std::sin(p) + 1.5 + std::sin(1.75 * p) + 1.0) * 0.5;
        EXPECT_NEAR(TerrainHeight(x), expected, 1e-5) << x;
        // The bounds follow from both sines at their extremes: (-1 + 1.5 - 1 + 1) / 2 = 0.25 and
        // (1 + 1.5 + 1 + 1) / 2 = 2.25.
        EXPECT_GE(TerrainHeight(x), 0.25f) << x;
        EXPECT_LE(TerrainHeight(x), 2.25f) << x;
        // Over 8π the first sine makes 4 full turns and the second, at 1.75 times the rate, makes
        // 7, so both are back where they began.
        const float period = 8.0f * std::numbers::pi_v<float>;
        EXPECT_NEAR(TerrainHeight(x + period), TerrainHeight(x), 1e-4f) << x;
    }
    // Both sines vanish at 0, which leaves (1.5 + 1.0) / 2.
    EXPECT_FLOAT_EQ(TerrainHeight(0.0f), 1.25f);
}

TEST(CurrentSegmentTest, TruncatesTowardZero) {
    struct Case {
        float x, length;
        int segment;
    };
    // The negative rows tell truncation from floor: -3 / 5 = -0.6 gives 0 where floor would give
    // -1, and -7 / 5 = -1.4 gives -1 instead of -2. Index 0 therefore answers for points on both
    // sides of the origin, from just above -5 to just below 5.
    for (Case c : {Case{12.0f, 5.0f, 2}, Case{-3.0f, 5.0f, 0}, Case{-4.99f, 5.0f, 0},
                   Case{-5.0f, 5.0f, -1}, Case{-7.0f, 5.0f, -1}, Case{4.99f, 5.0f, 0},
                   Case{5.0f, 5.0f, 1}, Case{7.5f, 2.5f, 3}}) {
        EXPECT_EQ(CurrentSegment(c.x, c.length), c.segment) << c.x << " / " << c.length;
    }
}

TEST(SegmentInSightTest, OverlapIncludesASharedPoint) {
    struct Case {
        int index;
        float left, right;
        bool inSight;
    };
    // Segment n covers 5n to 5n + 5. Index 1 covers 5 to 10, so it overlaps a view starting at 9,
    // just touches one starting at 10 and misses one starting at 10.001.
    for (Case c : {Case{0, 9, 15, false}, Case{1, 9, 15, true}, Case{2, 9, 15, true},
                   Case{3, 9, 15, true},  // its left edge is the view's right edge
                   Case{4, 9, 15, false}, Case{1, 10, 20, true},  // right edge on the left edge
                   Case{1, 10.001f, 20, false}, Case{-1, -3, 3, true}, Case{-2, -3, 3, false}}) {
        // The centre is 0 in every row, even where it lies outside the view, so the expected
        // answers rest on the two edges alone.
        EXPECT_EQ(SegmentInSight(c.index, 5.0f, {0.0f, c.left, c.right}), c.inSight)
            << c.index << " in [" << c.left << ", " << c.right << "]";
    }
}

TEST(SegmentMeshTest, TrianglesStitchNeighbouringColumnsInOneWinding) {
    // The stale 99 shows that the builder replaces what the vector held instead of appending to
    // it.
    std::vector<int> triangles{99};
    BuildSegmentTriangles(3, triangles);
    // Each column owns two vertices, surface 2i and base 2i + 1. Three columns leave two gaps, and
    // each gap takes two triangles: 2 1 0 and 2 3 1, then the same pattern shifted by 2.
    EXPECT_EQ(triangles, (std::vector<int>{2, 1, 0, 2, 3, 1, 4, 3, 2, 4, 5, 3}));

    BuildSegmentTriangles(32, triangles);
    ASSERT_EQ(triangles.size(), 6u * 31u);
    std::vector<glm::vec3> v(64);
    // The builder is given no column count, so the vector must already have its final size: 64
    // entries stand for 32 columns.
    BuildSegmentVertices(7, 5.0f, v);
    for (size_t t = 0; t < triangles.size(); t += 3) {
        const glm::vec3 a = v[triangles[t]], b = v[triangles[t + 1]], c = v[triangles[t + 2]];
        // The z part of the cross product is negative for a clockwise triangle and zero for a
        // collapsed one. For triangle 2 1 0 it comes to minus the column step times the height of
        // column 0, which stays below zero because the ground never drops under 0.25.
        const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        EXPECT_LT(cross, 0.0f) << "triangle " << t / 3;  // all clockwise, none degenerate
    }
}

TEST(SegmentMeshTest, ColumnsRunEdgeToEdgeWithSurfaceAndBasePoints) {
    struct Case {
        int index;
        float length;
        int columns;
    };
    for (Case c : {Case{0, 5.0f, 32}, Case{2, 5.0f, 32}, Case{-3, 5.0f, 32}, Case{4, 2.5f, 2},
                   Case{-1, 0.3f, 7}}) {
        // Prefilled with -1 so that a coordinate the builder failed to write cannot pass for a
        // correct 0.
        std::vector<glm::vec3> v(2 * c.columns, glm::vec3(-1.0f));
        BuildSegmentVertices(c.index, c.length, v);
        // The columns include both edges, so 32 of them divide the length into 31 steps.
        const float step = c.length / static_cast<float>(c.columns - 1);
        for (int i = 0; i < c.columns; ++i) {
            const float x = step * static_cast<float>(i);
            // Vertex x is local to the segment while the height is sampled in world space: column
            // 0 of segment 2 at length 5 has x = 0 but takes its height at 10.
            const float world = static_cast<float>(c.index) * c.length + x;
            EXPECT_NEAR(v[2 * i].x, x, 1e-6f) << c.index << " column " << i;
            EXPECT_NEAR(v[2 * i].y, TerrainHeight(world), 1e-5f) << c.index << " column " << i;
            EXPECT_EQ(v[2 * i].z, 0.0f);
            EXPECT_EQ(v[2 * i + 1].x, v[2 * i].x) << c.index << " column " << i;
            EXPECT_EQ(v[2 * i + 1].y, 0.0f);
            EXPECT_EQ(v[2 * i + 1].z, 0.0f);
        }
        EXPECT_EQ(v.front().x, 0.0f);
        // Compared exactly, because the last column has to land on the edge itself and not on a
        // rounded sum of steps.
        EXPECT_EQ(v.back().x, c.length);
    }
}

// Lengths and column counts where length/(R−1)·(R−1) or n·L + L round off the edge.
TEST(SegmentMeshTest, NeighboursShareTheirEdgeHeightExactly) {
    struct Case {
        float length;
        int columns;
    };
    for (Case c : {Case{5.0f, 32}, Case{5.0f, 40}, Case{0.3f, 32}, Case{2.7f, 10}, Case{1.1f, 3}}) {
        std::vector<glm::vec3> left(2 * c.columns), right(2 * c.columns);
        for (int n = -120; n < 120; ++n) {
            BuildSegmentVertices(n, c.length, left);
            BuildSegmentVertices(n + 1, c.length, right);
            // Exact equality is the point here: any difference in height would leave a step
            // between neighbours. ASSERT stops at the first mismatch instead of repeating it for
            // hundreds of pairs.
            ASSERT_EQ(left[2 * (c.columns - 1)].y, right[0].y)
                << "segments " << n << " and " << n + 1 << ", L " << c.length << ", R " << c.columns;
            ASSERT_EQ(left[2 * (c.columns - 1)].x, c.length);
        }
    }
}

// A pool of four filters (numbered 10..13) with the default settings, recording what the
// streamer did to them.
class SegmentPoolTest : public ::testing::Test {
protected:
    void SetUp() override { Fill(4); }
    // Starts over with an empty pool. Filters go in ascending order and are taken from the back,
    // so with four of them the first segment shown gets 13.
    void Fill(int count) {
        pool = {};
        pool.Reserve(count);
        for (int i = 0; i < count; ++i) pool.AddFree(10 + i);
        filterCount = count;
    }
    // Returns how many wanted segments found no free filter in this call. The default of 4 visible
    // segments gives a window from two below the current index to one above it. The callbacks
    // append to shown and released, which keep growing until a test clears them.
    int Stream(float centre, float left, float right, int visible = 4) {
        return pool.Stream(
            {centre, left, right}, 5.0f, visible,
            [this](const SegmentPool<int>::Segment& s) { shown.push_back(s.Index); },
            [this](const SegmentPool<int>::Segment& s) { released.push_back(s.Index); });
    }
    std::vector<int> UsedIndices() const {
        std::vector<int> out;
        for (const auto& s : pool.usedSegments()) out.push_back(s.Index);
        return out;
    }
    // Every filter is free or in exactly one used segment; no index is shown twice.
    void ExpectInvariants() const {
        // A multiset keeps duplicates, so a filter that is both free and in use, or used twice,
        // makes the final comparison fail just as a lost one does.
        std::multiset<int> filters(pool.freeMeshFilters().begin(), pool.freeMeshFilters().end());
        std::set<int> indices;
        for (const auto& s : pool.usedSegments()) {
            filters.insert(s.MeshFilter);
            EXPECT_TRUE(indices.insert(s.Index).second) << "segment " << s.Index << " twice";
        }
        std::multiset<int> all;
        for (int i = 0; i < filterCount; ++i) all.insert(10 + i);
        EXPECT_EQ(filters, all);
    }

    // Plain ints serve as mesh filters, so a test can follow each one by its number.
    SegmentPool<int> pool;
    int filterCount = 0;
    std::vector<int> shown, released;
};

TEST_F(SegmentPoolTest, ShowsTheWindowSegmentsInSight) {
    struct Case {
        const char* what;
        float centre, left, right;
        std::vector<int> used;
    };
    // At centre 12, 12 / 5 truncates to 2 and the window is 0 to 3. Segment 0 ends at 5, short of
    // a view starting at 9, so it is left out.
    const std::vector<Case> cases = {
        {"centre 12: window 0..3, 0 out of view", 12, 9, 15, {1, 2, 3}},
        {"centre 12, wide view: the whole window", 12, 2, 22, {0, 1, 2, 3}},
        // Floor would make the window -3..0 and show -3.
        {"centre -3 truncates to 0: window -2..1", -3, -15, 9, {-2, -1, 0, 1}},
        {"segments touching the view at one point", 15, 10, 20, {1, 2, 3, 4}},
        {"nothing in the window in sight", 12, 30, 40, {}},
    };
    for (const Case& c : cases) {
        Fill(4);
        shown.clear();
        EXPECT_EQ(Stream(c.centre, c.left, c.right), 0) << c.what;
        EXPECT_EQ(UsedIndices(), c.used) << c.what;
        // Matching the callback order too means that segments are shown from the lowest index up.
        EXPECT_EQ(shown, c.used) << c.what;
        EXPECT_EQ(pool.freeMeshFilters().size(), 4 - c.used.size()) << c.what;
        ExpectInvariants();
    }
}

TEST_F(SegmentPoolTest, ShowingAShownOrReleasingAnUnshownSegmentChangesNothing) {
    Stream(12, 9, 15);
    // These are copies, so the checks below compare the pool with its state before the two calls.
    const auto used = UsedIndices();
    const auto free = pool.freeMeshFilters();
    const int filterOf2 = pool.Find(2)->MeshFilter;
    shown.clear();
    EXPECT_EQ(pool.Show(2, [this](const auto& s) { shown.push_back(s.Index); }),
              SegmentPool<int>::ShowResult::AlreadyShown);
    EXPECT_FALSE(pool.Release(7, [this](const auto& s) { released.push_back(s.Index); }));
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(released.empty());
    EXPECT_EQ(UsedIndices(), used);
    EXPECT_EQ(pool.freeMeshFilters(), free);
    EXPECT_EQ(pool.Find(2)->MeshFilter, filterOf2);

    // A second frame over the same view does no work either.
    Stream(12, 9, 15);
    // Both lists still hold nothing from the direct calls above, so an entry here could come only
    // from the second Stream.
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(released.empty());
}

TEST_F(SegmentPoolTest, SegmentsLeavingSightGiveTheirFilterToTheNextOneShown) {
    Stream(12, 9, 15);  // 1, 2, 3 on filters 13, 12, 11
    ASSERT_EQ(pool.Find(1)->MeshFilter, 13);
    // The releases have to come before the shows: filter 10 was the only free one, yet segment 4
    // receives a filter that segment 2 has just given back.
    Stream(22, 19, 25);  // window 2..5: 1, 2 out of sight; 3 stays; 4, 5 come in
    EXPECT_EQ(released, (std::vector<int>{1, 2}));
    EXPECT_EQ(UsedIndices(), (std::vector<int>{3, 4, 5}));
    // Released to the back, taken from the back: 4 gets 12 (segment 2's), 5 gets 13.
    EXPECT_EQ(pool.Find(4)->MeshFilter, 12);
    EXPECT_EQ(pool.Find(5)->MeshFilter, 13);
    ExpectInvariants();
}

TEST_F(SegmentPoolTest, ASegmentInSightStaysAfterLeavingTheWindow) {
    Fill(6);
    // With 2 visible the window runs from one below the current index to the index itself. Segment
    // 3 starts at 15 and is in sight, but lies outside the window and is not shown.
    Stream(12, 6, 18, 2);  // window 1..2
    EXPECT_EQ(UsedIndices(), (std::vector<int>{1, 2}));
    Stream(17, 11, 23, 2);  // window 2..3; 1 leaves the view
    EXPECT_EQ(UsedIndices(), (std::vector<int>{2, 3}));
    Stream(21, 15, 27, 2);  // window 3..4; 2 still touches the view at 15
    EXPECT_EQ(UsedIndices(), (std::vector<int>{2, 3, 4}));
    // The window is still 3 to 4, but segment 2 ends at 15 and the view now starts at 15.5. Losing
    // sight releases a segment; leaving the window does not.
    Stream(21.5f, 15.5f, 27.5f, 2);
    EXPECT_EQ(UsedIndices(), (std::vector<int>{3, 4}));
    ExpectInvariants();
}

TEST_F(SegmentPoolTest, AnEmptyPoolSkipsTheSegmentsItCannotShow) {
    Fill(2);
    EXPECT_EQ(Stream(12, 2, 22), 2);  // window 0..3, all in sight, two filters
    EXPECT_EQ(UsedIndices(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(pool.freeMeshFilters().empty());
    // The count is for this call alone: 2 and 3 are skipped again, while 0 and 1 keep their
    // filters.
    EXPECT_EQ(Stream(12, 2, 22), 2);
    EXPECT_EQ(UsedIndices(), (std::vector<int>{0, 1}));
    // Once the view moves on, the freed filters go to the segments now wanted.
    EXPECT_EQ(Stream(22, 16, 28), 1);  // window 2..5: 3, 4, 5 in sight
    EXPECT_EQ(UsedIndices(), (std::vector<int>{3, 4}));
    ExpectInvariants();
}

TEST_F(SegmentPoolTest, ASweepKeepsEveryWantedSegmentShownAndNothingElse) {
    for (float centre = -60.0f; centre <= 60.0f; centre += 0.7f) {
        // A view 13 wide touches at most four segments of length 5, so four filters are enough and
        // the sweep expects no skips.
        const ViewSpan view{centre, centre - 6.5f, centre + 6.5f};
        ASSERT_EQ(Stream(view.centreX, view.leftX, view.rightX), 0) << centre;
        const int c = CurrentSegment(centre, 5.0f);
        for (int n = c - 2; n < c + 2; ++n) {
            EXPECT_EQ(pool.Find(n) != nullptr, SegmentInSight(n, 5.0f, view))
                << "segment " << n << " at " << centre;
        }
        // Checks all used segments, including those that have left the window, which the loop
        // above does not reach.
        for (const auto& s : pool.usedSegments()) {
            EXPECT_TRUE(SegmentInSight(s.Index, 5.0f, view)) << s.Index << " at " << centre;
        }
        ExpectInvariants();
    }
}

}  // namespace
