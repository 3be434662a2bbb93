/*
 * Collects the object's fixed joints in Awake and keeps the first as Kenka, or null when there are
 * none; it breaks nothing itself.
 */
#include "sled/rider/IrroitaOte.h"

#include "platform/core/Reflect.h"

namespace kelkka {

void IrroitaOte::Reflect(platform::Reflector& r) {
    r.Field("hajotaLiitos", hajotaLiitos);
    r.Field("Kenka", Kenka);
    r.Field("hingeJoints", hingeJoints);
}

void IrroitaOte::Awake() {
    hingeJoints = platform::Handles(object().GetComponents<platform::FixedJoint2D>());
    Kenka = hingeJoints.empty() ? nullptr : hingeJoints.front();
}

}  // namespace kelkka
