/*
 * Lists the material's fields for the reflector; the data names drop the "main" prefix of the
 * texture members.
 */
#include "platform/render/Material.h"

#include "platform/core/Reflect.h"

namespace platform {

void Material::Reflect(Reflector& r) {
    r.Field("shader", shader);
    r.Field("texture", mainTexture);
    r.Field("textureOffset", mainTextureOffset);
    r.Field("textureScale", mainTextureScale);
    r.Field("color", color);
}

}  // namespace platform
