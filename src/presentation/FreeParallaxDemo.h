// Drives the parallax background by the sled's speed and sets a cloud drifting.
#pragma once

#include "platform/core/Component.h"

namespace kelkka {

class ParallaxLayers;

class FreeParallaxDemo : public platform::Component {
public:
    platform::Handle<ParallaxLayers> parallax;
    platform::Handle<platform::Object> cloud;  // may be empty; it carries a rigid body
    float Vauhti = 0.0f;
    float VauhtiNykyinen = 0.0f;

    void Start() override;
    void LateUpdate() override;
    void Reflect(platform::Reflector& r) override;
};

}  // namespace kelkka
