// The front (ski) suspension: sets both of its spring joints' damping ratio and frequency
// once at start, so the garage's front-suspension upgrade can retune them before a race.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/SpringJoint2D.h"

namespace kelkka {

class EtuJousitus : public platform::Component {
public:
    platform::Handle<platform::SpringJoint2D> Etujousitus1;
    platform::Handle<platform::SpringJoint2D> Etujousitus2;
    float Etujousen1_Jaykkyys = 0.1f;  // damping ratio of both springs
    float JousenTaajuus = 10.0f;       // frequency of both springs, Hz
    std::vector<platform::Handle<platform::SpringJoint2D>> springJoints;

    void Reflect(platform::Reflector& r) override;
    void Awake() override;
    void Start() override;
};

}  // namespace kelkka
