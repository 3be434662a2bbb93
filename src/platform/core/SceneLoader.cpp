/*
 * Turns scene and template JSON into objects with components and fills their fields. An entry goes
 * through Build, which makes the object, applies its keys and recurses into its children. A
 * FieldReader handed to a component's Reflect stores plain values at once and queues references,
 * reference lists and callbacks in the loader. ResolveAll binds those queues once the tree exists,
 * and WakeAll then wakes the objects gathered in made_, so the order is build, resolve, wake. A
 * Unit travels with the entries to say which file they came from and where their paths start.
 */
#include "platform/core/SceneLoader.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneError.h"

namespace platform {

using nlohmann::json;

namespace {

std::string TypeOf(const json& j) { return j.type_name(); }

// The checks below take the caller's failure as a template parameter: a scene has thousands
// of fields, and wrapping each caller's lambda in a std::function cost a visible share of a load.
template <class Fail>
float Number(const json& j, const Fail& fail) {
    // `fail` has to throw: the code after a failed check goes on to read the value as if the check
    // had passed.
    if (!j.is_number()) fail("expected a number, got " + TypeOf(j));
    // Read as a double first, so the range is checked before narrowing: 1e39 fits a double but not
    // a float, whose largest value is about 3.4e38. The negated <= also turns away a NaN, for
    // which every comparison is false.
    const double value = j.get<double>();
    // A float that overflows to infinity would reach the physics as a non-number.
    if (!(std::abs(value) <= std::numeric_limits<float>::max())) {
        fail("number " + j.dump() + " is out of the range of a float");
    }
    return static_cast<float>(value);
}

template <class Fail>
glm::vec4 Vector(const json& j, size_t minSize, size_t maxSize, const Fail& fail) {
    // maxSize must not exceed 4, the number of components `v` has to write to.
    if (!j.is_array() || j.size() < minSize || j.size() > maxSize) {
        fail("expected an array of " + std::to_string(minSize) +
             (minSize == maxSize ? "" : " to " + std::to_string(maxSize)) + " numbers");
    }
    // Components the array leaves out keep these defaults: [2, 3] becomes (2, 3, 0, 1), so a point
    // given in two numbers lies at z 0, and a vec4 given in three gets w 1.
    glm::vec4 v(0.0f, 0.0f, 0.0f, 1.0f);
    for (size_t i = 0; i < j.size(); ++i) v[static_cast<int>(i)] = Number(j[i], fail);
    return v;
}

// Collects the names a component reflects, for the message about a field it lacks.
class FieldNames : public Reflector {
public:
    void Visit(std::string_view name, FieldRef) override { names.emplace_back(name); }
    std::vector<std::string> names;
};

}  // namespace

// Reads one component's fields from its JSON entry; references wait in the loader.
class FieldReader : public Reflector {
public:
    // `type` names the component in messages, which name it as "Object/Path#Type".
    FieldReader(SceneLoader& loader, const SceneLoader::Unit& unit, Object& owner,
                const json& entry, std::string_view type)
        : loader_(loader), unit_(unit), owner_(owner), entry_(entry), type_(type) {}

