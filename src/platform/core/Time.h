// The engine's clock: scene time scaled by one global time scale, unscaled time, the fixed
// physics step and the frame counter.
#pragma once

#include <cstdint>

namespace platform {

// The clock's running values, as a recorded race saves them and its re-run restores them:
// the race's arithmetic on scene time and the physics steps' phase within each frame
// depend on where the clock stood when the race began.
struct ClockState {
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double fixedAccumulator = 0.0;
    double fixedDeltaTime = 1.0 / 240.0;
    float timeScale = 1.0f;
    std::uint64_t frameCount = 0;
    bool operator==(const ClockState&) const = default;
};

class Time {
public:
    // Box2D turns a body at most 90 degrees a step and the sled's motors spin at up to
    // 14000 degrees a second, so the step must stay under 1/160 s.
    static constexpr double kDefaultFixedDeltaTime = 1.0 / 240.0;

    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double timeSinceLevelLoad() const { return time_ - levelLoadTime_; }
    double fixedTime() const { return fixedTime_; }
    // Scaled frame time; inside a physics step it is the step length.
    float deltaTime() const { return inFixedStep_ ? static_cast<float>(fixedDeltaTime_) : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return static_cast<float>(fixedDeltaTime_); }
    void SetFixedDeltaTime(double dt) { fixedDeltaTime_ = dt; }
    std::uint64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    // Global: it outlives scene loads.
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int vSyncCount() const { return vSyncCount_; }
    void SetVSyncCount(int count) { vSyncCount_ = count; }
    ClockState Save() const {
        return {time_, unscaledTime_, fixedTime_, fixedAccumulator_, fixedDeltaTime_, timeScale_, frameCount_};
    }
    void Restore(const ClockState& c) {
        time_ = c.time;
        unscaledTime_ = c.unscaledTime;
        fixedTime_ = c.fixedTime;
        fixedAccumulator_ = c.fixedAccumulator;
        fixedDeltaTime_ = c.fixedDeltaTime;
        timeScale_ = c.timeScale;
        frameCount_ = c.frameCount;
    }

    // A frame longer than this (a stall) is counted as this long, so physics cannot spiral.
    float maximumDeltaTime() const { return maximumDeltaTime_; }

private:
    friend class Engine;

    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double levelLoadTime_ = 0.0;
    double fixedTime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    double fixedDeltaTime_ = kDefaultFixedDeltaTime;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    std::uint64_t frameCount_ = 0;
    int targetFrameRate_ = -1;
    int vSyncCount_ = 1;
    bool inFixedStep_ = false;
};

}  // namespace platform
