// The engine: owns the scene's objects, the clock, the routines and the systems (physics,
// input, rendering, audio), and runs the frame in the order the game relies on.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"

namespace platform {

// Where a frame's time went, summed over the frames since profiling was switched on:
// the game's components (every hook and routine), the systems' physics steps, and the
// systems' per-frame work (input, drawing, sound, network).
struct FrameProfile {
    double componentSeconds = 0.0;
    double fixedStepSeconds = 0.0;
    double systemFrameSeconds = 0.0;
    long long frames = 0;
};

// A scene load started in the background.
struct SceneLoadProgress {
    std::string scene;
    float progress = 0.0f;  // 0 until read, 0.9 once read, 1 once it replaced the old scene
    bool isDone = false;
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    RoutineScheduler& routines() { return routines_; }
    Resources& resources() { return resources_; }

    // Systems are kept in the order added; each frame calls them in that order.
    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems_) {
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        }
        return nullptr;
    }

    // Objects.
    Object& CreateObject(std::string name, Transform* parent = nullptr);
    // Copies the template data/templates/<name>.json; the copy is named "<root>(Clone)".
    Object& Instantiate(std::string_view templateName, const glm::vec3& position,
                        const glm::quat& rotation = glm::quat(1, 0, 0, 0),
                        Transform* parent = nullptr);
    // Deferred to the end of the frame.
    void Destroy(Object& object);
    void Destroy(Component& component);
    const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }

    // Finding: only active objects are found, as a hidden object is not in play.
    Object* FindWithTag(std::string_view tag) const;
    std::vector<Object*> FindObjectsWithTag(std::string_view tag) const;
    // A name, or a slash-separated path from a root object ("Canvas/HUD/Coins").
    Object* Find(std::string_view nameOrPath) const;
    // Also inactive objects; for tests and tools.
    Object* FindIncludingInactive(std::string_view nameOrPath) const;
    template <class T>
    T* FindObjectOfType() const {
        for (Component* c : components_) {
            if (c->destroyPending_ || !c->object().activeInHierarchy()) continue;
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (Component* c : components_) {
            if (c->destroyPending_ || !c->object().activeInHierarchy()) continue;
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        }
        return out;
    }

    // Scenes. A load asked for during a frame replaces the scene at the end of that frame.
    void LoadScene(std::string name);
    const SceneLoadProgress& LoadSceneAsync(std::string name);
    void ReloadScene();
    const std::string& activeSceneName() const { return activeScene_; }
    // A load was asked for and waits for the end of the frame.
    bool sceneLoadPending() const { return pendingScene_.has_value(); }
    // Inside a frame (a load asked for now waits for the frame's end).
    bool inFrame() const { return inFrame_; }
    // Replaces the scene the way a load asked for during a frame does at the frame's end:
    // the new scene's components start in the next frame, not before this returns. A
    // replay of a race that the menus started loads it so.
    void LoadSceneAsAtFrameEnd(const std::string& name);
    // Loads at once, outside a frame (start-up and tests). A load the new scene's components
    // ask for as they start (a race scene loads itself a second time) follows at once, so
    // the caller gets the scene that is played.
    void LoadSceneNow(const std::string& name);
    void UnloadUnusedAssets() { resources_.UnloadUnused(); }
    static std::filesystem::path ScenePath(std::string_view name);

    // One frame of `realDelta` seconds of real time.
    void Frame(double realDelta);
    void RunFrames(int count, double realDelta);

    // Profiling costs a few clock reads a frame; it is off unless asked for.
    void EnableProfiling(bool on) {
        profiling_ = on;
        profile_ = {};
    }
    const FrameProfile& profile() const { return profile_; }

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    friend class Object;
    friend class Component;
    friend class SceneLoader;

    // A new object that does not wake until the loader has bound every reference.
    Object& NewObject(std::string name, Transform* parent);
    void OnComponentAttached(Component* c);
    void RequestStart(Component* c);
    void RunPendingStarts();
    void FixedSteps();
    void DestroyPending();
    void DestroyNow(Object& object);
    void DestroyComponentNow(Component& c);
    void ApplyPendingLoad();
    void ReplaceScene(const std::string& name);
    void RemoveDestroyed();
    // A system may add another (a service made on first use): that one joins from the next
    // pass, and the list is not walked while it grows.
    template <class F>
    void ForEachSystem(F&& call) {
        const size_t count = systems_.size();
        for (size_t i = 0; i < count; ++i) call(*systems_[i]);
    }
    template <void (Component::*Hook)()>
    static void RunHook(const std::vector<Component*>& list);

    Time time_;
    RoutineScheduler routines_;
    Resources resources_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Component*> components_;  // every live component, in creation order
    // Those that override each per-step hook, in creation order.
    std::vector<Component*> fixedUpdaters_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> pendingStart_;
    std::vector<Object*> pendingDestroyObjects_;
    std::vector<Component*> pendingDestroyComponents_;
    std::string activeScene_;
    std::optional<std::string> pendingScene_;
    std::unique_ptr<SceneLoadProgress> asyncLoad_;
    bool quitRequested_ = false;
    bool profiling_ = false;
    FrameProfile profile_;
    bool inFrame_ = false;
    bool loadingNow_ = false;  // inside LoadSceneNow: loads asked for wait their turn
    bool removalNeeded_ = false;
};

template <class T>
T* Component::FindObjectOfType() const {
    return engine().FindObjectOfType<T>();
}

}  // namespace platform
