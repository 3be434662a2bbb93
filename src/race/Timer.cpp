/*
 * Works out the label afresh each frame from one stored start time, so no error adds up between
 * frames.
 */
#include "race/Timer.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "race/RaceTime.h"

namespace kelkka {

void Timer::Reflect(platform::Reflector& r) {
    r.Field("TimerText", TimerText);
    r.Field("startTime", startTime);
}

// Overwrites any startTime set earlier, including one from scene data.
void Timer::Start() { startTime = static_cast<float>(time().time()); }

void Timer::Update() {
    const float elapsed = static_cast<float>(time().time()) - startTime;
    if (TimerText) TimerText->text = StopwatchText(elapsed);
}

}  // namespace kelkka
