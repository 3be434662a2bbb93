// Draws a mesh bent by bones: each vertex follows the bones its weights name.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace platform {

class SkinnedMeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;
    std::vector<Transform*> bones;
    Material material;
    int sortingOrder = 0;

    void Reflect(Reflector& r) override;

    // The mesh's vertices in world space for the bones' current pose.
    void BakeMesh(std::vector<glm::vec3>& worldVertices) const;

private:
    mutable std::vector<glm::mat4> boneMatrices_;  // reused between bakes
};

}  // namespace platform
