// MeshGen on real engine objects: the shipped demo scene, a camera ride over the pool, the
// camera's view edges, and settings it cannot stream with.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "app/Game.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Screen.h"
#include "platform/services/prefs/PrefsStore.h"
#include "support/TempDir.h"
#include "terrain/MeshGen.h"

using namespace kelkka;

namespace {

// Runs MeshGen inside a headless game and checks its pool of segment meshes against the scene
// objects that show them. The tests either load the demo scene or build a camera and a MeshGen by
// hand in the sandbox, step frames, then compare the used segment indices with those the camera
// should see. One shared check ties pool, object activity, position and vertices together after a
// step. The camera is moved between frames, so each expectation holds only once the next step has
// run.
class MeshGenTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the active store is cleared while the
    // game still exists.
    void TearDown() override { platform::SetActivePrefsStore(nullptr); }

    platform::Engine& engine() { return game.engine(); }

    // A MeshGen made with `set` applied before it wakes.
    MeshGen& AddMeshGen(const std::function<void(MeshGen&)>& set) {
        platform::Object& o = engine().CreateObject("Terrain");
        // The object stays inactive while it is set up; otherwise the component would wake with
        // its defaults before the test's settings arrive.
        o.SetActive(false);
        auto* gen = o.AddComponent<MeshGen>();
        // Assigned before the test's settings are applied, so that a case can replace the template
        // or null it.
        gen->SegmentPrefab = engine().resources().Load<platform::Template>("templates/TerrainSegment.json");
        set(*gen);
        o.SetActive(true);
        return *gen;
    }
    platform::Camera& AddCamera(float x, float orthographicSize) {
        platform::Object& o = engine().CreateObject("Camera");
        o.tag = "MainCamera";
        o.transform().SetPosition({x, 1.0f, -10.0f});
        auto* camera = o.AddComponent<platform::Camera>();
        camera->orthographicSize = orthographicSize;
        return *camera;
    }
    // Live copies of a template, active or not.
    std::vector<platform::Object*> Copies(const std::string& templateName) {
        std::vector<platform::Object*> out;
        for (const auto& o : engine().objects()) {
            // Objects already marked destroyed may still be listed, so they are skipped; the
            // suffix tells copies from other objects.
            if (!o->destroyed() && o->name == templateName + "(Clone)") out.push_back(o.get());
        }
        return out;
    }
    static std::vector<int> SortedIndices(const MeshGen& gen) {
        std::vector<int> out;
        for (const auto& s : gen.pool().usedSegments()) out.push_back(s.Index);
        // Sorting makes the comparison independent of the order in which the pool handed out its
        // meshes.
        std::sort(out.begin(), out.end());
        return out;
    }
    // Every shown segment's object is active where its segment starts, with the mesh of
    // that segment; every free one is hidden; and the copies are exactly the pool's.
    void ExpectPoolMatchesObjects(const MeshGen& gen, int meshCount) {
        const auto copies = Copies("TerrainSegment");
        ASSERT_EQ(copies.size(), static_cast<size_t>(meshCount));
        // Together with the count above, this shows that shown and free meshes account for every
        // copy, with none lost or counted twice.
        ASSERT_EQ(gen.pool().usedSegments().size() + gen.pool().freeMeshFilters().size(),
                  static_cast<size_t>(meshCount));
        // Each column has two vertices, so 32 columns need 64. The buffer is refilled for each
        // segment.
        std::vector<glm::vec3> expected(2 * gen.SegmentResolution);
        for (const auto& s : gen.pool().usedSegments()) {
            const platform::Object& o = s.MeshFilter->object();
            EXPECT_TRUE(o.activeSelf()) << s.Index;
            EXPECT_EQ(o.transform().position(),
                      glm::vec3(static_cast<float>(s.Index) * gen.SegmentLength, 0.0f, 0.0f));
            BuildSegmentVertices(s.Index, gen.SegmentLength, expected);
            // Exact equality is fair here, because the expected vertices come from the same
            // builder with the same index and length.
            EXPECT_EQ(s.MeshFilter->mesh->vertices, expected) << "segment " << s.Index;
            EXPECT_NEAR(s.MeshFilter->mesh->bounds.size.x, gen.SegmentLength, 1e-5f);
        }
        for (const platform::MeshFilter* f : gen.pool().freeMeshFilters()) {
            EXPECT_FALSE(f->object().activeSelf());
        }
    }

