/*
 * Each LateUpdate copies the sled's speed from the race state and turns it into a scroll speed of
 * opposite sign, which ParallaxLayers then applies in its own Update. A speed of 12 gives -12,
 * while speeds from -1 to 1 hold the layers still.
 */
#include "presentation/FreeParallaxDemo.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Rigidbody2D.h"
#include "presentation/ParallaxLayers.h"
#include "racestate/RaceState.h"

namespace kelkka {

void FreeParallaxDemo::Reflect(platform::Reflector& r) {
    r.Field("parallax", parallax);
    r.Field("cloud", cloud);
}

void FreeParallaxDemo::Start() {
    if (!cloud) return;
    if (auto* body = cloud->GetComponent<platform::Rigidbody2D>()) body->SetVelocity({0.1f, 0.0f});
}

void FreeParallaxDemo::LateUpdate() {
    Vauhti = RaceState::Of(*this).Vauhti;
    // Below -1 (reversing) the scroll keeps its last speed.
    if (parallax && Vauhti >= -1.0f) parallax->Speed = Vauhti > 1.0f ? -Vauhti : 0.0f;
    VauhtiNykyinen = Vauhti;
}

}  // namespace kelkka
