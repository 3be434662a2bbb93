/*
 * Awake sorts the object's spring joints into front and back by their order, and Start gives each
 * group its own tuning. Reordering the joints on the object would therefore swap front and back
 * settings.
 */
#include "sled/suspension/Jousitus.h"

#include "platform/core/Reflect.h"

namespace kelkka {

namespace {
void Tune(platform::SpringJoint2D* spring, float dampingRatio, float frequency) {
    if (!spring) return;
    spring->SetDampingRatio(dampingRatio);
    spring->SetFrequency(frequency);
}
}  // namespace

void Jousitus::Reflect(platform::Reflector& r) {
    r.Field("Etujousitus", Etujousitus);
    r.Field("Takajousitus", Takajousitus);
    r.Field("EtujousenJaykkyys", EtujousenJaykkyys);
    r.Field("TakajousenJaykkyys", TakajousenJaykkyys);
    r.Field("EtuJousenTaajuus", EtuJousenTaajuus);
    r.Field("TakaJousenTaajuus", TakaJousenTaajuus);
}

void Jousitus::Awake() {
    springJoints = platform::Handles(object().GetComponents<platform::SpringJoint2D>());
    // An index past the end gives null, which Tune skips, so an object with too few joints still
    // starts.
    auto at = [this](size_t i) { return i < springJoints.size() ? springJoints[i] : nullptr; };
    Etujousitus0 = at(0);
    Takajousitus0 = at(1);
    // With three joints the second front spring is set and its back partner stays null.
    if (springJoints.size() > 2) {
        Etujousitus1 = at(2);
        Takajousitus1 = at(3);
    }
}

void Jousitus::Start() {
    // The "Jaykkyys" (stiffness) values are damping ratios; stiffness comes from frequency.
    Tune(Etujousitus0, EtujousenJaykkyys, EtuJousenTaajuus);
    Tune(Takajousitus0, TakajousenJaykkyys, TakaJousenTaajuus);
    Tune(Etujousitus1, EtujousenJaykkyys, EtuJousenTaajuus);
    Tune(Takajousitus1, TakajousenJaykkyys, TakaJousenTaajuus);
}

}  // namespace kelkka
