/*
 * Checks the physics world's spatial queries: circle overlap, point overlap and ray casts, each
 * narrowed by a layer mask. A test places its colliders through the fixture's Add, queries the
 * world without stepping it, and compares object names, with "none" standing for no collider. The
 * circle and ray tests are tables: the same colliders are built again for each row, and only the
 * query arguments differ. The tables spell layers as bit numbers, so one test ties those numbers
 * to the layer names.
 */
#include <optional>

#include "PhysicsTestSupport.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

using namespace platform;
using namespace physicstest;

namespace {

class QueryTest : public PhysicsTest {
protected:
    // Layer and position are set before the component is attached, so the collider finds both in
    // place from the start.
    template <class C>
    C& Add(const char* name, const char* layer, glm::vec3 at) {
        Object& o = engine.CreateObject(name);
        o.layer = LayerFromName(layer);
        o.transform().SetPosition(at);
        return *o.AddComponent<C>();
    }
    // The text is borrowed from the object's name, so use it while the object is alive.
    static const char* NameOf(const Collider2D* c) { return c ? c->object().name.c_str() : "none"; }
};

struct OverlapCase {
    glm::vec2 center;
    float radius;
    std::uint32_t mask;
    const char* found;
};

class OverlapCircle : public QueryTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapCircle, FindsAnyColliderOnTheMaskedLayers) {
    // Centred on the origin and 1 high, so its top edge lies at y = 0.5.
    Add<BoxCollider2D>("Ground", "Ground", {0, 0, 0}).SetSize({10, 1});
    Add<CircleCollider2D>("Rock", "Props", {5, 3, 0});
    auto& sensor = Add<CircleCollider2D>("Sensor", "Sensor", {-5, 3, 0});
    // A trigger must be found like a solid collider whenever its layer is in the mask.
    sensor.SetIsTrigger(true);
    const OverlapCase p = GetParam();
    EXPECT_STREQ(NameOf(world->OverlapCircle(p.center, p.radius, p.mask)), p.found);
}

// Bit positions of the layers; LayerMasksAreTheNamedLayers fails if they drift from the names.
const std::uint32_t kGround = 1u << 8;
const std::uint32_t kProps = 1u << 13;
const std::uint32_t kSensor = 1u << 12;

// A circle of radius 0.3 at y = 0.7 reaches down to 0.4, below the ground's top at 0.5, and hits;
// at y = 1.0 it stops at 0.7 and misses.
INSTANTIATE_TEST_SUITE_P(Cases, OverlapCircle,
                         ::testing::Values(OverlapCase{{0, 0.7f}, 0.3f, kGround, "Ground"},
                                           OverlapCase{{0, 1.0f}, 0.3f, kGround, "none"},
                                           OverlapCase{{5, 3}, 0.1f, kGround, "none"},
                                           OverlapCase{{5, 3}, 0.1f, kProps, "Rock"},
                                           OverlapCase{{5, 3}, 0.1f, kGround | kProps, "Rock"},
                                           OverlapCase{{-5, 3}, 0.1f, kSensor, "Sensor"},
                                           OverlapCase{
                                               {-5, 3}, 0.1f, kAllLayers & ~kSensor, "none"}));

TEST_F(QueryTest, LayerMasksAreTheNamedLayers) {
    EXPECT_EQ(LayerMask({"Ground"}), kGround);
    EXPECT_EQ(LayerMask({"Props", "Sensor"}), kProps | kSensor);
}

struct RayCase {
    const char* name;
    bool skipCaster;
    std::uint32_t mask;
    float distance;
    std::vector<std::pair<const char*, float>> hits;  // collider, distance
};

class RaycastAll : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

