// Registers the rendering components under their plain names ("Camera", "Animator", ...).
#pragma once

namespace platform {

void RegisterRenderComponents();

}  // namespace platform
