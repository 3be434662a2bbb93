// Linear blend skinning on the CPU: every vertex is the weighted sum of its bones' moves.
#pragma once

#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "platform/render/Mesh.h"

namespace platform {

// `boneMatrices[i]` takes a mesh-space point to where bone i puts it (the bone's
// local-to-world matrix times its bind pose). A vertex without weights, or one whose bones
// are out of range, is placed by `unboundMatrix` alone.
void SkinVertices(const Mesh& mesh, std::span<const glm::mat4> boneMatrices,
                  const glm::mat4& unboundMatrix, std::vector<glm::vec3>& out);

}  // namespace platform