    // Called by the component's Reflect once per field, so the component drives the reading and
    // the entry is only looked up by name. A field the entry lacks keeps its present value: the
    // component's default, or the template's value when a "set" is applied.
    void Visit(std::string_view name, FieldRef ref) override {
        auto it = entry_.find(name);
        if (it == entry_.end()) return;
        const json& v = *it;
        // Kept once even if a component reflects the same name twice, because CheckUnknown
        // compares the length of this list with the number of keys.
        if (std::find(matched_.begin(), matched_.end(), &v) == matched_.end()) matched_.push_back(&v);
        // The type is copied into the place because type_ is only a view, in SetCopyFields of a
        // string local to its loop, while a queued reference lives on until ResolveAll.
        auto place = [&] { return SceneLoader::FieldPlace{&owner_, std::string(type_), name}; };
        auto fail = [&](const std::string& what) { loader_.Fail(unit_, place().Text(), what); };
        // Picks the branch by the slot's type at compile time. The chain has no final else, so a
        // type newly added to FieldRef compiles without a branch here and its field is left
        // untouched.
        std::visit(
            [&](auto&& slot) {
                using S = std::decay_t<decltype(slot)>;
                if constexpr (std::is_same_v<S, bool*>) {
                    if (!v.is_boolean()) fail("expected true or false, got " + TypeOf(v));
                    *slot = v.get<bool>();
                } else if constexpr (std::is_same_v<S, int*>) {
                    // The JSON notation decides: 3 is an integer, 3.0 is not and fails.
                    if (!v.is_number_integer()) fail("expected an integer, got " + TypeOf(v));
                    *slot = v.get<int>();
                } else if constexpr (std::is_same_v<S, float*>) {
                    *slot = Number(v, fail);
                } else if constexpr (std::is_same_v<S, double*>) {
                    if (!v.is_number()) fail("expected a number, got " + TypeOf(v));
                    *slot = v.get<double>();
                } else if constexpr (std::is_same_v<S, std::string*>) {
                    if (!v.is_string()) fail("expected a string, got " + TypeOf(v));
                    *slot = v.get<std::string>();
                } else if constexpr (std::is_same_v<S, glm::vec2*>) {
                    *slot = glm::vec2(Vector(v, 2, 2, fail));
                } else if constexpr (std::is_same_v<S, glm::vec3*>) {
                    *slot = glm::vec3(Vector(v, 2, 3, fail));
                } else if constexpr (std::is_same_v<S, glm::vec4*>) {
                    *slot = Vector(v, 3, 4, fail);
                } else if constexpr (std::is_same_v<S, std::vector<float>*>) {
                    if (!v.is_array()) fail("expected an array of numbers");
                    // A list in the file replaces the values already there instead of adding to
                    // them; this matters for defaults and for a "set" on a template copy.
                    slot->clear();
                    for (const auto& e : v) slot->push_back(Number(e, fail));
                } else if constexpr (std::is_same_v<S, std::vector<int>*>) {
                    if (!v.is_array()) fail("expected an array of integers");
                    slot->clear();
                    for (const auto& e : v) {
                        if (!e.is_number_integer()) fail("expected an array of integers");
                        slot->push_back(e.get<int>());
                    }
                } else if constexpr (std::is_same_v<S, std::vector<std::string>*>) {
                    if (!v.is_array()) fail("expected an array of strings");
                    slot->clear();
                    for (const auto& e : v) {
                        if (!e.is_string()) fail("expected an array of strings");
                        slot->push_back(e.get<std::string>());
                    }
                } else if constexpr (std::is_same_v<S, std::vector<glm::vec2>*>) {
                    if (!v.is_array()) fail("expected an array of points");
                    slot->clear();
                    for (const auto& e : v) slot->push_back(glm::vec2(Vector(e, 2, 2, fail)));
                } else if constexpr (std::is_same_v<S, std::vector<glm::vec3>*>) {
                    if (!v.is_array()) fail("expected an array of points");
                    slot->clear();
                    for (const auto& e : v) slot->push_back(glm::vec3(Vector(e, 2, 3, fail)));
                } else if constexpr (std::is_same_v<S, RefSlot>) {
                    if (!v.is_string() && !v.is_null()) fail("expected a path or null");
                    if (v.is_string()) {
                        // The target may stand later in the file, so only the path is stored. The
                        // Unit is copied because a template's Unit is a local of BuildTemplate and
                        // is gone when ResolveAll runs.
                        loader_.refs_.push_back({unit_, place(), v.get<std::string>(), slot});
                    }
                } else if constexpr (std::is_same_v<S, RefListSlot>) {
                    if (!v.is_array()) fail("expected an array of paths");
                    std::vector<std::string> paths;
                    for (const auto& e : v) {
                        if (!e.is_string() && !e.is_null()) fail("expected an array of paths");
                        // A null becomes an empty string to hold its position; ResolveAll skips
                        // it, and the entries after it keep their indices.
                        paths.push_back(e.is_string() ? e.get<std::string>() : std::string());
                    }
                    loader_.lists_.push_back({unit_, place(), std::move(paths), slot});
                } else if constexpr (std::is_same_v<S, std::vector<Callback>*>) {
                    if (!v.is_array()) fail("expected an array of calls");
                    // The calls are stored as a copy of their JSON and parsed in ResolveAll, since
                    // checking an operation needs the target object with its components.
                    loader_.callbacks_.push_back({unit_, place(), v, slot});
                } else if constexpr (std::is_same_v<S, ResourceSlot>) {
                    // Resources, unlike references, do not depend on other objects of the scene
                    // and are bound right here.
                    if (v.is_null()) return slot.reset();
                    if (!v.is_string()) fail("expected a resource path or null");
                    // Checked before the path is handed to the resources, so one that leaves the
                    // asset folder is refused and not looked up.
                    RequireInside(v.get<std::string>(), fail);
                    if (!slot.assign(resources(), v.get<std::string>())) {
                        fail("no resource of the field's type at \"" + v.get<std::string>() + "\"");
                    }
                } else if constexpr (std::is_same_v<S, ResourceListSlot>) {
                    if (!v.is_array()) fail("expected an array of resource paths");
                    // Sized to the array first, so a null entry can be passed over while the
                    // others land at their own index.
                    slot.resize(v.size());
                    for (size_t i = 0; i < v.size(); ++i) {
                        if (v[i].is_null()) continue;
                        if (!v[i].is_string()) fail("expected an array of resource paths");
                        RequireInside(v[i].get<std::string>(), fail);
                        if (!slot.assign(resources(), i, v[i].get<std::string>())) {
                            fail("no resource of the field's type at \"" +
                                 v[i].get<std::string>() + "\"");
                        }
                    }
                }
            },
            ref);
    }

