// A circle of "radius" around "offset"; the object's larger scale of x and y scales it.
#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

class CircleCollider2D : public Collider2D {
public:
    void Reflect(Reflector& r) override;

    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildShapes(const ShapeFrame& frame) override;

private:
    float radius_ = 0.5f;
};

}  // namespace platform
