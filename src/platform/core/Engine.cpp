/*
 * Owns the objects, drives them frame by frame and swaps scenes. Frame runs the systems, pending
 * starts, fixed steps, updates, routines and rendering in a fixed order, and leaves destruction
 * and scene changes to its end, so the passes never lose a component they are walking over.
 * Destroy and LoadScene therefore mostly leave marks or requests, which DestroyPending and
 * ApplyPendingLoad carry out. Outside a frame LoadScene replaces the scene at once, through
 * LoadSceneNow. The flags inFrame_ and loadingNow_ decide between the two ways.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <chrono>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneError.h"
#include "platform/core/SceneLoader.h"

namespace platform {

Engine::Engine() {
    for (auto* list : {&components_, &fixedUpdaters_, &updaters_, &lateUpdaters_}) {
        list->reserve(1024);
    }
    pendingStart_.reserve(256);
}

Engine::~Engine() {
    // Systems hear of the end while all objects still exist.
    ForEachSystem([this](EngineSystem& s) { s.SceneEnding(*this); });
    // Destroy in reverse creation order so children's components go before their parents'.
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
        for (auto& c : (*it)->components_) {
            DestroyComponentNow(*c);
        }
    }
    // Memory is freed only after the loop above, so an OnDisable or OnDestroy hook there can still
    // reach other objects.
    objects_.clear();
}

Object& Engine::NewObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
    Object& o = *objects_.back();
    if (parent) {
        o.transform().SetParent(parent, false);
        // Children of a kept object are kept as well, so ReplaceScene does not tear them off their
        // parent.
        if (parent->object().keptAcrossLoads()) o.kept_ = true;
    }
    return o;
}

Object& Engine::CreateObject(std::string name, Transform* parent) {
    Object& o = NewObject(std::move(name), parent);
    o.Wake();
    return o;
}

Object& Engine::Instantiate(std::string_view templateName, const glm::vec3& position,
                            const glm::quat& rotation, Transform* parent) {
    SceneLoader loader(*this);
    Object& root = loader.Instantiate(templateName, parent);
    root.name += "(Clone)";
    // The pose is set before WakeAll, so the Awake hooks it runs already see the final place.
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    loader.WakeAll();
    return root;
}

// Sorts the component into the pass lists by its hook mask: 5, which is 1 + 4, joins the fixed and
// late lists but not updaters_. The list components_ takes it whatever the mask.
void Engine::OnComponentAttached(Component* c) {
    components_.push_back(c);
    if (c->hooks_ & kHookFixedUpdate) fixedUpdaters_.push_back(c);
    if (c->hooks_ & kHookUpdate) updaters_.push_back(c);
    if (c->hooks_ & kHookLateUpdate) lateUpdaters_.push_back(c);
}

template <void (Component::*Hook)()>
void Engine::RunHook(const std::vector<Component*>& list) {
    // Components added during the pass wait for the next one; the list may grow meanwhile.
    const size_t count = list.size();
    // Indexing survives a reallocation when a hook attaches components. The state is checked right
    // before each call, so a component disabled earlier in the same pass is skipped.
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c->started_ && c->enabledState_ && !c->destroyPending_) (c->*Hook)();
    }
}

void Engine::RequestStart(Component* c) { pendingStart_.push_back(c); }

void Engine::RunPendingStarts() {
    // Start may create objects whose components join the list; index, do not iterate.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        // A component disabled since its request is dropped here; enabling it queues it again, as
        // started_ is still false. One queued twice is started by the first entry and skipped at
        // the second.
        if (c->started_ || c->destroyPending_ || !c->enabledState_) continue;
        // Set before the call, so a Start that switches its component off and on does not queue it
        // again.
        c->started_ = true;
        c->Start();
    }
    pendingStart_.clear();
}

// Only marks and queues the object and its children; their hooks run in DestroyPending. Lookups
// skip a marked object at once, but its components still get their updates until then, as RunHook
// checks the component's own flag. Setting the mark first makes a second call harmless to the
// queue.
void Engine::Destroy(Object& object) {
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    pendingDestroyObjects_.push_back(&object);
    for (Transform* child : object.transform().children()) Destroy(child->object());
}

void Engine::Destroy(Component& component) {
    if (component.destroyPending_) return;
    component.destroyPending_ = true;
    pendingDestroyComponents_.push_back(&component);
}

Object* Engine::FindWithTag(std::string_view tag) const {
    // The list is in creation order, so among several matches the oldest active object wins.
    for (const auto& o : objects_) {
        if (o->activeInHierarchy() && !o->destroyPending_ && o->tag == tag) return o.get();
    }
    return nullptr;
}

std::vector<Object*> Engine::FindObjectsWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (const auto& o : objects_) {
        if (o->activeInHierarchy() && !o->destroyPending_ && o->tag == tag) out.push_back(o.get());
    }
    return out;
}

namespace {
Object* FindIn(const std::vector<std::unique_ptr<Object>>& objects, std::string_view nameOrPath,
               bool activeOnly) {
    // A plain name matches an object at any depth, but a path starts at a root: "Track/Gate/Flag"
    // needs a parentless "Track", whose transform then looks for "Gate/Flag". If that finds
    // nothing, the search goes on with the next root of the same name.
    const size_t slash = nameOrPath.find('/');
    for (const auto& o : objects) {
        if (o->destroyed() || (activeOnly && !o->activeInHierarchy())) continue;
        if (slash == std::string_view::npos) {
            if (o->name == nameOrPath) return o.get();
        } else if (!o->transform().parent() && o->name == nameOrPath.substr(0, slash)) {
            Transform* t = o->transform().Find(nameOrPath.substr(slash + 1));
            if (t && (!activeOnly || t->object().activeInHierarchy())) return &t->object();
        }
    }
    return nullptr;
}
}  // namespace

Object* Engine::Find(std::string_view nameOrPath) const {
    return FindIn(objects_, nameOrPath, true);
}

Object* Engine::FindIncludingInactive(std::string_view nameOrPath) const {
    return FindIn(objects_, nameOrPath, false);
}

std::filesystem::path Engine::ScenePath(std::string_view name) {
    return AssetDir() / "scenes" / (std::string(name) + ".json");
}

void Engine::LoadScene(std::string name) {
    // A component starting in a scene loaded at once must not replace that scene under
    // itself: its load is the next one LoadSceneNow makes.
    if (!inFrame_ && !loadingNow_) {
        LoadSceneNow(name);
        return;
    }
    // There is one slot for the request, so the last scene asked for in a frame wins.
    pendingScene_ = std::move(name);
}

// The returned reference holds until the next LoadSceneAsync call, which replaces the progress
// object. If another request takes over the pending slot, the progress stays at 0.9, because
// ReplaceScene completes it only for the scene of the same name.
const SceneLoadProgress& Engine::LoadSceneAsync(std::string name) {
    asyncLoad_ = std::make_unique<SceneLoadProgress>();
    asyncLoad_->scene = name;
    // The file is read now (it is small); the scene is replaced at the end of the frame, as
    // with LoadScene, so the progress shows 0.9 for the rest of this frame.
    resources_.Load<JsonAsset>("scenes/" + name + ".json");
    asyncLoad_->progress = 0.9f;
    pendingScene_ = std::move(name);
    return *asyncLoad_;
}

void Engine::ReloadScene() { LoadScene(activeScene_); }

void Engine::LoadSceneNow(const std::string& name) {
    loadingNow_ = true;
    pendingScene_ = name;
    try {
        // A scene loaded once more by its own start is normal (the race's settings loader
        // does it); one that keeps asking, as two race roots do, would load for ever.
        constexpr int MAX_LOADS = 8;
        // Awake and Start hooks may fill pendingScene_ again, and the loop runs until they no
        // longer do. A scene that settles leaves after one pass; with a limit of 8, eight loads
        // are made and a ninth request throws.
        for (int loads = 0; pendingScene_; ++loads) {
            const std::string next = std::move(*pendingScene_);
            pendingScene_.reset();
            if (loads == MAX_LOADS) {
                throw SceneError(ScenePath(next).string() + ": the scene asked to be loaded " +
                                 std::to_string(MAX_LOADS) +
                                 " times in a row while starting; it never settles");
            }
            ReplaceScene(next);
            RunPendingStarts();
        }
    } catch (...) {
        // Left set, this flag would make later LoadScene calls outside a frame wait instead of
        // loading.
        loadingNow_ = false;
        throw;
    }
    loadingNow_ = false;
}

void Engine::ReplaceScene(const std::string& name) {
    // Checked before anything is touched, so a wrong name throws while the old scene is still
    // whole.
    if (!std::filesystem::exists(ScenePath(name))) {
        throw SceneError(ScenePath(name).string() + ": no such scene \"" + name + "\"");
    }
    // Read beside the old scene's ending and the new one's build: a course's files take
    // longer to parse than the rest of its first load.
    resources_.PrefetchDataFile("scenes/" + name + ".json");
    ForEachSystem([this, &name](EngineSystem& s) { s.SceneLoading(*this, name); });
    // Everything not kept goes, in reverse order so children leave before parents.
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
        Object& o = **it;
        // Objects already marked are in the queue; adding them again would run their OnDestroy
        // twice.
        if (!o.kept_ && !o.destroyPending_) {
            o.destroyPending_ = true;
            pendingDestroyObjects_.push_back(&o);
        }
    }
    // The order matters to the systems: at SceneEnding the old objects still exist, while at
    // SceneChanging they are gone, so resources only they held can be released, as the audio
    // system does with its buffers.
    ForEachSystem([this](EngineSystem& s) { s.SceneEnding(*this); });
    DestroyPending();
    ForEachSystem([this](EngineSystem& s) { s.SceneChanging(*this); });
    activeScene_ = name;
    time_.levelLoadTime_ = time_.time_;
    SceneLoader loader(*this);
    loader.LoadScene(ScenePath(name));
    // Starts are not run here: LoadSceneNow runs them right after, and a load at the end of a
    // frame leaves them to the next frame.
    loader.WakeAll();
    if (asyncLoad_ && asyncLoad_->scene == name) {
        asyncLoad_->progress = 1.0f;
        asyncLoad_->isDone = true;
    }
}

void Engine::LoadSceneAsAtFrameEnd(const std::string& name) {
    // Makes LoadScene calls from waking components wait in pendingScene_, as they do when Frame
    // itself replaces the scene.
    inFrame_ = true;
    try {
        ReplaceScene(name);
    } catch (...) {
        inFrame_ = false;
        throw;
    }
    inFrame_ = false;
}

void Engine::ApplyPendingLoad() {
    if (!pendingScene_) return;
    std::string name = std::move(*pendingScene_);
    // Emptied before the replacement, so a request made by the new scene's Awake hooks is kept for
    // the end of the next frame.
    pendingScene_.reset();
    ReplaceScene(name);
}

void Engine::DestroyComponentNow(Component& c) {
    // With the mark set, RefreshEnabledState can only arrive at disabled, so OnDisable runs if
    // OnEnable had. The memory is released later, in RemoveDestroyed.
    c.destroyPending_ = true;
    c.RefreshEnabledState();  // OnDisable
    if (c.awoken_) c.OnDestroy();  // a component that never woke never lived
    routines_.StopAll(&c);
    removalNeeded_ = true;
}

void Engine::DestroyNow(Object& object) {
    for (auto& c : object.components_) DestroyComponentNow(*c);
}

void Engine::DestroyPending() {
    // OnDestroy may destroy more; loop until nothing is left.
    while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
        // The queues are moved out first, because the hooks called below may add to them while
        // these loops run.
        auto objects = std::move(pendingDestroyObjects_);
        pendingDestroyObjects_.clear();
        auto components = std::move(pendingDestroyComponents_);
        pendingDestroyComponents_.clear();
        for (Component* c : components) {
            // A component whose object is going too is left to DestroyNow below; doing both would
            // call its OnDestroy twice.
            if (!c->object().destroyPending_) DestroyComponentNow(*c);
        }
        for (Object* o : objects) DestroyNow(*o);
        removalNeeded_ = true;
    }
    RemoveDestroyed();
}

void Engine::RemoveDestroyed() {
    if (!removalNeeded_) return;
    removalNeeded_ = false;
    auto gone = [](Component* c) { return c->destroyPending_; };
    // These lists hold bare pointers, and the test reads the components, so they are filtered
    // while the components still exist.
    for (auto* list : {&components_, &fixedUpdaters_, &updaters_, &lateUpdaters_}) {
        list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
    }
    for (auto& o : objects_) {
        // A destroyed object's components are freed together with it at the end.
        if (o->destroyPending_) continue;
        auto& list = o->components_;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [](const auto& c) { return c->destroyPending_; }),
                   list.end());
    }
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                       [](Component* c) { return c->destroyPending_; }),
                        pendingStart_.end());
    // Unlink destroyed objects from the tree without any activation callbacks.
    for (auto& o : objects_) {
        if (!o->destroyPending_) continue;
        Transform& t = o->transform();
        // Only links between a destroyed and a surviving object need care: a surviving parent
        // forgets the child, and a surviving child becomes parentless. Otherwise they would point
        // at freed transforms.
        if (t.parent_ && !t.parent_->object().destroyPending_) {
            auto& siblings = t.parent_->children_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), &t), siblings.end());
        }
        for (Transform* child : t.children_) {
            if (!child->object().destroyPending_) child->DropParent();
        }
        t.children_.clear();
        t.parent_ = nullptr;
    }
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](const auto& o) { return o->destroyPending_; }),
                   objects_.end());
}

namespace {

// Adds the time since `mark` to `sum` and moves the mark on, when profiling.
void Lap(bool on, std::chrono::steady_clock::time_point& mark, double& sum) {
    if (!on) return;
    const auto now = std::chrono::steady_clock::now();
    sum += std::chrono::duration<double>(now - mark).count();
    mark = now;
}

}  // namespace

void Engine::FixedSteps() {
    time_.fixedAccumulator_ += static_cast<double>(time_.deltaTime_);
    // Runs as many whole steps as the saved time covers and carries the rest over: with a step of
    // 0.02, a delta of 0.05 gives two steps and leaves about 0.01. The time scale is tested each
    // round, so a step that sets it to 0 stops the ones after it.
    while (time_.fixedAccumulator_ >= time_.fixedDeltaTime_ && time_.timeScale_ > 0.0f) {
        time_.fixedAccumulator_ -= time_.fixedDeltaTime_;
        time_.inFixedStep_ = true;
        auto mark = profiling_ ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
        RunHook<&Component::FixedUpdate>(fixedUpdaters_);
        Lap(profiling_, mark, profile_.componentSeconds);
        ForEachSystem([this](EngineSystem& s) { s.FixedStep(*this, time_.fixedDeltaTime_); });
        Lap(profiling_, mark, profile_.fixedStepSeconds);
        time_.fixedTime_ += time_.fixedDeltaTime_;
        time_.inFixedStep_ = false;
        // Components enabled during this step are started before the next one, so they can take
        // part in it.
        RunPendingStarts();
    }
}

void Engine::Frame(double realDelta) {
    inFrame_ = true;
    time_.unscaledDeltaTime_ = static_cast<float>(realDelta);
    time_.unscaledTime_ += realDelta;
    // The cap limits how many fixed steps a long stall can cause. With a maximum of 0.1 and a time
    // scale of 0.5, a real delta of 2 s gives a deltaTime_ of 0.05, while the unscaled time moves
    // on by the full 2 s.
    const double capped = std::min(realDelta, static_cast<double>(time_.maximumDeltaTime_));
    time_.deltaTime_ = static_cast<float>(capped * time_.timeScale_);
    time_.time_ += time_.deltaTime_;
    ++time_.frameCount_;

    auto mark = profiling_ ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
    ForEachSystem([this](EngineSystem& s) { s.BeginFrame(*this); });
    Lap(profiling_, mark, profile_.systemFrameSeconds);
    RunPendingStarts();
    FixedSteps();
    RunPendingStarts();
    // FixedSteps has booked its own time, so the mark restarts here to avoid counting it twice.
    if (profiling_) mark = std::chrono::steady_clock::now();
    ForEachSystem([this](EngineSystem& s) { s.AfterFixedSteps(*this); });

    RunHook<&Component::Update>(updaters_);
    // Frame routines resume between the two passes, so LateUpdate sees what they changed.
    routines_.Resume(RoutineScheduler::Phase::Frame, time_);
    RunHook<&Component::LateUpdate>(lateUpdaters_);
    Lap(profiling_, mark, profile_.componentSeconds);
    ForEachSystem([this](EngineSystem& s) { s.Render(*this); });
    Lap(profiling_, mark, profile_.systemFrameSeconds);
    routines_.Resume(RoutineScheduler::Phase::EndOfFrame, time_);
    Lap(profiling_, mark, profile_.componentSeconds);
    if (profiling_) ++profile_.frames;
    // Destruction comes before the load, and both come after the last pass and the end-of-frame
    // routines, which may still ask for either.
    DestroyPending();
    ApplyPendingLoad();
    inFrame_ = false;
}

void Engine::RunFrames(int count, double realDelta) {
    // The quit request is tested between frames, so a frame that has begun is finished.
    for (int i = 0; i < count && !quitRequested_; ++i) Frame(realDelta);
}

}  // namespace platform
