#include "sled/rider/JointBreak.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "sled/rider/GripRelease.h"

namespace kelkka {

namespace {
constexpr double kCheckInterval = 0.2;
}  // namespace

void JointBreak::Reflect(platform::Reflector& r) {
    r.Field("OteSarvista", OteSarvista);
    r.Field("hingeJoints", hingeJoints);
    r.Field("kasiVarsi", kasiVarsi);
    r.Field("hajotaSidos", hajotaSidos);
    r.Field("kenkaJoints", kenkaJoints);
    r.Field("kenka", kenka);
    r.Field("yksiKenka", yksiKenka);
}

void JointBreak::Awake() {
    kasiVarsi = GetComponent<platform::Rigidbody2D>();
    hingeJoints = platform::Handles(kasiVarsi->object().GetComponents<platform::Joint2D>());
    // A rider template with one joint on the arm has no grip to let go of.
    OteSarvista = hingeJoints.size() > 1 ? hingeJoints[1] : nullptr;
    kenka = FindWithTag("kenka");
    if (kenka) kenkaJoints = platform::Handles(kenka->GetComponents<platform::FixedJoint2D>());
    yksiKenka = kenkaJoints.empty() ? nullptr : kenkaJoints.front();
}

void JointBreak::Start() {
    RaceState::Of(*this).OteKirposi = false;
    StartRoutine("TarkistaKypara", CheckEvery(kCheckInterval));
}

platform::Routine JointBreak::CheckEvery(double seconds) {
    for (platform::Every checks(engine().time().time(), seconds);;) {
        co_await checks.Next();
        TarkistaKypara();
    }
}

void JointBreak::TarkistaKypara() {
    // The grip holds the handlebar, so its other body is the sled.
    const platform::Rigidbody2D* sled = OteSarvista ? OteSarvista->connectedBody() : nullptr;
    const bool onItsBack = sled && OnItsBackTooLong(sled->rotation(), checksOnBack_);
    // A break force of 0 makes the physics break the grip on its next step.
    if (TarkistaKyparaRule(KyparaMaassa() || onItsBack, hajotaSidos, RaceState::Of(*this).OteKirposi) &&
        OteSarvista) {
        OteSarvista->SetBreakForce(0.0f);
    }
}

void JointBreak::OnJointBreak2D(platform::Joint2D& /*joint*/) {
    RaceState::Of(*this).OteKirposi = true;
    if (yksiKenka && !yksiKenka->broken()) yksiKenka->SetBreakForce(0.0f);
}

}  // namespace kelkka
