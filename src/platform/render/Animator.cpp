/*
 * Runs a small state machine for each controller layer and poses the object from the clips of the
 * states it is in. Bind sizes the playback list to the controller's layers, and one layer index
 * then addresses both lists, so Bind has to run again when the controller changes. LateUpdate
 * passes a time step to Advance, which takes transitions, moves the state times, finishes fades,
 * poses and, while recording, stores a copy of the playback list. Play and CrossFade change that
 * same list between steps. During playback of a recording, the list is overwritten from the stored
 * frames instead.
 */
#include "platform/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"

namespace platform {

void Animator::Reflect(Reflector& r) {
    r.Field("controller", controller_);
    r.Field("speed", speed);
    r.Field("unscaledTime", unscaledTime);
}

void Animator::Awake() { Bind(); }

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    Bind();
}

void Animator::Bind() {
    // Clearing first means that a null controller leaves zero layers, so the layer range checks
    // elsewhere fail before the controller is dereferenced.
    layers_.clear();
    if (!controller_) return;
    for (const auto& [name, value] : controller_->parameters) SetBool(name, value);
    for (const AnimatorLayer& layer : controller_->layers) {
        LayerPlayback p;
        p.state = layer.defaultState;
        layers_.push_back(p);
    }
}

void Animator::LateUpdate() {
    const Time& t = engine().time();
    Advance(unscaledTime ? t.unscaledDeltaTime() : t.deltaTime());
}

void Animator::SetBool(std::string_view name, bool value) {
    for (auto& [n, v] : bools_) {
        if (n == name) {
            v = value;
            return;
        }
    }
    bools_.emplace_back(std::string(name), value);
}

bool Animator::GetBool(std::string_view name) const {
    for (const auto& [n, v] : bools_) {
        if (n == name) return v;
    }
    return false;
}

const AnimatorState& Animator::StateAt(int layer, int state) const {
    return controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
}

bool Animator::HasState(int layer, std::string_view state) const {
    return controller_ && layer >= 0 && layer < layerCount() &&
           controller_->layers[static_cast<size_t>(layer)].FindState(state) >= 0;
}

// A negative layer searches upwards from layer 0, so a state name found in layers 1 and 2 gives 1.
// An explicit layer is checked but not swapped for another. On -1 the callers warn and leave
// playback as it was.
int Animator::LayerOf(std::string_view state, int layer) const {
    if (layer >= 0) return HasState(layer, state) ? layer : -1;
    for (int l = 0; l < layerCount(); ++l) {
        if (HasState(l, state)) return l;
    }
    return -1;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    const int l = LayerOf(state, layer);
    if (l < 0) {
        LogWarning(object().Path() + ": Animator has no state \"" + std::string(state) + "\"");
        return;
    }
    LayerPlayback& p = layers_[static_cast<size_t>(l)];
    // Resetting the whole entry also drops a fade in progress, so its old target cannot take over
    // later.
    p = {};
    p.state = controller_->layers[static_cast<size_t>(l)].FindState(state);
    p.time = normalizedTime * StateAt(l, p.state).length();
}

void Animator::CrossFade(std::string_view state, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    const int l = LayerOf(state, layer);
    if (l < 0) {
        LogWarning(object().Path() + ": Animator has no state \"" + std::string(state) + "\"");
        return;
    }
    const LayerPlayback& p = layers_[static_cast<size_t>(l)];
    const int to = controller_->layers[static_cast<size_t>(l)].FindState(state);
    // Calling this every frame with the same target does not restart the fade. While A fades to B,
    // a request for A still goes through, because A counts as playing only when no fade is under
    // way.
    if (p.next == to || (p.next < 0 && p.state == to)) return;
    const float duration = normalizedTransitionDuration * StateAt(l, p.state).length();
    BeginFade(l, to, duration, normalizedTimeOffset * StateAt(l, to).length());
}

void Animator::BeginFade(int layer, int to, float duration, float startTime) {
    LayerPlayback& p = layers_[static_cast<size_t>(layer)];
    if (p.next >= 0) {
        // A fade interrupted by another starts from the state it was heading to.
        p.state = p.next;
        p.time = p.nextTime;
    }
    // Switching at once here means an entry with a fade target has a positive fadeDuration, which
    // Pose relies on when it divides by it.
    if (duration <= 0.0f) {
        p = {};
        p.state = to;
        p.time = startTime;
        return;
    }
    p.next = to;
    p.nextTime = startTime;
    p.fadeElapsed = 0.0f;
    p.fadeDuration = duration;
}

AnimatorStateInfo Animator::Info(int layer, int state, float time) const {
    const AnimatorState& s = StateAt(layer, state);
    // The time is not wrapped: a two-second loop at 5 seconds reports 2.5. The division is defined
    // because AnimatorState::length is positive even without a clip.
    return {s.name, s.length(), time / s.length(), s.loop()};
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const LayerPlayback& p = layers_[static_cast<size_t>(layer)];
    return Info(layer, p.state, p.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!IsInTransition(layer)) return {};
    const LayerPlayback& p = layers_[static_cast<size_t>(layer)];
    return Info(layer, p.next, p.nextTime);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].next >= 0;
}

bool Animator::Holds(const AnimatorTransition& t, const LayerPlayback& p, int layer) const {
    // Without the any-state test, a transition whose bools stay true would keep restarting its own
    // target.
    if (t.from == AnimatorTransition::kAnyState ? t.to == p.state : t.from != p.state) {
        return false;
    }
    for (const AnimatorCondition& c : t.conditions) {
        if (GetBool(c.parameter) != c.value) return false;
    }
    // Time counts on past the clip's end when playing forwards, so exit times above 1 work: in a
    // two-second loop, 1.5 is reached at 3 seconds.
    return t.exitTime < 0.0f || p.time / StateAt(layer, p.state).length() >= t.exitTime;
}

