// The race clock: started once, when the sled first leaves the start area, it gives the
// run's elapsed time in scaled scene time.
#pragma once

namespace platform {
class Reflector;
}

namespace kelkka {

struct RunClock {
    // Both are raised together when the clock starts.
    bool lahtoTapahtui = false;
    bool lahtiLiikkeelle = false;
    float startTime = 0.0f;     // scene time of the start
    float TotalEndTime = 0.0f;  // the elapsed time as last shown

    // Starts the clock at `now` the first time the start has happened.
    void StartClockOnce(bool startHappened, float now);
    bool ClockRunning() const { return lahtoTapahtui && lahtiLiikkeelle; }
    // The elapsed time at `now`, kept as the run's time.
    float ClockTick(float now);

    void ReflectClock(platform::Reflector& r);
};

}  // namespace kelkka
