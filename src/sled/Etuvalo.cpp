/*
 * Gives the light on its own object the kEtuvalo intensity and range at start; an object without a
 * light raises SceneError.
 */
#include "sled/Etuvalo.h"

#include "platform/core/Reflect.h"
#include "sled/OwnPart.h"
#include "sled/SledLightRules.h"

namespace kelkka {

void Etuvalo::Reflect(platform::Reflector& r) { r.Field("etuvaloPalaa", etuvaloPalaa); }

void Etuvalo::Start() {
    etuvaloPalaa = OwnPart<platform::Light>(*this, "Light");
    etuvaloPalaa->intensity = kEtuvalo.intensity;
    etuvaloPalaa->range = kEtuvalo.range;
}

}  // namespace kelkka
