// An animator's states and how it moves between them, as data (data/animators/*.json):
//   {"parameters": {"Award": false},
//    "layers": [{"name": "Base Layer", "defaultState": "Hidden",
//      "states": [{"name": "Hidden", "clip": "animations/Hide.json"},
//                 {"name": "Pop", "clip": {"curves": [...]}}],
//      "transitions": [{"from": "Hidden", "to": "Pop", "when": {"Award": true}, "duration": 0.1},
//                      {"from": "Any", "to": "Hidden", "when": {"Award": false}},
//                      {"from": "Pop", "to": "Idle", "exitTime": 1}]}]}
// A state's clip is a clip file path or an inline clip (AnimationClip.h). A transition fires
// when all its bools hold and, with an exitTime, once the state's normalised time reaches it;
// its duration is in seconds. "Any" transitions never lead to the state already playing.
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/AnimationClip.h"

namespace platform {

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // none: a state that holds still

    // An empty state lasts one second, so its normalised time still runs.
    float length() const { return clip && clip->length > 0.0f ? clip->length : 1.0f; }
    bool loop() const { return clip && clip->loop; }
};

struct AnimatorCondition {
    std::string parameter;
    bool value = true;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    float exitTime = -1.0f;  // negative: none
    float duration = 0.0f;   // seconds
};

struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    int defaultState = 0;
    std::vector<AnimatorTransition> transitions;

    int FindState(std::string_view stateName) const;  // -1 when absent
};

class AnimatorController {
public:
    std::vector<std::pair<std::string, bool>> parameters;  // bools with their defaults
    std::vector<AnimatorLayer> layers;

    // Throws SceneError naming `where` when the data is malformed.
    static AnimatorController FromJson(const nlohmann::json& j, const std::string& where);
    static std::shared_ptr<AnimatorController> LoadResource(const std::filesystem::path& file);
};

}  // namespace platform