    // Every key of the entry must have been a field of `component` (its Reflect visited
    // this reader). Counted while reading; the names are looked for only when one is left.
    void CheckUnknown(Component& component) const {
        // Example: {"type", "mass", "raduis"} has 3 keys, less "type" makes 2, but only "mass" was
        // matched, so the search below runs and reports "raduis". With both fields spelled right
        // the counts agree and no names are collected.
        size_t fields = entry_.size();
        for (const char* key : {"type", "enabled"}) fields -= entry_.contains(key) ? 1 : 0;
        if (matched_.size() == fields) return;
        FieldNames known;
        // Reflect runs a second time, now with a visitor that only notes names, so the fields keep
        // what was just read.
        component.Reflect(known);
        for (const auto& [key, value] : entry_.items()) {
            if (key == "type" || key == "enabled") continue;
            if (std::find(known.names.begin(), known.names.end(), key) == known.names.end()) {
                loader_.Fail(unit_, Where(), "unknown field \"" + key + "\"");
            }
        }
    }

    std::string Where() const { return owner_.Path() + "#" + std::string(type_); }

private:
    Resources& resources() const { return loader_.engine_.resources(); }
    template <class Fail>
    static void RequireInside(const std::string& path, const Fail& fail) {
        if (!Resources::StaysInside(path)) {
            fail("asset path \"" + path + "\" leaves the asset folder");
        }
    }

    // The loader, unit, owner and entry are held by reference and the type as a view: a reader is
    // meant for one component, on the stack of the function that reads it.
    SceneLoader& loader_;
    const SceneLoader::Unit& unit_;
    Object& owner_;
    const json& entry_;
    std::string_view type_;
    std::vector<const json*> matched_;  // the entry's values that a field took
};

std::string SceneLoader::FieldPlace::Text() const {
    return owner->Path() + "#" + type + "." + std::string(field);
}

void SceneLoader::Fail(const Unit& unit, const std::string& where, const std::string& what) const {
    // Gives for example "race.json: Car/Wheel#WheelJoint2D.speed: expected a number, got string".
    // Callers rely on this not returning and have no path of their own for going on after a fault.
    throw SceneError(unit.file + ": " + where + ": " + what);
}

void SceneLoader::LoadScene(const std::filesystem::path& file) {
    // generic_string gives forward slashes on every platform, the form the "templates/" paths
    // below also use.
    auto asset = engine_.resources().Load<JsonAsset>(
        std::filesystem::relative(file, Resources::Resolve("")).generic_string());
    if (!asset) throw SceneError(file.string() + ": cannot read the file");
    // The null root marks a scene: ResolvePath then searches from the scene's root objects through
    // the engine.
    Unit unit{file.string(), nullptr};
    // `doc` refers into `asset`, which has to stay in scope while the entries are read.
    const json& doc = asset->json;
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        Fail(unit, "(file)", "expected an object with an \"objects\" array");
    }
    for (const auto& entry : doc["objects"]) Build(entry, nullptr, unit);
    // Build's own catch no longer covers this step, yet ResolveAll still reads the callbacks'
    // JSON: a "target" that is a number makes value() throw a type error.
    try {
        ResolveAll();
    } catch (const json::exception& e) {
        Fail(unit, "(references)", e.what());
    }
}

