/*
 * Evaluates keyed curves and writes the results into transforms or reflected component fields.
 * Sample turns the state time into clip time, finds each curve's object by path and hands the
 * value to WriteAnimatedProperty, which picks the transform or a component found by type name.
 * FromJson builds clips through SetCurve, and LoadResource wraps it for files. Malformed data
 * throws while loading, whereas a binding that matches nothing is passed over while sampling.
 */
#include "platform/render/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneError.h"

namespace platform {

// Evaluate searches by time, so the keys must be sorted. The sort is stable: keys sharing a time
// keep their given order, which decides the value on each side of a jump.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // Finds the first key later than `time`. The returns above ensure that it exists and has a key
    // before it. With keys (0, 0) and (0.5, 1), time 0.25 gives f = 0.5 and the value 0.5. Where
    // two inner keys share a time, the later one counts from that time on.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    auto prev = next - 1;
    const float span = next->time - prev->time;
    const float f = span > 0.0f ? (time - prev->time) / span : 1.0f;
    return prev->value + (next->value - prev->value) * f;
}

void AnimationClip::SetCurve(std::string path, std::string type, std::string property,
                             AnimationCurve curve) {
    // The length only grows here, so a short curve never cuts off a longer one added before it.
    if (!curve.keys().empty()) length = std::max(length, curve.keys().back().time);
    curves.push_back({std::move(path), std::move(type), std::move(property), std::move(curve)});
}

float AnimationClip::LocalTime(float time) const {
    if (length <= 0.0f) return 0.0f;
    if (loop) {
        // fmod keeps the sign of the time: with length 1, -0.25 stays -0.25 and is moved up to
        // 0.75. A time equal to the length wraps to 0, the first pose.
        const float t = std::fmod(time, length);
        return t < 0.0f ? t + length : t;
    }
    return std::clamp(time, 0.0f, length);
}

// Blending starts from the value the property has now, so repeated calls with a partial weight add
// up: from 0 towards 10 at weight 0.5 gives 5, then 7.5.
void AnimationClip::Sample(Object& root, float time, float weight) const {
    const float t = LocalTime(time);
    for (const CurveBinding& c : curves) {
        Transform* target = c.path.empty() ? &root.transform() : root.transform().Find(c.path);
        if (!target) continue;
        WriteAnimatedProperty(target->object(), c.type, c.property, c.curve.Evaluate(t), weight);
    }
}

namespace {

float Blend(float from, float to, float weight) { return from + (to - from) * weight; }

// The component of a vector a suffix names: x y z w or r g b a.
int Axis(std::string_view suffix) {
    if (suffix.size() != 1) return -1;
    switch (suffix[0]) {
        case 'x':
        case 'r':
            return 0;
        case 'y':
        case 'g':
            return 1;
        case 'z':
        case 'b':
            return 2;
        case 'w':
        case 'a':
            return 3;
        default:
            return -1;
    }
}

// Writes into the one reflected field whose name matches.
class FieldWriter : public Reflector {
public:
    FieldWriter(std::string_view field, int axis, float value, float weight)
        : field_(field), axis_(axis), value_(value), weight_(weight) {}

    // The field's type selects the Write overload. Once a write succeeds, later fields of the same
    // name are ignored.
    void Visit(std::string_view name, FieldRef ref) override {
        if (written_ || name != field_) return;
        written_ = std::visit([this](auto&& slot) { return Write(slot); }, ref);
    }
    bool written() const { return written_; }

private:
    bool Write(float* slot) const {
        // A plain number has no parts, so a property with a suffix is refused.
        if (axis_ >= 0) return false;
        *slot = Blend(*slot, value_, weight_);
        return true;
    }
    // The blend must pass one half to give true: false moved towards 1 at weight 0.5 stays false.
    bool Write(bool* slot) const {
        if (axis_ >= 0) return false;
        *slot = Blend(*slot ? 1.0f : 0.0f, value_, weight_) > 0.5f;
        return true;
    }
    // Rounds to the nearest whole number after blending, so a small weight may change nothing: 3
    // towards 4 at 0.4 gives 3.4, stored as 3.
    bool Write(int* slot) const {
        if (axis_ >= 0) return false;
        *slot = static_cast<int>(std::lround(Blend(static_cast<float>(*slot), value_, weight_)));
        return true;
    }
    template <int N>
    bool Write(glm::vec<N, float>* slot) const {
        // A suffix beyond the vector's size, such as "z" on a two-part vector, writes nothing.
        if (axis_ < 0 || axis_ >= N) return false;
        float& v = (*slot)[axis_];
        v = Blend(v, value_, weight_);
        return true;
    }
    // Text, references, lists: not animatable.
    template <class Other>
    bool Write(const Other&) const {
        return false;
    }

