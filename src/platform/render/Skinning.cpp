/*
 * Places each vertex by blending up to four bone matrices, falling back to a single matrix when no
 * bone counts.
 */
#include "platform/render/Skinning.h"

namespace platform {

void SkinVertices(const Mesh& mesh, std::span<const glm::mat4> boneMatrices,
                  const glm::mat4& unboundMatrix, std::vector<glm::vec3>& out) {
    out.resize(mesh.vertices.size());
    for (size_t v = 0; v < mesh.vertices.size(); ++v) {
        const glm::vec4 p(mesh.vertices[v], 1.0f);
        glm::vec4 sum(0.0f);
        float total = 0.0f;
        if (v < mesh.boneWeights.size()) {
            const BoneWeight& w = mesh.boneWeights[v];
            for (int k = 0; k < 4; ++k) {
                const int bone = w.boneIndex[k];
                if (w.weight[k] == 0.0f || bone < 0 ||
                    static_cast<size_t>(bone) >= boneMatrices.size()) {
                    continue;
                }
                sum += w.weight[k] * (boneMatrices[static_cast<size_t>(bone)] * p);
                total += w.weight[k];
            }
        }
        // Dividing by the weights actually used makes up for skipped bones: if 0.5 and 0.25
        // remain, they act as 2/3 and 1/3. Without it the vertex would be pulled towards the world
        // origin.
        out[v] = total > 0.0f ? glm::vec3(sum) / total : glm::vec3(unboundMatrix * p);
    }
}

}  // namespace platform
