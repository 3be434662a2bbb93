/*
 * Turns JSON into an animator controller, throwing SceneError with the path of the offending
 * element when a check fails. LoadResource parses a file and hands the result to FromJson, which
 * reads the parameters first, then for each layer its states, default state and transitions. That
 * order matters, because bool and state names are looked up among those already read. State names
 * become indices into the layer's state list, so reordering the states after loading would break
 * the transitions.
 */
#include "platform/render/AnimatorController.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Resources.h"
#include "platform/core/SceneError.h"

namespace platform {

using nlohmann::json;

int AnimatorLayer::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

namespace {

// Being noreturn, it lets the checks read as guards: code after one may rely on the tested
// condition.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw SceneError(where + ": " + what);
}

// Refusing unknown keys catches a misspelling such as "duration" without its last letter, which
// would otherwise be ignored and leave the default in force.
void CheckKeys(const json& j, std::initializer_list<const char*> known, const std::string& where) {
    for (const auto& [key, value] : j.items()) {
        bool ok = false;
        for (const char* k : known) ok |= key == k;
        if (!ok) Fail(where, "unknown key \"" + key + "\"");
    }
}

// A string is taken as a resource path, and finding no clip there is an error rather than a state
// without a clip. Any other value is read as an inline clip.
std::shared_ptr<const AnimationClip> ReadClip(const json& j, const std::string& where) {
    if (j.is_string()) {
        auto clip = AnimationClip::LoadResource(Resources::Resolve(j.get<std::string>()));
        if (!clip) Fail(where, "no clip at \"" + j.get<std::string>() + "\"");
        return clip;
    }
    return std::make_shared<const AnimationClip>(AnimationClip::FromJson(j, where));
}

// With allowAny, "Any" is tested before the layer's states, so it means the wildcard even if a
// state has that name. Targets and default states are looked up without it, since they must be one
// real state.
int StateIndex(const AnimatorLayer& layer, const json& j, const std::string& where, bool allowAny) {
    if (!j.is_string()) Fail(where, "a state name must be a string");
    const std::string name = j.get<std::string>();
    if (allowAny && name == "Any") return AnimatorTransition::kAnyState;
    const int index = layer.FindState(name);
    if (index < 0) Fail(where, "no state \"" + name + "\"");
    return index;
}

AnimatorTransition ReadTransition(const AnimatorLayer& layer, const json& j,
                                  const std::vector<std::pair<std::string, bool>>& parameters,
                                  const std::string& where) {
    if (!j.is_object()) Fail(where, "a transition is an object");
    CheckKeys(j, {"from", "to", "when", "exitTime", "duration"}, where);
    if (!j.contains("from") || !j.contains("to"))
        Fail(where, "a transition needs \"from\" and \"to\"");
    AnimatorTransition t;
    t.from = StateIndex(layer, j["from"], where, true);
    t.to = StateIndex(layer, j["to"], where, false);
    if (auto when = j.find("when"); when != j.end()) {
        if (!when->is_object()) Fail(where, "\"when\" maps bool names to true or false");
        for (const auto& [name, value] : when->items()) {
            if (!value.is_boolean()) Fail(where, "\"when\" maps bool names to true or false");
            bool declared = false;
            for (const auto& p : parameters) declared |= p.first == name;
            // Animator::GetBool answers false for a name it does not know, so an undeclared bool
            // would otherwise go unnoticed and act as one that is false.
            if (!declared) Fail(where, "no parameter \"" + name + "\"");
            t.conditions.push_back({name, value.get<bool>()});
        }
    }
    if (auto e = j.find("exitTime"); e != j.end()) {
        // Negative values are refused because a negative exitTime in the transition stands for
        // none.
        if (!e->is_number() || e->get<float>() < 0.0f) Fail(where, "\"exitTime\" must be >= 0");
        t.exitTime = e->get<float>();
    }
    if (auto d = j.find("duration"); d != j.end()) {
        if (!d->is_number() || d->get<float>() < 0.0f) Fail(where, "\"duration\" must be >= 0");
        t.duration = d->get<float>();
    }
    // Without either it would fire on every frame.
    if (t.conditions.empty() && t.exitTime < 0.0f) {
        // An empty "when" object ends here too, since it adds no conditions.
        Fail(where, "a transition needs \"when\" or an \"exitTime\"");
    }
    return t;
}

}  // namespace

