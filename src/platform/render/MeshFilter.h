// Holds the mesh its object draws through a MeshRenderer. A mesh can be given in scene data
// (vertices, triangles, uv) or built by code.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace platform {

class MeshFilter : public Component {
public:
    // Each filter owns its mesh, so template copies never share one.
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();

    void Awake() override;
    void Reflect(Reflector& r) override;
};

}  // namespace platform