    // Declared before the game, so the folder exists when the game opens and outlives it on
    // destruction.
    testsupport::TempDir dir;
    Game game{{.headless = true, .dataDir = dir.Path()}};
};

TEST_F(MeshGenTest, DemoSceneFillsTheViewFromThePool) {
    game.LoadScene("TerrainDemo");
    auto* gen = game.Find<MeshGen>();
    ASSERT_NE(gen, nullptr);
    // Before the first frame the copies wait hidden with the shared triangle list.
    std::vector<int> triangles;
    BuildSegmentTriangles(32, triangles);
    for (platform::Object* copy : Copies("TerrainSegment")) {
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->GetComponent<platform::MeshFilter>()->mesh->triangles, triangles);
    }
    game.Step(1);
    // Camera at x 10, 7.1 to either side: the whole window 0..3 is in sight.
    EXPECT_EQ(SortedIndices(*gen), (std::vector<int>{0, 1, 2, 3}));
    ExpectPoolMatchesObjects(*gen, 4);
}

TEST_F(MeshGenTest, ARideOverTheGroundRebuildsThePooledMeshesInPlace) {
    game.LoadScene("TerrainDemo");
    auto* gen = game.Find<MeshGen>();
    platform::Object* cameraObject = engine().Find("Main Camera");
    auto* camera = cameraObject->GetComponent<platform::Camera>();
    game.Step(1);
    // Counted after the first step, when the pool's copies already exist, so any later growth
    // shows up as a difference.
    const size_t objectCount = engine().objects().size();
    auto ride = [&](float to, float step) {
        // Stops within one step of the target instead of on it: from 10 towards -60 by 0.9, it
        // ends near -59.3 after 77 steps.
        while (std::abs(cameraObject->transform().position().x - to) > step) {
            glm::vec3 p = cameraObject->transform().position();
            p.x += to > p.x ? step : -step;
            cameraObject->transform().SetPosition(p);
            game.Step(1);
            const ViewSpan view{p.x, camera->ViewportToWorldPoint({0, 0, 0}).x,
                                camera->ViewportToWorldPoint({1, 0, 0}).x};
            const int c = CurrentSegment(p.x, gen->SegmentLength);
            // The window is two segments behind the current one to one ahead: at x 12.7 with
            // length 5 the current segment is 2, so 0..3 are checked.
            for (int n = c - 2; n < c + 2; ++n) {
                ASSERT_EQ(gen->pool().Find(n) != nullptr, SegmentInSight(n, 5.0f, view))
                    << "segment " << n << " with the camera at " << p.x;
            }
            ExpectPoolMatchesObjects(*gen, 4);
            // A failed assertion leaves only the function it is in, so this ends the ride at the
            // first bad frame.
            if (HasFailure()) return;
        }
    };
    // Both rides cross zero, where truncation makes every centre between -5 and 5 segment 0. Steps
    // shorter than a segment put at least two frames in each.
    ride(-60.0f, 0.9f);
    ride(150.0f, 1.7f);
    // A jump further than the view is wide frees everything before showing anew.
    cameraObject->transform().SetPosition({-400.0f, 4.0f, -10.0f});
    game.Step(1);
    // -400 / 5 is -80, so the window is -82..-79; a view 7.1 to either side, -407.1 to -392.9,
    // touches all four.
    EXPECT_EQ(SortedIndices(*gen), (std::vector<int>{-82, -81, -80, -79}));
    ExpectPoolMatchesObjects(*gen, 4);
    EXPECT_EQ(engine().objects().size(), objectCount);  // nothing made or destroyed
}

