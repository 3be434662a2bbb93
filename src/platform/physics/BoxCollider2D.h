// A rectangle of "size" around "offset", in the object's own coordinates (scaled and turned
// with it).
#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

class BoxCollider2D : public Collider2D {
public:
    void Reflect(Reflector& r) override;

    glm::vec2 size() const { return size_; }
    void SetSize(const glm::vec2& size);

protected:
    void BuildShapes(const ShapeFrame& frame) override;

private:
    glm::vec2 size_{1.0f, 1.0f};
};

}  // namespace platform
