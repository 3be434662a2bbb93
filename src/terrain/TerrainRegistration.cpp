/*
 * Binds the names CourseGround and MeshGen to their component types in the one shared registry.
 */
#include "terrain/TerrainRegistration.h"

#include "platform/core/ComponentRegistry.h"
#include "terrain/CourseGround.h"
#include "terrain/MeshGen.h"

namespace kelkka {

void RegisterTerrainComponents() {
    platform::ComponentRegistry::Instance().Add<CourseGround>("CourseGround");
    platform::ComponentRegistry::Instance().Add<MeshGen>("MeshGen");
}

}  // namespace kelkka
