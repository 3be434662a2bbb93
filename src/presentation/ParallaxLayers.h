// A parallax background of horizontal layers that scroll at a settable speed, each at its own
// share of it, and wrap so their tiles repeat without end. Place it under the camera.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace kelkka {

class ParallaxLayers : public platform::Component {
public:
    // World units per second for a layer of share 1; positive scrolls to the right.
    float Speed = 0.0f;
    std::vector<platform::Handle<platform::Transform>> layers;
    std::vector<float> speedRatios;  // per layer; a missing entry counts as 1
    std::vector<float> tileWidths;   // per layer: the width after which its picture repeats

    void Update() override;
    void Reflect(platform::Reflector& r) override;
};

}  // namespace kelkka
