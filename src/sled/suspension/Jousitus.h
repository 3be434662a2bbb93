// The track's suspension: sets the damping ratio and frequency of the spring joints on its
// object once at start, front springs (joints 0 and 2) and back springs (joints 1 and 3)
// apart, so the garage's upgrades can retune them before a race.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/SpringJoint2D.h"

namespace kelkka {

class Jousitus : public platform::Component {
public:
    platform::Handle<platform::SpringJoint2D> Etujousitus0;
    platform::Handle<platform::SpringJoint2D> Takajousitus0;
    platform::Handle<platform::SpringJoint2D> Etujousitus1;  // with four springs
    platform::Handle<platform::SpringJoint2D> Takajousitus1;
    float EtujousenJaykkyys = 0.1f;  // damping ratio of the front springs
    float TakajousenJaykkyys = 0.1f;
    float EtuJousenTaajuus = 10.0f;  // frequency of the front springs, Hz
    float TakaJousenTaajuus = 10.0f;
    std::vector<platform::Handle<platform::SpringJoint2D>> springJoints;
    // Dormant fields: kept, but nothing reads them (src/dormant/README.md).
    std::vector<platform::Handle<platform::SpringJoint2D>> Etujousitus;
    std::vector<platform::Handle<platform::SpringJoint2D>> Takajousitus;

    void Reflect(platform::Reflector& r) override;
    void Awake() override;
    void Start() override;
};

}  // namespace kelkka
