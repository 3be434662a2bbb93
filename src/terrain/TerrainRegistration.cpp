#include "terrain/TerrainRegistration.h"

#include "platform/core/ComponentRegistry.h"
#include "terrain/CourseGround.h"

namespace kelkka {

void RegisterTerrainComponents() {
    platform::ComponentRegistry::Instance().Add<CourseGround>("CourseGround");
}

}  // namespace kelkka
