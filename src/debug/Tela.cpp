/*
 * Assembles a skinned mesh entirely in one Start call. The vertex weights and bind poses refer to
 * the bones by index and the clip refers to one by name, so a change to the bones has to be
 * carried through all three.
 */
#include "debug/Tela.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/render/Animation.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/Mesh.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace kelkka {

namespace {
constexpr float kHeight = 5.0f;  // the strip is 2 wide and this tall, one bone at each end
}  // namespace

void Tela::Start() {
    auto* animation = object().AddComponent<platform::Animation>();
    auto* renderer = object().AddComponent<platform::SkinnedMeshRenderer>();

    auto mesh = std::make_shared<platform::Mesh>();
    mesh->vertices = {{-1, 0, 0}, {1, 0, 0}, {-1, kHeight, 0}, {1, kHeight, 0}};
    mesh->uv = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    mesh->triangles = {0, 1, 2, 1, 3, 2};
    mesh->RecalculateNormals();
    renderer->material = platform::Material("Diffuse");

    // The two bottom vertices follow bone 0 alone and the two top ones bone 1, so moving one bone
    // shears the strip.
    platform::BoneWeight lower;
    lower.boneIndex[0] = 0;
    lower.weight[0] = 1.0f;
    platform::BoneWeight upper;
    upper.boneIndex[0] = 1;
    upper.weight[0] = 1.0f;
    mesh->boneWeights = {lower, lower, upper, upper};

    platform::Object& lowerBone = engine().CreateObject("Lower", &transform());
    lowerBone.transform().SetLocalPosition({0, 0, 0});
    platform::Object& upperBone = engine().CreateObject("Upper", &transform());
    upperBone.transform().SetLocalPosition({0, kHeight, 0});
    renderer->bones = {&lowerBone.transform(), &upperBone.transform()};
    // Bind poses must follow the order of the bones and be taken while they stand at rest. For the
    // upper bone, vertex (-1, 5, 0) becomes (-1, 0, 0) in bone space.
    for (const platform::Transform* bone : renderer->bones) {
        mesh->bindposes.push_back(bone->worldToLocalMatrix() * transform().localToWorldMatrix());
    }
    renderer->sharedMesh = mesh;

    auto clip = std::make_shared<platform::AnimationClip>();
    // The first argument must match the child's name given above; z goes 0, 3, 0 over two seconds.
    clip->SetCurve("Lower", "Transform", "m_LocalPosition.z",
                   platform::AnimationCurve({{0.0f, 0.0f}, {1.0f, 3.0f}, {2.0f, 0.0f}}));
    animation->AddClip(clip, "test");
    animation->Play("test");
}

}  // namespace kelkka
