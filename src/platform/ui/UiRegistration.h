// Registers the user-interface components under their plain names ("Text", "Slider", ...).
#pragma once

namespace platform {

void RegisterUiComponents();

}  // namespace platform
