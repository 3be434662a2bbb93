/*
 * Keeps a table of clips by name and plays one of them on the object's tree. Awake fills the table
 * before Start may play from it, and LateUpdate then moves the time on and samples the playing
 * clip.
 */
#include "platform/render/Animation.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"

namespace platform {

void Animation::Reflect(Reflector& r) {
    r.Field("clip", clip);
    r.Field("clips", clips);
    r.Field("playAutomatically", playAutomatically);
}

void Animation::Awake() {
    for (const auto& c : clips) {
        if (c) AddClip(c, c->name);
    }
    // An entry of the same name from `clips` is kept.
    if (clip && !GetClip(clip->name)) AddClip(clip, clip->name);
}

void Animation::Start() {
    if (playAutomatically && clip) Play();
}

void Animation::LateUpdate() { Advance(engine().time().deltaTime()); }

void Animation::AddClip(std::shared_ptr<AnimationClip> added, std::string name) {
    for (auto& [n, c] : named_) {
        if (n == name) {
            // A clip already playing goes on, since playing_ holds its own reference.
            c = std::move(added);
            return;
        }
    }
    named_.emplace_back(std::move(name), std::move(added));
}

std::shared_ptr<AnimationClip> Animation::GetClip(std::string_view name) const {
    for (const auto& [n, c] : named_) {
        if (n == name) return c;
    }
    return nullptr;
}

bool Animation::Play() { return clip ? Play(clip->name) : false; }

bool Animation::Play(std::string_view name) {
    std::shared_ptr<AnimationClip> found = GetClip(name);
    if (!found) return false;
    playing_ = std::move(found);
    playingName_ = name;
    time_ = 0.0f;
    // Poses the tree at once instead of waiting for the next LateUpdate.
    playing_->Sample(object(), 0.0f);
    return true;
}

void Animation::Stop() {
    playing_.reset();
    playingName_.clear();
    time_ = 0.0f;
}

bool Animation::IsPlaying(std::string_view name) const { return playing_ && playingName_ == name; }

void Animation::Advance(float dt) {
    if (!playing_) return;
    // The time keeps growing for a looping clip; Sample wraps it.
    time_ += dt;
    playing_->Sample(object(), time_);
    // A one-shot clip ends once it has shown its last pose.
    if (!playing_->loop && time_ >= playing_->length) Stop();
}

}  // namespace platform
