// A passive companion on another part of the rider: it only keeps that part's fixed joints
// at hand.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/FixedJoint2D.h"

namespace kelkka {

class IrroitaOte : public platform::Component {
public:
    bool hajotaLiitos = true;
    platform::Handle<platform::FixedJoint2D> Kenka;
    std::vector<platform::Handle<platform::FixedJoint2D>> hingeJoints;

    void Reflect(platform::Reflector& r) override;
    void Awake() override;
};

}  // namespace kelkka
