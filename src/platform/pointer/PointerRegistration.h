// Registers the pointer components under their plain names ("VirtualButton").
#pragma once

namespace platform {

void RegisterPointerComponents();

}  // namespace platform
