// The root of a user interface drawn over the game: its elements are laid out on the
// screen in canvas units, which its scale factor turns into pixels.
#pragma once

#include "platform/core/Component.h"

namespace platform {

class Canvas : public Component {
public:
    // Canvases draw in increasing order, over every camera.
    int sortingOrder = 0;

    void Reflect(Reflector& r) override;

    // From the CanvasScaler on the same object, else 1.
    float scaleFactor() const;
};

}  // namespace platform
