// Plays an animator controller's states on its object's tree: bools pick the states through
// the controller's transitions, code can cross-fade to a state by name, and `speed` scales
// how fast the states run. Advanced after each frame's updates by scaled frame time (or
// unscaled, for menus that animate while the game is frozen).
//
// The recorder: StartRecording keeps each frame's states and times until StopRecording;
// in playback mode the animator no longer follows its bools and shows the recorded frame
// at `playbackTime`, which moves by frame time × speed and wraps around the recording.
// With nothing recorded, the states are the recording: each layer's current state plays on
// at frame time × speed (a sled's track runs at the engine's revolutions), bools aside.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/AnimatorController.h"

namespace platform {

struct AnimatorStateInfo {
    std::string name;
    float length = 0.0f;          // seconds of the state's clip
    float normalizedTime = 0.0f;  // time in the state / length; past 1 once a clip has ended
    bool loop = false;
    bool IsName(std::string_view stateName) const { return name == stateName; }
};

enum class AnimatorRecorderMode { Offline, Playback, Record };

class Animator : public Component {
public:
    float speed = 1.0f;
    bool unscaledTime = false;

    void Awake() override;
    void LateUpdate() override;
    void Reflect(Reflector& r) override;

    const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
    // Starts over in the new controller's default states, its bools at their defaults.
    void SetController(std::shared_ptr<AnimatorController> controller);

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;  // false when never set or declared

    // Switches at once; layer -1 is the first layer that has the state.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);
    // Blends into the state over `normalizedTransitionDuration` × the length of the state
    // playing now. Fading to the state already playing (or already faded to) does nothing.
    void CrossFade(std::string_view state, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0.0f);

    int layerCount() const { return static_cast<int>(layers_.size()); }
    bool HasState(int layer, std::string_view state) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state being faded to; empty info when not in a transition.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    void StartRecording(int frameCount);  // 0: keep every frame
    void StopRecording();
    void StartPlayback();
    void StopPlayback();
    AnimatorRecorderMode recorderMode() const { return mode_; }
    float playbackTime = 0.0f;
    float recorderStartTime() const;
    float recorderStopTime() const;

    // One step of `dt` seconds: transitions, time, pose. LateUpdate calls it.
    void Advance(float dt);

private:
    struct LayerPlayback {
        int state = 0;
        float time = 0.0f;  // seconds in the state
        int next = -1;      // the state faded to, or -1
        float nextTime = 0.0f;
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;
    };
    struct RecordedFrame {
        float time;
        std::vector<LayerPlayback> layers;
    };

    void Bind();
    const AnimatorState& StateAt(int layer, int state) const;
    int LayerOf(std::string_view state, int layer) const;
    bool Holds(const AnimatorTransition& t, const LayerPlayback& p, int layer) const;
    void TakeTransitions(int layer);
    void BeginFade(int layer, int to, float duration, float startTime);
    float Step(const AnimatorState& state, float time, float delta) const;
    AnimatorStateInfo Info(int layer, int state, float time) const;
    void Pose();
    void PlaybackStep(float dt);

    std::shared_ptr<AnimatorController> controller_;
    std::vector<std::pair<std::string, bool>> bools_;
    std::vector<LayerPlayback> layers_;
    AnimatorRecorderMode mode_ = AnimatorRecorderMode::Offline;
    std::deque<RecordedFrame> recording_;
    int recordLimit_ = 0;
    float recordClock_ = 0.0f;
};

}  // namespace platform