// Makes a copy of a template from code by passing BuildTemplate an entry without overrides. The
// new objects are bound on return but not awake; they stay in made_ until WakeAll is called.
Object& SceneLoader::Instantiate(std::string_view templateName, Transform* parent) {
    json entry = {{"template", std::string(templateName)}};
    Object& root = BuildTemplate(entry, parent, Unit{"(code)", nullptr});
    ResolveAll();
    return root;
}

Object& SceneLoader::Build(const json& entry, Transform* parent, const Unit& unit) {
    // A value of the wrong JSON type that a check below missed still names file and object.
    try {
        return BuildChecked(entry, parent, unit);
    } catch (const json::exception& e) {
        // Children pass through Build too, so the innermost call converts the exception and the
        // message names the nearest parent. The SceneError it throws is not a json::exception and
        // passes the outer calls unchanged. "/?" stands for the object whose entry failed.
        Fail(unit, parent ? parent->object().Path() + "/?" : "(root)", e.what());
    }
}

Object& SceneLoader::BuildChecked(const json& entry, Transform* parent, const Unit& unit) {
    if (!entry.is_object()) Fail(unit, parent ? parent->object().Path() : "(root)",
                                 "expected an object entry");
    // Tested before the name, because a copy may leave "name" out and keep the one in the
    // template.
    if (entry.contains("template")) return BuildTemplate(entry, parent, unit);
    auto nameIt = entry.find("name");
    if (nameIt == entry.end() || !nameIt->is_string()) {
        Fail(unit, parent ? parent->object().Path() + "/?" : "?", "an object needs a \"name\"");
    }
    Object& object = engine_.NewObject(nameIt->get<std::string>(), parent);
    // Recorded before ApplyObjectKeys builds the children, so parents come before their children
    // in made_ and are woken first.
    made_.push_back(&object);
    ApplyObjectKeys(object, entry, unit, false);
    return object;
}

Object& SceneLoader::BuildTemplate(const json& entry, Transform* parent, const Unit& unit) {
    // The key must exist: operator[] on a const json does not allow a missing one. BuildChecked
    // tests for it and Instantiate puts it in.
    const auto& nameValue = entry["template"];
    if (!nameValue.is_string()) Fail(unit, "(template)", "\"template\" must be a name");
    const std::string name = nameValue.get<std::string>();
    // Stricter than staying inside the asset folder: "hud/Race" would stay inside but is refused
    // for its slash, so templates lie directly in "templates/".
    if (!Resources::StaysInside("templates/" + name) || name.find('/') != std::string::npos) {
        Fail(unit, parent ? parent->object().Path() : name,
             "template name \"" + name + "\" is not a plain name");
    }
    // Counts templates being built inside one another, not copies in total: the decrement at the
    // end lets any number of copies stand side by side. Sixteen levels pass and the seventeenth
    // fails, which stops a template that contains itself before the recursion exhausts the stack.
    if (++templateDepth_ > 16) Fail(unit, name, "templates nest too deep (a template copies itself?)");
    auto asset = engine_.resources().Load<JsonAsset>("templates/" + name + ".json");
    if (!asset) Fail(unit, parent ? parent->object().Path() : name, "no template \"" + name + "\"");
    // The template's own entries get their own Unit, so their faults name the template file and
    // their paths start at the copy's root.
    Unit inner{asset->file.string(), nullptr};
    const json& rootEntry = asset->json;
    if (!rootEntry.is_object() || !rootEntry.contains("name")) {
        Fail(inner, "(file)", "a template is one object entry with a \"name\"");
    }
    Object& root = engine_.NewObject(rootEntry["name"].get<std::string>(), parent);
    made_.push_back(&root);
    // Must be set before the keys are applied, because each queued reference copies the Unit as it
    // is at that moment.
    inner.root = &root.transform();
    ApplyObjectKeys(root, rootEntry, inner, false);
    // The second pass lays the copying entry over the finished template: position [1, 0, 0] in the
    // template and [5, 0, 0] in the entry ends as 5. It gets the outer `unit`, since these keys
    // were written in the outer file.
    ApplyObjectKeys(root, entry, unit, true);
    --templateDepth_;
    return root;
}

