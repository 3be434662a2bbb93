/*
 * Lets the material reflect its own fields, then adds the sorting order.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Reflect.h"

namespace platform {

void MeshRenderer::Reflect(Reflector& r) {
    material.Reflect(r);
    r.Field("sortingOrder", sortingOrder);
}

}  // namespace platform