AnimatorController AnimatorController::FromJson(const json& j, const std::string& where) {
    if (!j.is_object()) Fail(where, "an animator controller is an object");
    CheckKeys(j, {"parameters", "layers"}, where);
    AnimatorController controller;
    // Read before the layers, because their transitions check condition names against this list.
    if (auto params = j.find("parameters"); params != j.end()) {
        if (!params->is_object()) Fail(where, "\"parameters\" maps bool names to defaults");
        for (const auto& [name, value] : params->items()) {
            if (!value.is_boolean()) Fail(where, "parameter \"" + name + "\" must be a bool");
            controller.parameters.emplace_back(name, value.get<bool>());
        }
    }
    auto layers = j.find("layers");
    if (layers == j.end() || !layers->is_array() || layers->empty()) {
        Fail(where, "an animator controller needs a non-empty \"layers\" array");
    }
    for (size_t l = 0; l < layers->size(); ++l) {
        const json& lj = (*layers)[l];
        // The path grows with depth, so an error in the third transition of the first layer is
        // reported at "layers[0].transitions[2]" after the file name.
        const std::string at = where + ".layers[" + std::to_string(l) + "]";
        if (!lj.is_object()) Fail(at, "a layer is an object");
        CheckKeys(lj, {"name", "defaultState", "states", "transitions"}, at);
        AnimatorLayer layer;
        layer.name = lj.value("name", "Layer " + std::to_string(l));
        auto states = lj.find("states");
        if (states == lj.end() || !states->is_array() || states->empty()) {
            Fail(at, "a layer needs a non-empty \"states\" array");
        }
        for (const auto& sj : *states) {
            if (!sj.is_object() || !sj.contains("name") || !sj["name"].is_string()) {
                Fail(at, "a state needs a \"name\"");
            }
            AnimatorState state;
            state.name = sj["name"].get<std::string>();
            const std::string stateAt = at + "." + state.name;
            CheckKeys(sj, {"name", "clip"}, stateAt);
            // FindState returns the first match, so a second state of the same name could not be
            // reached by name.
            if (layer.FindState(state.name) >= 0) Fail(stateAt, "a second state of that name");
            if (auto c = sj.find("clip"); c != sj.end()) state.clip = ReadClip(*c, stateAt);
            layer.states.push_back(std::move(state));
        }
        // Read once all the states are in, so it can name any of them. When left out, index 0
        // makes the first state the default.
        if (auto d = lj.find("defaultState"); d != lj.end()) {
            layer.defaultState = StateIndex(layer, *d, at + ".defaultState", false);
        }
        if (auto ts = lj.find("transitions"); ts != lj.end()) {
            if (!ts->is_array()) Fail(at, "\"transitions\" must be an array");
            // A transition may lead to a state listed later than its source, since the state list
            // is complete by now.
            for (size_t i = 0; i < ts->size(); ++i) {
                layer.transitions.push_back(
                    ReadTransition(layer, (*ts)[i], controller.parameters,
                                   at + ".transitions[" + std::to_string(i) + "]"));
            }
        }
        controller.layers.push_back(std::move(layer));
    }
    return controller;
}

std::shared_ptr<AnimatorController> AnimatorController::LoadResource(
    const std::filesystem::path& file) {
    std::ifstream in(file);
    // A file that cannot be opened gives nullptr, while one that opens but is malformed throws, so
    // callers can tell the two apart.
    if (!in) return nullptr;
    json j;
    try {
        j = json::parse(in);
    } catch (const json::parse_error& e) {
        // Rethrown as SceneError so that bad syntax and bad content reach the caller as the same
        // type, with the file named.
        throw SceneError(file.string() + ": not valid JSON: " + e.what());
    }
    return std::make_shared<AnimatorController>(FromJson(j, file.string()));
}

}  // namespace platform