void SceneLoader::ApplyObjectKeys(Object& object, const json& entry, const Unit& unit,
                                  bool isTemplateCopy) {
    // One list serves both plain objects and template copies; a key used on the wrong kind is
    // refused further down with a message of its own.
    static constexpr std::string_view known[] = {"name",     "tag",      "layer",  "active",
                                                 "position", "rotation", "scale",  "components",
                                                 "children", "template", "comment", "set"};
    // The object's path is only needed for a message; building it for every object cost
    // more than the checks.
    auto fail = [&](const std::string& what) { Fail(unit, object.Path(), what); };
    for (const auto& [key, value] : entry.items()) {
        if (std::find(std::begin(known), std::end(known), key) == std::end(known)) {
            fail("unknown key \"" + key + "\"");
        }
    }
    // A plain object already got its name when it was made. A copy is renamed here, before any
    // reference is resolved, so paths in the outer file use the new name.
    if (isTemplateCopy && entry.contains("name")) object.name = entry["name"].get<std::string>();
    if (auto it = entry.find("tag"); it != entry.end()) {
        if (!it->is_string()) fail("\"tag\" must be a string");
        object.tag = it->get<std::string>();
    }
    if (auto it = entry.find("layer"); it != entry.end()) {
        if (it->is_number_integer()) {
            object.layer = it->get<int>();
        } else if (it->is_string()) {
            object.layer = LayerFromName(it->get<std::string>());
            // A negative result from LayerFromName means the name is unknown.
            if (object.layer < 0) fail("no layer named \"" + it->get<std::string>() + "\"");
        } else {
            fail("\"layer\" must be a name or a number");
        }
    }
    if (auto it = entry.find("position"); it != entry.end()) {
        object.transform().SetLocalPosition(glm::vec3(Vector(*it, 2, 3, fail)));
    }
    if (auto it = entry.find("rotation"); it != entry.end()) {
        if (it->is_number()) {
            // A single number turns about z: 90 becomes (0, 0, 90).
            object.transform().SetLocalEulerAngles({0.0f, 0.0f, it->get<float>()});
        } else {
            object.transform().SetLocalEulerAngles(glm::vec3(Vector(*it, 3, 3, fail)));
        }
    }
    if (auto it = entry.find("scale"); it != entry.end()) {
        glm::vec3 s(Vector(*it, 2, 3, fail));
        // Vector fills a missing z with 0, which would flatten the object and leave its matrix
        // without an inverse; [2, 3] has to mean (2, 3, 1).
        if (it->size() == 2) s.z = 1.0f;
        object.transform().SetLocalScale(s);
    }
    if (auto it = entry.find("components"); it != entry.end()) {
        if (isTemplateCopy) fail("a template copy cannot add components");
        AddComponents(object, *it, unit);
    }
    if (auto it = entry.find("children"); it != entry.end()) {
        if (isTemplateCopy) fail("a template copy cannot add children");
        if (!it->is_array()) fail("\"children\" must be an array");
        for (const auto& child : *it) Build(child, &object.transform(), unit);
    }
    if (auto it = entry.find("set"); it != entry.end()) {
        if (!isTemplateCopy) fail("\"set\" changes fields of a template copy");
        // The template's own pass has ended by now, so its whole tree is there for the paths in
        // "set" to find.
        SetCopyFields(object, *it, unit);
    }
    // Last, so an inactive object's children are made under it and sleep with it.
    if (auto it = entry.find("active"); it != entry.end()) {
        if (!it->is_boolean()) fail("\"active\" must be true or false");
        object.SetActive(it->get<bool>());
    }
}

