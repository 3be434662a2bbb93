// Plays named clips on its object's tree, one at a time, advanced by scaled frame time.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/AnimationClip.h"

namespace platform {

class Animation : public Component {
public:
    // The clip Play() with no name plays; also one of `clips`.
    std::shared_ptr<AnimationClip> clip;
    // Clips by resource path in scene data, named by their clip name.
    std::vector<std::shared_ptr<AnimationClip>> clips;
    bool playAutomatically = true;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void Reflect(Reflector& r) override;

    void AddClip(std::shared_ptr<AnimationClip> added, std::string name);
    std::shared_ptr<AnimationClip> GetClip(std::string_view name) const;
    // Restarts the named clip (or `clip`); false when there is no such clip.
    bool Play();
    bool Play(std::string_view name);
    void Stop();
    bool isPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(std::string_view name) const;
    // Seconds into the playing clip.
    float time() const { return time_; }

    // Moves the playing clip on by `dt` seconds and poses the tree.
    void Advance(float dt);

private:
    std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>> named_;
    std::shared_ptr<AnimationClip> playing_;
    std::string playingName_;
    float time_ = 0.0f;
};

}  // namespace platform
