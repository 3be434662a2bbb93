/*
 * Turns reflected components into JSON. DumpFields passes a Dumper to the component's Reflect, and
 * the Dumper's Visit stores each field it is shown under that field's name. DumpObject adds the
 * object's own state to those dumps and calls itself for the children, so the result nests as the
 * hierarchy does. References are written as paths and not followed, so components that refer to
 * each other cannot send the dump round in a circle.
 */
#include "platform/core/FieldDump.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace platform {

using nlohmann::json;

namespace {

// An unset reference becomes JSON null, so the field still shows in the dump.
json PathOf(const Object* o) { return o ? json(o->Path()) : json(nullptr); }

json AssetPath(const Resources& resources, const void* asset) {
    return asset ? json(resources.PathOf(asset)) : json(nullptr);
}

class Dumper : public Reflector {
public:
    explicit Dumper(const Resources& resources) : resources_(resources) {}
    json out = json::object();

    void Visit(std::string_view name, FieldRef ref) override {
        // Indexing creates the key, so a second visit under the same name overwrites the first
        // value.
        json& v = out[std::string(name)];
        std::visit(
            [&v, this](auto&& slot) {
                using S = std::decay_t<decltype(slot)>;
                // The branches match the exact slot type. A type with no branch falls through to
                // the last one, so it must be a pointer to something json can be assigned from, or
                // the build fails.
                if constexpr (std::is_same_v<S, glm::vec2*>) {
                    v = {slot->x, slot->y};
                } else if constexpr (std::is_same_v<S, glm::vec3*>) {
                    v = {slot->x, slot->y, slot->z};
                } else if constexpr (std::is_same_v<S, glm::vec4*>) {
                    v = {slot->x, slot->y, slot->z, slot->w};
                } else if constexpr (std::is_same_v<S, std::vector<glm::vec2>*>) {
                    v = json::array();
                    for (const auto& p : *slot) v.push_back({p.x, p.y});
                } else if constexpr (std::is_same_v<S, std::vector<glm::vec3>*>) {
                    v = json::array();
                    for (const auto& p : *slot) v.push_back({p.x, p.y, p.z});
                } else if constexpr (std::is_same_v<S, RefSlot>) {
                    v = PathOf(slot.current());
                } else if constexpr (std::is_same_v<S, RefListSlot>) {
                    v = json::array();
                    for (size_t i = 0; i < slot.size(); ++i) v.push_back(PathOf(slot.current(i)));
                } else if constexpr (std::is_same_v<S, std::vector<Callback>*>) {
                    v = json::array();
                    for (const auto& c : *slot) {
                        // Pairs that start with a string make nlohmann build an object here, while
                        // the bare numbers above make an array.
                        v.push_back({{"target", PathOf(c.target)}, {"op", c.operation}});
                    }
                } else if constexpr (std::is_same_v<S, ResourceSlot>) {
                    v = AssetPath(resources_, slot.current());
                } else if constexpr (std::is_same_v<S, ResourceListSlot>) {
                    v = json::array();
                    for (size_t i = 0; i < slot.size(); ++i) {
                        v.push_back(AssetPath(resources_, slot.current(i)));
                    }
                } else {
                    v = *slot;
                }
            },
            ref);
    }

private:
    const Resources& resources_;
};

}  // namespace

json DumpFields(Component& component) {
    Dumper d(component.engine().resources());
    component.Reflect(d);
    // Written after the fields, so a reflected field called "type" or "enabled" would be replaced
    // by these values.
    d.out["type"] = std::string(component.TypeName());
    d.out["enabled"] = component.enabled();
    return d.out;
}

json DumpObject(Object& object) {
    const glm::vec3 p = object.transform().position();
    // Only the z angle goes out as rotation; a turn about x or y does not show.
    json j = {{"name", object.name},
              {"tag", object.tag},
              {"layer", LayerName(object.layer)},
              {"active", object.activeSelf()},
              {"position", {p.x, p.y, p.z}},
              {"rotation", object.transform().eulerAngles().z}};
    json comps = json::array();
    for (const auto& c : object.components()) comps.push_back(DumpFields(*c));
    j["components"] = comps;
    json children = json::array();
    for (Transform* child : object.transform().children()) {
        children.push_back(DumpObject(child->object()));
    }
    // A leaf has no "children" key at all, while "components" is there even when empty, so readers
    // must test for the former.
    if (!children.empty()) j["children"] = children;
    return j;
}

}  // namespace platform
