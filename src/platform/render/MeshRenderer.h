// Draws the mesh of the MeshFilter on the same object with a material.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace platform {

class MeshRenderer : public Component {
public:
    Material material;
    int sortingOrder = 0;

    void Reflect(Reflector& r) override;
};

}  // namespace platform
