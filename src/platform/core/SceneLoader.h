// Builds objects from scene and template files. References between objects are bound after
// every object of the file exists; nothing wakes before that.
//
// An object entry:
//   {"name": "Wheel", "tag": "Player", "layer": "Ground", "active": true,
//    "position": [x, y, z], "rotation": degrees-about-z | [x, y, z], "scale": [x, y, z],
//    "components": [{"type": "WheelJoint2D", "field": value, "ref": "Path/To/Object#Type"}],
//    "children": [ ... ]}
// or a copy of a template, with the same keys as overrides, and "set" to change fields of
// the copy's components (paths from the copy's root; references in them are the file's):
//   {"template": "RaceHud", "name": "Canvas", "position": [0, 0, 0],
//    "set": {"Controller#GameManager": {"levelLength": 2800}}}
// A reference path is slash-separated names from the scene's root objects (in a template,
// from the template's root; "." is that root), optionally followed by "#Type" to pick a
// component; "#Type" alone means the referring object itself.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Reflect.h"

namespace platform {

class Engine;
class Object;
class Transform;
class Component;

class SceneLoader {
public:
    explicit SceneLoader(Engine& engine) : engine_(engine) {}

    void LoadScene(const std::filesystem::path& file);
    Object& Instantiate(std::string_view templateName, Transform* parent);
    // Awake and OnEnable for every object made, in the order they were made.
    void WakeAll();

private:
    struct Unit {  // one file: references resolve within it
        std::string file;
        Transform* root;  // nullptr for a scene
    };
    // Where a field is, for messages: "Object/Path#Type.field", made only when one is needed.
    struct FieldPlace {
        Object* owner;
        std::string type;
        std::string_view field;  // a name from a Reflect function: a literal
        std::string Text() const;
    };
    struct PendingRef {
        Unit unit;
        FieldPlace place;
        std::string path;
        RefSlot slot;
    };
    struct PendingList {
        Unit unit;
        FieldPlace place;
        std::vector<std::string> paths;
        RefListSlot slot;
    };
    struct PendingCallbacks {
        Unit unit;
        FieldPlace place;
        nlohmann::json json;
        std::vector<Callback>* target;
    };
    friend class FieldReader;

    Object& Build(const nlohmann::json& entry, Transform* parent, const Unit& unit);
    Object& BuildChecked(const nlohmann::json& entry, Transform* parent, const Unit& unit);
    Object& BuildTemplate(const nlohmann::json& entry, Transform* parent, const Unit& unit);
    void ApplyObjectKeys(Object& object, const nlohmann::json& entry, const Unit& unit,
                         bool isTemplateCopy);
    void AddComponents(Object& object, const nlohmann::json& list, const Unit& unit);
    void SetCopyFields(Object& root, const nlohmann::json& sets, const Unit& unit);
    void ResolveAll();
    Object* ResolvePath(const Unit& unit, const FieldPlace& place,
                        std::string_view objectPath) const;
    [[noreturn]] void Fail(const Unit& unit, const std::string& where,
                           const std::string& what) const;

    Engine& engine_;
    std::vector<Object*> made_;
    std::vector<PendingRef> refs_;
    std::vector<PendingList> lists_;
    std::vector<PendingCallbacks> callbacks_;
    int templateDepth_ = 0;
};

}  // namespace platform
