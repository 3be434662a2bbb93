/*
 * Adds the rendering component types to the shared ComponentRegistry, each under a string that
 * matches its class name.
 */
#include "platform/render/RenderRegistration.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace platform {

void RegisterRenderComponents() {
    // The string is given apart from the type, so renaming a class leaves its registered name as
    // it was. A new rendering component needs its own include and its own line here.
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Add<Animation>("Animation");
    registry.Add<Animator>("Animator");
    registry.Add<Camera>("Camera");
    registry.Add<Light>("Light");
    registry.Add<MeshFilter>("MeshFilter");
    registry.Add<MeshRenderer>("MeshRenderer");
    registry.Add<ParticleSystem>("ParticleSystem");
    registry.Add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    registry.Add<SpriteRenderer>("SpriteRenderer");
}

}  // namespace platform
