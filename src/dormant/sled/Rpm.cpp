/*
 * Each update feeds the previous revolutions back into Measure and stores the results in statics
 * shared by every instance.
 */
#include "dormant/sled/Rpm.h"

#include "platform/core/Reflect.h"

namespace kelkka {

void Rpm::Reflect(platform::Reflector& r) {
    r.Field("waitTime", waitTime);
    WheelMeter::Reflect(r);
}

void Rpm::Update() {
    const WheelReading reading = Measure(PaskaRpm);
    PaskaRpm = reading.rpm;
    ERpm = PaskaRpm;
    Vauhti = reading.vauhti;
}

}  // namespace kelkka
