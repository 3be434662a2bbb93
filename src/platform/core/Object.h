// A scene object: a name, a tag, a layer, an active flag, a transform and its components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

namespace platform {

class Collider2D;
class Component;
class Engine;

class Object {
public:
    Object(Engine& engine, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Engine& engine() const { return *engine_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every parent active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Deactivating disables every component below (OnDisable) and stops their routines.
    void SetActive(bool active);

    // Kept when the next scene loads (with all its children).
    void DontDestroyOnLoad();
    bool keptAcrossLoads() const { return kept_; }
    bool destroyed() const { return destroyPending_; }
    Life life() const { return life_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        c->SetHooks(T::template HooksOf<T>());
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Attaches a component made elsewhere (the scene loader); runs Awake and OnEnable
    // at once when the object is active, as for AddComponent.
    Component* Attach(std::unique_ptr<Component> c, bool wake = true);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    // Own object first, then each parent in turn.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            if (T* found = t->object().template GetComponent<T>()) return found;
        }
        return nullptr;
    }
    // Own object first, then the children depth first.
    template <class T>
    T* GetComponentInChildren() const {
        if (T* found = GetComponent<T>()) return found;
        for (const Transform* child : transform_.children()) {
            if (T* found = child->object().template GetComponentInChildren<T>()) return found;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (const Transform* child : transform_.children()) {
            child->object().GetComponentsInChildren(out);
        }
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the operation of that name, with no argument, on every component that has one.
    // Returns whether any component had it.
    bool SendMessage(std::string_view operation);
    // A message with a collider: "OnTriggerEnter2D", "OnTriggerStay2D" and "OnTriggerExit2D"
    // run that report's hook of every enabled component, as the physics would; any other
    // name calls the operation of that name, which takes no argument. No receiver is needed.
    void SendMessage(std::string_view message, Collider2D& other);

    // Slash-separated names from the root ("Canvas/HUD/Coins").
    std::string Path() const;

private:
    friend class Engine;
    friend class Transform;
    friend class SceneLoader;
    void OnParentChanged();
    void RefreshActive(bool parentActive);
    void Wake();

    Engine* engine_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool awake_ = false;  // Awake runs on the first activation, as objects made inactive sleep
    bool kept_ = false;
    bool destroyPending_ = false;
    Life life_ = BeginLife();
};

}  // namespace platform
