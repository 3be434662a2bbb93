// The fell's valley floor in the shipped scene, ridden by the autoplay rider: the terrain
// streamer draws the waves there, the ground's line that the sled rides lies on exactly the
// heights drawn, and wherever else the camera looks the streamer's strip stays hidden under
// the course's own snow.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/AutoplayRun.h"
#include "app/Game.h"
#include "platform/core/Engine.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/prefs/PrefsStore.h"
#include "support/TempDir.h"
#include "terrain/CourseGround.h"
#include "terrain/MeshGen.h"

using namespace kelkka;

namespace {

constexpr int kFell = 5;

// The height of a polyline sorted by x, at x.
float LineAt(const std::vector<glm::vec2>& line, float x) {
    const auto b = std::lower_bound(line.begin(), line.end(), x,
                                    [](const glm::vec2& p, float v) { return p.x < v; });
    if (b == line.begin() || b == line.end()) return b == line.end() ? line.back().y : b->y;
    const glm::vec2 a = *(b - 1);
    return b->x > a.x ? a.y + (b->y - a.y) * (x - a.x) / (b->x - a.x) : b->y;
}

class StreamedCourseTest : public ::testing::Test {
protected:
    void TearDown() override { platform::SetActivePrefsStore(nullptr); }
    testsupport::TempDir dir;
    Game game{{.headless = true, .dataDir = dir.Path()}};
};

TEST_F(StreamedCourseTest, TheFellsWavesAreDrawnByTheStreamerAndRiddenWhereTheyAreDrawn) {
    platform::Engine& engine = game.engine();
    int floorFrames = 0;     // frames with the sled over the streamed floor
    int checkedColumns = 0;  // drawn columns on the floor compared with the riding line
    bool comparedRays = false;
    auto everyFrame = [&] {
        if (HasFatalFailure()) return;
        const auto* gen = game.Find<MeshGen>();
        const platform::Object* ground = engine.Find("Maasto");
        const platform::Object* sled = engine.FindWithTag("Player");
        const platform::Camera* camera = platform::Camera::main(engine);
        if (!gen || !ground || !sled || !camera) return;
        const auto* course = ground->GetComponent<CourseGround>();
        const auto* edge = ground->GetComponent<platform::EdgeCollider2D>();
        ASSERT_TRUE(course && edge);
        ASSERT_EQ(course->streamed.size(), 1u) << "the fell has one streamed floor";
        const float from = course->streamed[0].x;
        const float to = course->streamed[0].y;
        const std::vector<glm::vec2>& line = edge->points();  // Maasto sits at the origin
        const float viewLeft = camera->ViewportToWorldPoint({0, 0, 0}).x;
        const float viewRight = camera->ViewportToWorldPoint({1, 0, 0}).x;
        const float sledX = sled->transform().position().x;
        const bool onFloor = sledX > from && sledX < to;
        floorFrames += onFloor;

        for (const auto& segment : gen->pool().usedSegments()) {
            const platform::Transform& t = segment.MeshFilter->object().transform();
            const std::vector<glm::vec3>& v = segment.MeshFilter->mesh->vertices;
            for (size_t i = 0; i < v.size(); i += 2) {
                const glm::vec3 top = t.TransformPoint(v[i]);
                if (top.x < viewLeft || top.x > viewRight) continue;
                if (top.x >= from && top.x <= to) {
                    // On the floor the ride's line runs through the drawn surface.
                    ASSERT_NEAR(LineAt(line, top.x), top.y, 2e-4f) << "column at x " << top.x;
                    ++checkedColumns;
                } else {
                    // Elsewhere the strip lies under the ground drawn in front of it.
                    ASSERT_GE(top.x, line.front().x) << "strip beyond the course's first wall";
                    ASSERT_LE(top.x, line.back().x) << "strip beyond the course's last wall";
                    ASSERT_LE(top.y, LineAt(line, top.x) + 1e-4f) << "strip over the ground at x " << top.x;
                }
            }
        }

        if (!onFloor || comparedRays) return;
        comparedRays = true;
        // What the sled's rays and contacts meet, against the drawn height: the ground under
        // points between the drawn columns of every segment shown (the columns themselves are
        // the line's points, compared above; a ray through a point of a line can slip by it).
        auto* world = engine.GetSystem<platform::PhysicsWorld>();
        std::vector<platform::RaycastHit2D> hits;
        const auto groundMask = platform::LayerMask({"Ground"});
        for (const auto& segment : gen->pool().usedSegments()) {
            const platform::Transform& t = segment.MeshFilter->object().transform();
            const std::vector<glm::vec3>& v = segment.MeshFilter->mesh->vertices;
            for (size_t i = 2; i < v.size(); i += 2) {
                for (float share : {0.13f, 0.5f, 0.87f}) {
                    const glm::vec3 drawn = t.TransformPoint(glm::mix(v[i - 2], v[i], share));
                    if (drawn.x < from || drawn.x > to) continue;
                    ASSERT_GT(world->RaycastAll({drawn.x, 20.0f}, {0.0f, -1.0f}, 40.0f, groundMask, hits), 0) << drawn.x;
                    const auto hit = std::find_if(hits.begin(), hits.end(), [&](const auto& h) {
                        return &h.collider->object() == ground;
                    });
                    ASSERT_NE(hit, hits.end()) << drawn.x;
                    EXPECT_NEAR(hit->point.y, drawn.y, 1e-3f) << "x " << drawn.x;
                }
            }
        }
    };

    AutoplayOptions options;
    options.level = kFell;
    options.firstRun = true;
    options.afterFrame = everyFrame;
    const AutoplayResult result = RunAutoplay(game, options);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(result.ending, "finish") << result.ToJson().dump();
    EXPECT_GT(floorFrames, 60) << "the ride crosses the waves";
    EXPECT_TRUE(comparedRays);
    EXPECT_GT(checkedColumns, 0);
}

// The strip looks like the course's snow and sits just behind it: the same picture and tint
// as the ground's body, drawn before it, and over the streamed floor the body stops at the
// strip's foot (y = 0) so the strip shows there.
TEST_F(StreamedCourseTest, TheStripIsTheGroundsSnowBehindTheGround) {
    game.LoadScene("Level" + std::to_string(kFell));
    game.Step(1);
    auto* gen = game.Find<MeshGen>();
    platform::Object* ground = game.engine().Find("Maasto");
    ASSERT_TRUE(gen && ground);
    const auto* course = ground->GetComponent<CourseGround>();
    ASSERT_EQ(course->streamed.size(), 1u);
    const glm::vec2 floor = course->streamed[0];
    const auto* fill = course->fill->object().GetComponent<platform::MeshRenderer>();
    ASSERT_FALSE(gen->pool().usedSegments().empty());
    for (const auto& segment : gen->pool().usedSegments()) {
        const auto* strip = segment.MeshFilter->object().GetComponent<platform::MeshRenderer>();
        ASSERT_NE(strip, nullptr);
        EXPECT_LT(strip->sortingOrder, fill->sortingOrder);
        EXPECT_EQ(strip->material.mainTexture, fill->material.mainTexture);
        EXPECT_EQ(strip->material.color, fill->material.color);
    }
    int under = 0;
    for (const glm::vec3& p : course->fill->mesh->vertices) {
        const float line = LineAt(ground->GetComponent<platform::EdgeCollider2D>()->points(), p.x);
        if (p.x > floor.x && p.x < floor.y && p.y > line - 1.0f) {
            EXPECT_LE(p.y, 0.0f) << p.x;
            ++under;
        }
    }
    EXPECT_GT(under, 0);
}

}  // namespace