void SceneLoader::SetCopyFields(Object& root, const json& sets, const Unit& unit) {
    const std::string rootPath = root.Path();
    if (!sets.is_object()) Fail(unit, rootPath, "\"set\" maps \"Path#Type\" to fields");
    for (const auto& [target, fields] : sets.items()) {
        // "Controller#GameManager" splits into the path "Controller" and the type "GameManager".
        // With "#GameManager" or ".#GameManager" the copy's root itself is meant.
        const size_t hash = target.find('#');
        if (hash == std::string::npos) Fail(unit, rootPath, "\"set\" key \"" + target + "\" needs a #Type");
        const std::string objectPath = target.substr(0, hash);
        const std::string type = target.substr(hash + 1);
        Transform* t = objectPath.empty() || objectPath == "." ? &root.transform()
                                                               : root.transform().Find(objectPath);
        if (!t) Fail(unit, rootPath, "the copy has no object at \"" + objectPath + "\"");
        Component* c = FindComponentByTypeName(t->object(), type);
        if (!c) Fail(unit, t->object().Path(), "no component " + type + " to set");
        if (!fields.is_object()) Fail(unit, t->object().Path() + "#" + type, "expected fields");
        // The reader gets the copying file's unit but the found object as owner: a path in these
        // fields starts in the outer file, while "#Type" alone means the object being changed.
        FieldReader reader(*this, unit, t->object(), fields, type);
        c->Reflect(reader);
        reader.CheckUnknown(*c);
    }
}

void SceneLoader::AddComponents(Object& object, const json& list, const Unit& unit) {
    if (!list.is_array()) Fail(unit, object.Path(), "\"components\" must be an array");
    for (const auto& entry : list) {
        auto typeIt = entry.is_object() ? entry.find("type") : entry.end();
        if (!entry.is_object() || typeIt == entry.end() || !typeIt->is_string()) {
            Fail(unit, object.Path(), "a component needs a \"type\"");
        }
        const std::string& type = typeIt->get_ref<const std::string&>();
        std::unique_ptr<Component> c = ComponentRegistry::Instance().Create(type);
        if (!c) Fail(unit, object.Path(), "unknown component type \"" + type + "\"");
        // The object takes ownership and `c` is empty from here on, so the fields are filled
        // through `raw`.
        Component* raw = object.Attach(std::move(c), false);
        if (auto it = entry.find("enabled"); it != entry.end()) {
            if (!it->is_boolean()) {
                Fail(unit, object.Path() + "#" + type, "\"enabled\" must be true or false");
            }
            raw->SetEnabled(it->get<bool>());
        }
        FieldReader reader(*this, unit, object, entry, type);
        raw->Reflect(reader);
        // "type" and "enabled" are read by this function, not by Reflect, which is why
        // CheckUnknown leaves them out of its count.
        reader.CheckUnknown(*raw);
    }
}

Object* SceneLoader::ResolvePath(const Unit& unit, const FieldPlace& place,
                                 std::string_view objectPath) const {
    // "#Type" alone and a callback without a "target" both arrive here as an empty path.
    if (objectPath.empty()) return place.owner;
    if (objectPath == ".") {
        if (!unit.root) Fail(unit, place.Text(), "\".\" means a template's root; this is a scene");
        return &unit.root->object();
    }
    Object* found = nullptr;
    // Searching below the copy's root keeps copies apart: two copies of one template each bind to
    // their own children, though the paths are the same.
    if (unit.root) {
        Transform* t = unit.root->Find(objectPath);
        found = t ? &t->object() : nullptr;
    } else {
        found = engine_.FindIncludingInactive(objectPath);
    }
    // A failed lookup throws, so callers can use the result without a null check.
    if (!found) Fail(unit, place.Text(), "no object at \"" + std::string(objectPath) + "\"");
    return found;
}

