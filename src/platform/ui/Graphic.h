// What every drawn user-interface element has: a colour. Text and Image build on it.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace platform {

class Graphic : public Component {
public:
    glm::vec4 color{1.0f};

    void Reflect(Reflector& r) override;
};

}  // namespace platform
