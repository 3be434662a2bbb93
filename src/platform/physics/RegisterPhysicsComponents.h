// Makes the physics components known to scene files by their type names.
#pragma once

namespace platform {

void RegisterPhysicsComponents();

}  // namespace platform
