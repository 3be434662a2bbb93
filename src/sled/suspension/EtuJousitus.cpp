/*
 * Awake picks the first two spring joints on the object and Start writes the tuning into them, so
 * a value changed after Start does not reach the springs.
 */
#include "sled/suspension/EtuJousitus.h"

#include "platform/core/Reflect.h"

namespace kelkka {

void EtuJousitus::Reflect(platform::Reflector& r) {
    r.Field("Etujousen1_Jaykkyys", Etujousen1_Jaykkyys);
    r.Field("JousenTaajuus", JousenTaajuus);
}

void EtuJousitus::Awake() {
    springJoints = platform::Handles(object().GetComponents<platform::SpringJoint2D>());
    Etujousitus1 = springJoints.size() > 0 ? springJoints[0] : nullptr;
    Etujousitus2 = springJoints.size() > 1 ? springJoints[1] : nullptr;
}

void EtuJousitus::Start() {
    for (platform::SpringJoint2D* spring : {Etujousitus1.get(), Etujousitus2.get()}) {
        // With fewer than two joints the missing handles are null and are passed over.
        if (!spring) continue;
        spring->SetDampingRatio(Etujousen1_Jaykkyys);
        spring->SetFrequency(JousenTaajuus);
    }
}

}  // namespace kelkka