// Boxes one metre wide at x = 0 (the caster, the ray starts inside it), 2, 4 (on Props) and
// 6, and a V of ground the ray crosses twice, at 7.75 and 8.25.
// Raycast finds the first of those hits alone.
TEST_P(RaycastAll, ReturnsOneHitPerColliderNearestFirst) {
    auto& caster = Add<BoxCollider2D>("Caster", "Default", {0, 0, 0});
    // Created before B1 and B2 although it lies beyond them, so creation order cannot pass for
    // nearest-first. It is also the only collider here given a Rigidbody2D.
    Add<Rigidbody2D>("B3", "Default", {6, 0, 0}).SetGravityScale(0.0f);
    Find("B3").AddComponent<BoxCollider2D>();
    Add<BoxCollider2D>("B1", "Default", {2, 0, 0});
    Add<BoxCollider2D>("B2", "Props", {4, 0, 0});
    Add<EdgeCollider2D>("Wave", "Ground", {0, 0, 0}).SetPoints({{7.5f, -1}, {8, 1}, {8.5f, -1}});
    const RayCase p = GetParam();
    std::vector<RaycastHit2D> hits{RaycastHit2D{}};  // stale content is dropped
    // The direction has length 2, yet distances are in metres: B1's near face at x = 1.5 must read
    // 1.5, not 0.75.
    const int n = world->RaycastAll({0, 0}, {2, 0}, p.distance, p.mask, hits,
                                    p.skipCaster ? &caster : nullptr);
    ASSERT_EQ(n, static_cast<int>(p.hits.size())) << p.name;
    ASSERT_EQ(hits.size(), p.hits.size());
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_STREQ(NameOf(hits[i].collider), p.hits[i].first) << p.name << " #" << i;
        EXPECT_NEAR(hits[i].distance, p.hits[i].second, 1e-3f) << p.name << " #" << i;
        // The ray runs from the origin along +x, so a hit's x equals its distance.
        EXPECT_NEAR(hits[i].point.x, p.hits[i].second, 1e-3f) << p.name << " #" << i;
        // Wave's first edge runs along (0.5, 2), so its normal has x = -2 / 2.06 = -0.97; the
        // bound leaves room for that slope.
        EXPECT_LT(hits[i].normal.x, -0.9f) << p.name << " #" << i;  // facing the ray
    }
    for (const auto& h : hits) {
        EXPECT_EQ(h.rigidbody, h.collider->attachedRigidbody());
    }
    RaycastHit2D first;
    const bool found =
        world->Raycast({0, 0}, {2, 0}, p.distance, p.mask, first, p.skipCaster ? &caster : nullptr);
    ASSERT_EQ(found, !p.hits.empty()) << p.name;
    // With no hits, front() below would be undefined.
    if (!found) return;
    // Compared without tolerance: both queries must arrive at identical values.
    EXPECT_EQ(first.collider, hits.front().collider) << p.name;
    EXPECT_EQ(first.rigidbody, hits.front().rigidbody) << p.name;
    EXPECT_EQ(first.point, hits.front().point) << p.name;
    EXPECT_EQ(first.normal, hits.front().normal) << p.name;
    EXPECT_EQ(first.distance, hits.front().distance) << p.name;
}

// A reach of 3 keeps B1 at 1.5 and drops B2 at 3.5; a reach of 1 finds nothing. The row names
// become test names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastAll,
    ::testing::Values(
        RayCase{"all",
                false,
                kAllLayers,
                10,
                {{"Caster", 0}, {"B1", 1.5f}, {"B2", 3.5f}, {"B3", 5.5f}, {"Wave", 7.75f}}},
        RayCase{"skip_caster",
                true,
                kAllLayers,
                10,
                {{"B1", 1.5f}, {"B2", 3.5f}, {"B3", 5.5f}, {"Wave", 7.75f}}},
        RayCase{"no_props",
                true,
                kAllLayers & ~kProps,
                10,
                {{"B1", 1.5f}, {"B3", 5.5f}, {"Wave", 7.75f}}},
        RayCase{"short", true, kAllLayers, 3, {{"B1", 1.5f}}},
        RayCase{"ground_only", false, kGround, 10, {{"Wave", 7.75f}}},
        RayCase{"nothing_near", true, kAllLayers, 1, {}}),
    [](const auto& param) { return std::string(param.param.name); });

// Smaller z is nearer: Front at -1 beats Back at 5. Back spans x from -2 to 2 and Front from -1 to
// 3, so x = 0.5 lies in both and x = -1.5 in Back alone.
TEST_F(QueryTest, OverlapPointPicksTheColliderNearestTheCamera) {
    Add<BoxCollider2D>("Back", "Default", {0, 0, 5}).SetSize({4, 4});
    Add<BoxCollider2D>("Front", "Props", {1, 0, -1}).SetSize({4, 4});
    EXPECT_STREQ(NameOf(world->OverlapPoint({0.5f, 0})), "Front");
    EXPECT_STREQ(NameOf(world->OverlapPoint({-1.5f, 0})), "Back");
    EXPECT_STREQ(NameOf(world->OverlapPoint({0.5f, 0}, kAllLayers & ~kProps)), "Back");
    EXPECT_STREQ(NameOf(world->OverlapPoint({9, 9})), "none");
}

}  // namespace