namespace {
// "Car/Wheel#WheelJoint2D" gives "Car/Wheel" and "WheelJoint2D"; without a '#' the whole text is
// the path and the type is empty. Both results are views into `full` and must not outlive it.
void SplitPath(std::string_view full, std::string_view& objectPath, std::string_view& type) {
    const size_t hash = full.find('#');
    objectPath = full.substr(0, hash);
    type = hash == std::string_view::npos ? std::string_view{} : full.substr(hash + 1);
}
}  // namespace

void SceneLoader::ResolveAll() {
    // Bound in the order they were queued. A template's reference comes before the one a "set"
    // gives for the same field, so the copy's choice is assigned last and stays.
    for (auto& r : refs_) {
        std::string_view objectPath, type;
        SplitPath(r.path, objectPath, type);
        Object* target = ResolvePath(r.unit, r.place, objectPath);
        if (!r.slot.assign(target, type)) {
            Fail(r.unit, r.place.Text(),
                 "\"" + r.path + "\" has no component of the field's type" +
                     (type.empty() ? "" : " named " + std::string(type)));
        }
    }
    for (auto& l : lists_) {
        l.slot.resize(l.paths.size());
        for (size_t i = 0; i < l.paths.size(); ++i) {
            if (l.paths[i].empty()) continue;
            std::string_view objectPath, type;
            SplitPath(l.paths[i], objectPath, type);
            Object* target = ResolvePath(l.unit, l.place, objectPath);
            if (!l.slot.assign(i, target, type)) {
                Fail(l.unit, l.place.Text(), "\"" + l.paths[i] + "\" has no component of the field's type");
            }
        }
    }
    for (auto& c : callbacks_) {
        // A "set" on a copy queues a second list for the same vector; clearing here makes the
        // later list replace the template's calls, not add to them.
        c.target->clear();
        for (const auto& call : c.json) {
            if (!call.is_object() || !call.contains("op") || !call["op"].is_string()) {
                Fail(c.unit, c.place.Text(), "a call needs an \"op\"");
            }
            Callback cb;
            cb.operation = call["op"].get<std::string>();
            const std::string target = call.value("target", std::string());
            // The target is not split at '#': a callback names its component under its own key,
            // "component".
            cb.target = ResolvePath(c.unit, c.place, target);
            cb.component = call.value("component", std::string());
            if (auto a = call.find("arg"); a != call.end()) {
                // Integers are tested before numbers in general, because is_number() is true for
                // them as well: 3 is kept as an int, 3.0 as a float.
                if (a->is_boolean()) cb.arg = a->get<bool>();
                else if (a->is_number_integer()) cb.arg = a->get<int>();
                else if (a->is_number()) cb.arg = a->get<float>();
                else if (a->is_string()) cb.arg = a->get<std::string>();
                else Fail(c.unit, c.place.Text(), "an \"arg\" is a number, a string or true/false");
            }
            // Looks for the operation while loading, so a misspelt one stops the load and does not
            // wait for the call. Without a component name, one component of the target that has
            // the operation is enough.
            bool known = false;
            for (const auto& comp : cb.target->components()) {
                if (!cb.component.empty() && comp->TypeName() != cb.component) continue;
                known |= HasOperation(*comp, cb.operation);
            }
            if (!known) {
                Fail(c.unit, c.place.Text(), "\"" + target + "\" has no operation \"" + cb.operation + "\"");
            }
            c.target->push_back(std::move(cb));
        }
    }
    // The loader is used again by later Instantiate calls, which must not bind these entries a
    // second time.
    refs_.clear();
    lists_.clear();
    callbacks_.clear();
}

void SceneLoader::WakeAll() {
    for (Object* o : made_) o->Wake();
    // Emptied so that the next call wakes only objects made since.
    made_.clear();
}

}  // namespace platform