    std::string_view field_;
    int axis_;
    float value_;
    float weight_;
    bool written_ = false;
};

// Reads the whole vector, blends one part and sets it back, so the other two parts keep their
// values. A fourth part ("w" or "a") is refused.
bool WriteTransform(Transform& t, std::string_view property, float value, float weight) {
    const size_t dot = property.find('.');
    if (dot == std::string_view::npos) return false;
    const std::string_view base = property.substr(0, dot);
    const int axis = Axis(property.substr(dot + 1));
    if (axis < 0 || axis > 2) return false;
    if (base == "m_LocalPosition") {
        glm::vec3 p = t.localPosition();
        p[axis] = Blend(p[axis], value, weight);
        t.SetLocalPosition(p);
    } else if (base == "m_LocalScale") {
        glm::vec3 s = t.localScale();
        s[axis] = Blend(s[axis], value, weight);
        t.SetLocalScale(s);
    } else if (base == "m_LocalEulerAngles") {
        glm::vec3 e = t.localEulerAngles();
        e[axis] = Blend(e[axis], value, weight);
        t.SetLocalEulerAngles(e);
    } else {
        return false;
    }
    return true;
}

Keyframe ReadKey(const nlohmann::json& k, const std::string& where) {
    if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) {
        throw SceneError(where + ": a key is [time, value]");
    }
    return {k[0].get<float>(), k[1].get<float>()};
}

// An optional key may be absent and then reads as empty, but a value of the wrong type throws
// either way.
std::string ReadString(const nlohmann::json& j, const char* key, const std::string& where,
                       bool required) {
    auto it = j.find(key);
    if (it == j.end()) {
        if (required) throw SceneError(where + ": missing \"" + key + "\"");
        return {};
    }
    if (!it->is_string()) throw SceneError(where + ": \"" + key + "\" must be a string");
    return it->get<std::string>();
}

}  // namespace

bool WriteAnimatedProperty(Object& target, std::string_view type, std::string_view property,
                           float value, float weight) {
    if (type == "Transform") return WriteTransform(target.transform(), property, value, weight);
    Component* component = FindComponentByTypeName(target, type);
    if (!component) return false;
    const size_t dot = property.find('.');
    // Without a dot, substr takes the whole name and the axis is -1, meaning a plain field.
    // "color.a" splits into "color" and axis 3.
    const std::string_view field = property.substr(0, dot);
    const int axis = dot == std::string_view::npos ? -1 : Axis(property.substr(dot + 1));
    // An unknown suffix must stop here, since its -1 would otherwise pass for a plain field.
    if (dot != std::string_view::npos && axis < 0) return false;
    FieldWriter writer(field, axis, value, weight);
    component->Reflect(writer);
    return writer.written();
}

AnimationClip AnimationClip::FromJson(const nlohmann::json& j, const std::string& where) {
    if (!j.is_object()) throw SceneError(where + ": a clip is an object");
    static const char* const kKnown[] = {"name", "length", "loop", "curves"};
    for (const auto& [key, value] : j.items()) {
        if (std::find(std::begin(kKnown), std::end(kKnown), key) == std::end(kKnown)) {
            throw SceneError(where + ": unknown clip key \"" + key + "\"");
        }
    }
    AnimationClip clip;
    clip.name = ReadString(j, "name", where, false);
    if (auto it = j.find("loop"); it != j.end()) {
        if (!it->is_boolean()) throw SceneError(where + ": \"loop\" must be true or false");
        clip.loop = it->get<bool>();
    }
    auto curves = j.find("curves");
    if (curves == j.end() || !curves->is_array()) {
        throw SceneError(where + ": a clip needs a \"curves\" array");
    }
    for (size_t i = 0; i < curves->size(); ++i) {
        const nlohmann::json& c = (*curves)[i];
        const std::string at = where + ".curves[" + std::to_string(i) + "]";
        if (!c.is_object()) throw SceneError(at + ": a curve is an object");
        auto keys = c.find("keys");
        if (keys == c.end() || !keys->is_array() || keys->empty()) {
            throw SceneError(at + ": a curve needs a non-empty \"keys\" array");
        }
        std::vector<Keyframe> frames;
        for (const auto& k : *keys) frames.push_back(ReadKey(k, at));
        clip.SetCurve(ReadString(c, "path", at, false), ReadString(c, "type", at, true),
                      ReadString(c, "property", at, true), AnimationCurve(std::move(frames)));
    }
    // Read after the curves so that a given length replaces the one SetCurve grew. With a last key
    // at 1 and a length of 0.5, the later half is not reached.
    if (auto it = j.find("length"); it != j.end()) {
        if (!it->is_number() || it->get<float>() < 0.0f) {
            throw SceneError(where + ": \"length\" must be a number of seconds");
        }
        clip.length = it->get<float>();
    }
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::LoadResource(const std::filesystem::path& file) {
    std::ifstream in(file);
    // A file that cannot be opened gives nullptr, while one with bad contents throws.
    if (!in) return nullptr;
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw SceneError(file.string() + ": not valid JSON: " + e.what());
    }
    auto clip = std::make_shared<AnimationClip>(FromJson(j, file.string()));
    // A nameless clip takes the file name without its extension, so it can still be looked up by
    // name.
    if (clip->name.empty()) clip->name = file.stem().string();
    return clip;
}

}  // namespace platform
