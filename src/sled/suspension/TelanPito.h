// The track grip: every roller of the track gets one shared instance of the physics
// material named by MateriaalinNimi, so the garage's track-friction upgrade changes the
// grip of the whole track by changing that name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsMaterial2D.h"

namespace kelkka {

class TelanPito : public platform::Component {
public:
    platform::Handle<platform::CircleCollider2D> Telarulla;  // the first roller
    std::shared_ptr<platform::PhysicsMaterial2D> TelanKitka;
    std::vector<platform::Handle<platform::CircleCollider2D>> rullat;  // own object and descendants
    // Set by the upgrade loader before Start reads it.
    std::string MateriaalinNimi = "takapyora5";

    void Reflect(platform::Reflector& r) override;
    void Awake() override;
    void Start() override;
};

}  // namespace kelkka
