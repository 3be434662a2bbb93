/*
 * Measures a run as the difference between two scene times the caller passes in.
 */
#include "race/RunClock.h"

#include "platform/core/Reflect.h"

namespace kelkka {

void RunClock::StartClockOnce(bool startHappened, float now) {
    // lahtoTapahtui stays up, so later calls cannot move startTime.
    if (!startHappened || lahtoTapahtui) return;
    startTime = now;
    lahtiLiikkeelle = true;
    lahtoTapahtui = true;
}

float RunClock::ClockTick(float now) {
    // Started at 12.0, a tick at 15.5 gives 3.5. Before the start, startTime is still 0 by default
    // and the result would be `now` itself.
    TotalEndTime = now - startTime;
    return TotalEndTime;
}

void RunClock::ReflectClock(platform::Reflector& r) {
    r.Field("lahtoTapahtui", lahtoTapahtui);
    r.Field("lahtiLiikkeelle", lahtiLiikkeelle);
    r.Field("startTime", startTime);
    r.Field("TotalEndTime", TotalEndTime);
}

}  // namespace kelkka
