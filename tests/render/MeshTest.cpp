/*
 * Checks skinning, derived mesh data and the creation of render components, all on computed values
 * with nothing drawn. The skinning tests put a small quad on two bones, move the transforms and
 * bake again, so each expectation rests on the moves made before it in the same test. The scene
 * test registers the component types and sets the asset directory before it loads anything, then
 * resets that directory for the tests that follow.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldDump.h"
#include "platform/core/Paths.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderRegistration.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Skinning.h"

using namespace platform;

namespace {

// EXPECT rather than ASSERT, so that a test goes on and reports the other vertices too.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The two-bone track strip: a 2 × 5 quad whose lower edge follows bone 0 and upper edge
// bone 1, bound with the bones where they stand.
struct Strip {
    Object* root;
    Transform* lower;
    Transform* upper;
    SkinnedMeshRenderer* renderer;
};

Strip MakeStrip(Engine& engine, const glm::vec3& at) {
    Object& root = engine.CreateObject("Tela");
    root.transform().SetPosition(at);
    Object& lower = engine.CreateObject("Lower", &root.transform());
    Object& upper = engine.CreateObject("Upper", &root.transform());
    // The upper bone has to stand at the upper edge before the bind poses are taken, or its rest
    // position would count as a movement.
    upper.transform().SetLocalPosition({0.0f, 5.0f, 0.0f});
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{-1, 0, 0}, {1, 0, 0}, {-1, 5, 0}, {1, 5, 0}};
    mesh->triangles = {0, 1, 2, 1, 3, 2};
    mesh->boneWeights.resize(4);
    for (int v = 0; v < 4; ++v) {
        // The whole weight sits in the first slot; the other three slots name bone 0 but weigh
        // nothing.
        mesh->boneWeights[static_cast<size_t>(v)].boneIndex = glm::ivec4(v < 2 ? 0 : 1, 0, 0, 0);
        mesh->boneWeights[static_cast<size_t>(v)].weight = glm::vec4(1, 0, 0, 0);
    }
    for (Transform* bone : {&lower.transform(), &upper.transform()}) {
        // Takes a mesh point to the world and from there into the bone's space. With the root at
        // (3, 1, 0) the upper bone stands at (3, 6, 0), and vertex (1, 5, 0) goes to (4, 6, 0) and
        // then to (1, 0, 0). The list must keep the order of renderer->bones, which boneIndex
        // counts by.
        mesh->bindposes.push_back(bone->worldToLocalMatrix() *
                                  root.transform().localToWorldMatrix());
    }
    auto* renderer = root.AddComponent<SkinnedMeshRenderer>();
    renderer->sharedMesh = mesh;
    renderer->bones = {&lower.transform(), &upper.transform()};
    return {&root, &lower.transform(), &upper.transform(), renderer};
}

TEST(SkinningTest, TwoBoneStripFollowsEachBone) {
    Engine engine;
    Strip strip = MakeStrip(engine, {3.0f, 1.0f, 0.0f});
    std::vector<glm::vec3> out;
    // Baked positions are in world space: vertex 0 at (-1, 0, 0) plus the root's (3, 1, 0) is (2,
    // 1, 0).
    strip.renderer->BakeMesh(out);
    ASSERT_EQ(out.size(), 4u);
    // At rest the strip sits where its object puts it.
    ExpectNear(out[0], {2, 1, 0});
    ExpectNear(out[3], {4, 6, 0});

    // Moving the upper bone moves only the upper edge.
    strip.upper->SetLocalPosition({2.0f, 5.0f, 0.0f});
    strip.renderer->BakeMesh(out);
    ExpectNear(out[0], {2, 1, 0});
    ExpectNear(out[1], {4, 1, 0});
    ExpectNear(out[2], {4, 6, 0});
    ExpectNear(out[3], {6, 6, 0});

    // Turning the lower bone a quarter turn swings the lower edge about the bone.
    strip.lower->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    strip.renderer->BakeMesh(out);
    // The lower bone stands at (3, 1, 0). Vertex 0 lies (-1, 0) from it, which the turn makes (0,
    // -1), hence (3, 0, 0); vertex 1 goes from (1, 0) to (0, 1), hence (3, 2, 0).
    ExpectNear(out[0], {3, 0, 0});
    ExpectNear(out[1], {3, 2, 0});
    ExpectNear(out[2], {4, 6, 0});

    // Moving the whole object carries the bones and the strip along.
    strip.root->transform().SetPosition({0.0f, 0.0f, 0.0f});
    strip.renderer->BakeMesh(out);
    ExpectNear(out[2], {1, 5, 0});
}

TEST(SkinningTest, WeightsBlendAndUnweightedVerticesStayWithTheRenderer) {
    Mesh mesh;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    mesh.boneWeights.resize(3);
    mesh.boneWeights[0] = {{0, 1, 0, 0}, {0.25f, 0.75f, 0, 0}};
    mesh.boneWeights[1] = {{0, 7, 0, 0}, {1.0f, 1.0f, 0, 0}};  // bone 7 does not exist
    // vertex 2 has no weights
    const glm::mat4 bones[] = {glm::translate(glm::mat4(1), {0, 4, 0}),
                               glm::translate(glm::mat4(1), {8, 0, 0})};
    const glm::mat4 unbound = glm::translate(glm::mat4(1), {0, 0, 3});
    std::vector<glm::vec3> out;
    // The matrices act straight on the vertices, with no bind poses. Vertex 1 has weights adding
    // up to 2; if bone 7 counted in that total, the result would be (0.5, 2, 0) instead of (1, 4,
    // 0).
    SkinVertices(mesh, bones, unbound, out);
    ExpectNear(out[0], {6, 1, 0});  // 0.25 of (0,4) plus 0.75 of (8,0)
    ExpectNear(out[1], {1, 4, 0});  // the missing bone's share is dropped, not zeroed
    ExpectNear(out[2], {2, 0, 3});
}

TEST(MeshTest, BoundsAndNormalsFollowTheVertices) {
    Mesh mesh;
    mesh.vertices = {{-1, 0, 0}, {1, 0, 0}, {-1, 5, 0}, {1, 5, 0}};
    mesh.triangles = {0, 1, 2, 1, 3, 2};
    mesh.RecalculateBounds();
    ExpectNear(mesh.bounds.center, {0, 2.5f, 0});
    ExpectNear(mesh.bounds.size, {2, 5, 0});
    // Both triangles wind the same way. The first has edges (2, 0, 0) and (0, 5, 0), whose cross
    // product (0, 0, 10) normalises to +z.
    mesh.RecalculateNormals();
    ASSERT_EQ(mesh.normals.size(), 4u);
    for (const glm::vec3& n : mesh.normals) ExpectNear(n, {0, 0, 1});
    mesh.Clear();
    EXPECT_TRUE(mesh.vertices.empty());
    EXPECT_TRUE(mesh.triangles.empty());
    ExpectNear(mesh.bounds.size, {0, 0, 0});
}

TEST(MeshTest, SceneDataGivesEachCopyItsOwnMeshAndMaterial) {
    RegisterRenderComponents();
    SetAssetDir(RENDER_TEST_DATA);
    Engine engine;
    engine.LoadSceneNow("Meshes");
    Object& a = engine.Instantiate("Segment", {0, 0, 0});
    Object& b = engine.Instantiate("Segment", {5, 0, 0});
    auto* filterA = a.GetComponent<MeshFilter>();
    auto* filterB = b.GetComponent<MeshFilter>();
    ASSERT_NE(filterA, nullptr);
    ASSERT_NE(filterA->mesh, filterB->mesh);
    EXPECT_EQ(filterA->mesh->triangles, (std::vector<int>{2, 1, 0, 2, 3, 1}));
    ExpectNear(filterA->mesh->bounds.size, {5, 2, 0});  // bounds made on wake
    // A write through one copy would show in the other if both held the same mesh.
    filterA->mesh->vertices[0].y = 9.0f;
    EXPECT_FLOAT_EQ(filterB->mesh->vertices[0].y, 2.0f);

    auto* track = engine.Find("Track")->GetComponent<MeshRenderer>();
    EXPECT_EQ(track->material.shader, "Unlit/Texture");
    ASSERT_NE(track->material.mainTexture, nullptr);
    EXPECT_EQ(track->material.mainTexture->width, 64);
    EXPECT_EQ(track->material.mainTextureScale, glm::vec2(1.0f, 4.0f));
    EXPECT_EQ(track->sortingOrder, 3);
    SetAssetDir({});
}

TEST(RenderRegistrationTest, EveryRenderComponentIsMadeByItsPlainName) {
    RegisterRenderComponents();
    Engine engine;
    Object& o = engine.CreateObject("All");
    for (const char* name :
         {"Animation", "Animator", "Camera", "Light", "MeshFilter", "MeshRenderer",
          "ParticleSystem", "SkinnedMeshRenderer", "SpriteRenderer"}) {
        Component* c = o.Attach(ComponentRegistry::Instance().Create(name));
        // Ends the test on a null pointer, which the next two checks would follow.
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->TypeName(), name);
        EXPECT_EQ(DumpFields(*c)["type"], name);
    }
}

}  // namespace
