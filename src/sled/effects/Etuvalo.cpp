/*
 * Finds the light on its own object and gives it the kEtuvalo setting in Start; with no per-frame
 * work, nothing here resets a later change.
 */
#include "sled/effects/Etuvalo.h"

#include "platform/core/OwnPart.h"
#include "platform/core/Reflect.h"
#include "sled/effects/SledLightRules.h"

namespace kelkka {

void Etuvalo::Reflect(platform::Reflector& r) { r.Field("etuvaloPalaa", etuvaloPalaa); }

void Etuvalo::Start() {
    etuvaloPalaa = platform::OwnPart<platform::Light>(*this, "Light");
    etuvaloPalaa->intensity = kEtuvalo.intensity;
    etuvaloPalaa->range = kEtuvalo.range;
}

}  // namespace kelkka
