// Keyed animation: float curves, each bound to one property of an object in the animated
// tree. A property is a field of a component by its scene-data name ("Image" "color.a",
// "RectTransform" "anchoredPosition.y") or a transform value ("Transform"
// "m_LocalPosition.z", "m_LocalScale.x", "m_LocalEulerAngles.z").
//
// Clip file (data/animations/*.json), also the inline form inside an animator controller:
//   {"length": 0.5, "loop": false, "curves": [
//     {"path": "Box", "type": "Image", "property": "color.a", "keys": [[0, 0], [0.5, 1]]}]}
// "path" is a slash-separated child path from the animated object ("" is that object);
// keys are [time in seconds, value]; the length defaults to the last key's time.
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Object;

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
};

// Straight lines between keys, held flat before the first and after the last.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    const std::vector<Keyframe>& keys() const { return keys_; }
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> keys_;  // sorted by time
};

struct CurveBinding {
    std::string path;
    std::string type;
    std::string property;
    AnimationCurve curve;
};

class AnimationClip {
public:
    std::string name;
    float length = 0.0f;
    bool loop = false;
    std::vector<CurveBinding> curves;

    // Adds a curve; the clip grows to the curve's last key.
    void SetCurve(std::string path, std::string type, std::string property, AnimationCurve curve);

    // The clip's local time for a state time: wrapped when looping, else held at the ends.
    float LocalTime(float time) const;
    // Poses the tree under `root` at `time`, moving each property `weight` of the way from
    // its current value (1 sets it). Properties that name nothing are passed over.
    void Sample(Object& root, float time, float weight = 1.0f) const;

    // Throws SceneError naming `where` when the data is malformed.
    static AnimationClip FromJson(const nlohmann::json& j, const std::string& where);
    static std::shared_ptr<AnimationClip> LoadResource(const std::filesystem::path& file);
};

// Sets one animated property (see the top of this file); false when it names nothing.
bool WriteAnimatedProperty(Object& target, std::string_view type, std::string_view property,
                           float value, float weight);

}  // namespace platform
