/*
 * Builds one matrix per bone from its current pose and its bind pose, then leaves the blending of
 * vertices to SkinVertices.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include <algorithm>

#include "platform/core/Reflect.h"
#include "platform/render/Skinning.h"

namespace platform {

void SkinnedMeshRenderer::Reflect(Reflector& r) {
    r.Field("bones", bones);
    material.Reflect(r);
    r.Field("sortingOrder", sortingOrder);
}

void SkinnedMeshRenderer::BakeMesh(std::vector<glm::vec3>& worldVertices) const {
    if (!sharedMesh) {
        worldVertices.clear();
        return;
    }
    // Only bones that have a bind pose get a matrix: with 5 bones and 3 bind poses, 3 are built,
    // and SkinVertices skips weights that name bone 3 or 4.
    const size_t count = std::min(bones.size(), sharedMesh->bindposes.size());
    boneMatrices_.resize(count);
    for (size_t i = 0; i < count; ++i) {
        // A missing bone leaves its vertices at rest on the renderer's object.
        boneMatrices_[i] = bones[i] ? bones[i]->localToWorldMatrix() * sharedMesh->bindposes[i]
                                    : transform().localToWorldMatrix();
    }
    SkinVertices(*sharedMesh, boneMatrices_, transform().localToWorldMatrix(), worldVertices);
}

}  // namespace platform
