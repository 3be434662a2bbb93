/*
 * Exposes a mesh's vertices, triangles and texture coordinates by name, and computes its bounds in
 * Awake.
 */
#include "platform/render/MeshFilter.h"

#include "platform/core/Reflect.h"

namespace platform {

void MeshFilter::Awake() { mesh->RecalculateBounds(); }

void MeshFilter::Reflect(Reflector& r) {
    r.Field("vertices", mesh->vertices);
    r.Field("triangles", mesh->triangles);
    r.Field("uv", mesh->uv);
}

}  // namespace platform