TEST_F(MeshGenTest, TheViewEdgesComeFromTheCameraViewport) {
    game.LoadScene("Sandbox");
    platform::Screen::Of(engine()).SetResolution(1000, 1000, false);  // half width = size
    platform::Camera& camera = AddCamera(12.0f, 3.0f);
    MeshGen& gen = AddMeshGen([](MeshGen&) {});
    game.Step(1);
    // View [9, 15]: 0 is out; 3 touches the right edge.
    EXPECT_EQ(SortedIndices(gen), (std::vector<int>{1, 2, 3}));
    // Centre -3 truncates to segment 0, so the window is -2..1 and -3 stays bare although
    // its right edge is in view [-11, 5]; 1 touches the right edge.
    camera.transform().SetPosition({-3.0f, 1.0f, -10.0f});
    // Position and size both change on a live camera, so the edges must be read again on the next
    // frame.
    camera.orthographicSize = 8.0f;
    game.Step(1);
    EXPECT_EQ(SortedIndices(gen), (std::vector<int>{-2, -1, 0, 1}));
    ExpectPoolMatchesObjects(gen, 4);
}

TEST_F(MeshGenTest, AViewWiderThanThePoolLeavesTheRestBareAndSaysSoOnce) {
    game.LoadScene("Sandbox");
    AddCamera(10.0f, 4.0f);  // sees segments 0..3
    // Capturing starts before the generator wakes, so a warning given at that point is counted
    // too.
    platform::LogCapture log;
    MeshGen& gen = AddMeshGen([](MeshGen& g) { g.MeshCount = 2; });
    // Several frames with the same shortage, so a warning repeated each frame would raise the
    // count above one.
    game.Step(5);
    // Segments are served from the left, so with two meshes 2 and 3 go bare.
    EXPECT_EQ(SortedIndices(gen), (std::vector<int>{0, 1}));
    ExpectPoolMatchesObjects(gen, 2);
    const auto warnings = std::count_if(log.Entries().begin(), log.Entries().end(), [](const auto& e) {
        return e.level == platform::LogLevel::Warning && e.text.find("MeshGen") != std::string::npos;
    });
    EXPECT_EQ(warnings, 1);
}

TEST_F(MeshGenTest, SettingsItCannotStreamWithMakeNoGround) {
    struct Case {
        const char* what;
        std::function<void(MeshGen&)> set;
        const char* logged;
    };
    // Each case spoils one setting and leaves the rest at their defaults, so the logged text
    // points to that setting alone. 2147483647 is the largest 32-bit int, so it has to be refused
    // before anything is sized by it.
    const std::vector<Case> cases = {
        {"one column", [](MeshGen& g) { g.SegmentResolution = 1; }, "SegmentResolution >= 2"},
        {"zero length", [](MeshGen& g) { g.SegmentLength = 0.0f; }, "SegmentLength > 0"},
        {"columns past any memory", [](MeshGen& g) { g.SegmentResolution = 2147483647; },
         "SegmentResolution above 4096"},
        {"a pool past any memory", [](MeshGen& g) { g.MeshCount = 2147483647; },
         "MeshCount above 1024"},
        {"no template", [](MeshGen& g) { g.SegmentPrefab = nullptr; }, "no SegmentPrefab"},
        {"template without a mesh",
         [this](MeshGen& g) {
             g.SegmentPrefab = engine().resources().Load<platform::Template>("templates/Coin.json");
         },
         "has no MeshFilter"},
    };
    game.LoadScene("Sandbox");
    // With a camera in place, missing ground comes from the settings and not from the lack of a
    // view.
    AddCamera(10.0f, 4.0f);
    for (const Case& c : cases) {
        // A fresh capture for each case keeps an earlier case's message from satisfying this one.
        platform::LogCapture log;
        MeshGen& gen = AddMeshGen(c.set);
        game.Step(3);
        EXPECT_TRUE(log.Contains(c.logged)) << c.what;
        EXPECT_TRUE(gen.pool().usedSegments().empty()) << c.what;
        EXPECT_TRUE(gen.pool().freeMeshFilters().empty()) << c.what;
        // Generators from earlier cases remain in the scene, so this also catches copies they make
        // later.
        EXPECT_TRUE(Copies("TerrainSegment").empty()) << c.what;
        EXPECT_TRUE(Copies("Coin").empty()) << c.what;
    }
}

}  // namespace
