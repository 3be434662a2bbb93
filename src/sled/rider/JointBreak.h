// The rider's grip on the sled. It sits on the rider's arm and lets go when the helmet has
// struck the ground, when the sled has lain on its back too long, or when a joint of the
// arm breaks by force; either way the boot is freed one step later and the class-wide flag
// `Irroita` tells the game the run is lost.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "racestate/RaceState.h"

namespace kelkka {

class JointBreak : public platform::Component {
public:
    platform::Handle<platform::Joint2D> OteSarvista;  // the grip: the second joint on the arm
    std::vector<platform::Handle<platform::Joint2D>> hingeJoints;
    platform::Handle<platform::Rigidbody2D> kasiVarsi;
    bool hajotaSidos = true;  // the helmet check may still release the grip
    std::vector<platform::Handle<platform::FixedJoint2D>> kenkaJoints;
    platform::Handle<platform::Object> kenka;  // the boot, tagged "kenka"
    platform::Handle<platform::FixedJoint2D> yksiKenka;

    static bool Irroita() { return RaceState::Current().OteKirposi; }
    static void SetIrroita(bool v) { RaceState::Current().OteKirposi = v; }
    static bool KyparaMaassa() { return RaceState::Current().isTouchingGroundKypara; }

    void Reflect(platform::Reflector& r) override;
    void Awake() override;
    void Start() override;
    void OnJointBreak2D(platform::Joint2D& joint) override;

    void TarkistaKypara();

private:
    platform::Routine CheckEvery(double seconds);

    int checksOnBack_ = 0;  // helmet checks in a row with the sled's top facing down
};

}  // namespace kelkka