void Animator::TakeTransitions(int layer) {
    const LayerPlayback& p = layers_[static_cast<size_t>(layer)];
    if (p.next >= 0) return;  // a fade runs to its end
    for (const AnimatorTransition& t :
         controller_->layers[static_cast<size_t>(layer)].transitions) {
        // The first transition that holds wins, so their order in the data is their priority.
        if (Holds(t, p, layer)) {
            BeginFade(layer, t.to, t.duration, 0.0f);
            return;
        }
    }
}

float Animator::Step(const AnimatorState& state, float time, float delta) const {
    const float t = time + delta;
    if (t >= 0.0f) return t;
    // Running backwards: a loop wraps round, a one-shot stops at its start.
    return state.loop() ? t - std::floor(t / state.length()) * state.length() : 0.0f;
}

void Animator::Pose() {
    for (int l = 0; l < layerCount(); ++l) {
        const LayerPlayback& p = layers_[static_cast<size_t>(l)];
        // The current state is sampled first and the fade target over it, with the fade's progress
        // as the last argument: 0.1 s into a 0.4 s fade gives 0.25.
        if (const auto& clip = StateAt(l, p.state).clip) clip->Sample(object(), p.time);
        if (p.next < 0) continue;
        if (const auto& clip = StateAt(l, p.next).clip) {
            clip->Sample(object(), p.nextTime, p.fadeElapsed / p.fadeDuration);
        }
    }
}

void Animator::Advance(float dt) {
    if (!controller_) return;
    const bool playback = mode_ == AnimatorRecorderMode::Playback;
    if (playback && !recording_.empty()) {
        PlaybackStep(dt);
        return;
    }
    const float delta = dt * speed;
    for (int l = 0; l < layerCount(); ++l) {
        if (!playback) TakeTransitions(l);
        LayerPlayback& p = layers_[static_cast<size_t>(l)];
        p.time = Step(StateAt(l, p.state), p.time, delta);
        if (p.next < 0) continue;
        p.nextTime = Step(StateAt(l, p.next), p.nextTime, delta);
        // The absolute value lets a fade finish when a negative speed runs the states backwards.
        // At speed 0 it stands still with them.
        p.fadeElapsed += std::abs(delta);
        if (p.fadeElapsed >= p.fadeDuration) {
            // The target keeps the time it reached while blending, so its clip does not jump back
            // when the fade ends.
            p.state = p.next;
            p.time = p.nextTime;
            p.next = -1;
        }
    }
    Pose();
    if (mode_ == AnimatorRecorderMode::Record) {
        // Stored after posing, the frame holds the times just shown. It is stamped before dt is
        // added, so the first frame is at 0, and the clock ignores speed.
        recording_.push_back({recordClock_, layers_});
        recordClock_ += dt;
        // With a limit of 3, the fourth frame pushes out the oldest, and recorderStartTime moves
        // forward with it.
        if (recordLimit_ > 0 && static_cast<int>(recording_.size()) > recordLimit_) {
            recording_.pop_front();
        }
    }
}

void Animator::PlaybackStep(float dt) {
    const float start = recorderStartTime();
    const float span = recorderStopTime() - start;
    playbackTime += dt * speed;
    if (span > 0.0f) {
        // For a recording from 2 to 5 seconds, 5.5 wraps to 2.5, and 1.5, reached at negative
        // speed, wraps to 4.5.
        playbackTime =
            start + (playbackTime - start) - std::floor((playbackTime - start) / span) * span;
    } else {
        // A single frame has no span to divide by, so time stays on it.
        playbackTime = start;
    }
    // Finds the first frame later than playbackTime, then steps back to the latest one at or
    // before it: with frames at 0, 0.1 and 0.2, time 0.15 shows the frame at 0.1.
    auto frame = std::upper_bound(recording_.begin(), recording_.end(), playbackTime,
                                  [](float t, const RecordedFrame& f) { return t < f.time; });
    if (frame != recording_.begin()) --frame;
    // This replaces the live state, so the state queries report the recorded frame, and after
    // StopPlayback the animator carries on from the last one shown.
    layers_ = frame->layers;
    Pose();
}

void Animator::StartRecording(int frameCount) {
    if (mode_ == AnimatorRecorderMode::Playback) StopPlayback();
    recording_.clear();
    recordClock_ = 0.0f;
    recordLimit_ = std::max(frameCount, 0);
    mode_ = AnimatorRecorderMode::Record;
}

void Animator::StopRecording() {
    if (mode_ == AnimatorRecorderMode::Record) mode_ = AnimatorRecorderMode::Offline;
}

void Animator::StartPlayback() {
    // Ending a recording keeps its frames for playback. A repeated call returns below before
    // playbackTime is reset, so it does not rewind.
    StopRecording();
    if (mode_ == AnimatorRecorderMode::Playback) return;
    mode_ = AnimatorRecorderMode::Playback;
    playbackTime = recorderStartTime();
}

void Animator::StopPlayback() {
    if (mode_ == AnimatorRecorderMode::Playback) mode_ = AnimatorRecorderMode::Offline;
}

float Animator::recorderStartTime() const {
    return recording_.empty() ? 0.0f : recording_.front().time;
}

float Animator::recorderStopTime() const {
    return recording_.empty() ? 0.0f : recording_.back().time;
}

}  // namespace platform
