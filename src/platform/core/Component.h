// The base of every behaviour: lifecycle hooks the engine calls, and the ways a component
// finds its partners, reads time and runs timed routines.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineScheduler.h"

namespace platform {

class Engine;
class Reflector;
class Time;
class Collider2D;
struct Collision2D;
class Joint2D;

// Which per-step hooks a component type overrides, so the engine calls only those.
enum ComponentHooks : unsigned char {
    kHookFixedUpdate = 1,
    kHookUpdate = 2,
    kHookLateUpdate = 4,
    kHookAll = 7,
};

class Component {
public:
    Component() = default;
    virtual ~Component() { EndLife(life_); }
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& object() const { return *object_; }
    Life life() const { return life_; }
    Transform& transform() const { return object_->transform(); }
    Engine& engine() const { return object_->engine(); }
    const Time& time() const;
    const std::string& tag() const { return object_->tag; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabledState_; }
    // The registered type name ("GameManager"), or "" for unregistered types.
    std::string_view TypeName() const;

    // Lifecycle, in the order the engine calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics reports, delivered after the step that produced them.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnJointBreak2D(Joint2D& /*joint*/) {}
    // Pointer on this object's collider.
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}

    // Fields and bindable operations (see Reflect.h).
    virtual void Reflect(Reflector& /*r*/) {}

    // Timed routines belong to this component: they stop with it and when its object
    // is deactivated. The id a start returns stops the one routine it names, or is waited for.
    RoutineId StartRoutine(std::string name, Routine routine);
    RoutineId StartRoutine(Routine routine) { return StartRoutine({}, std::move(routine)); }
    void StopRoutine(RoutineId id);
    // Every routine of this component started under the name.
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId id) const;
    bool IsRoutineRunning(std::string_view name) const;
    const RoutineScheduler& Routines() const;
    // Inside a routine: resumes in the first frame pass after routine `id` ended (ran to its
    // end or was stopped); at once if it is over already.
    auto RoutineEnded(RoutineId id) const {
        const RoutineScheduler* routines = &Routines();
        return WaitUntil{[routines, id] { return !routines->IsRunning(id); }};
    }

    // Finding partners.
    Object* FindWithTag(std::string_view tag) const;
    Object* Find(std::string_view nameOrPath) const;
    template <class T>
    T* GetComponent() const {
        return object_->GetComponent<T>();
    }
    template <class T>
    T* FindObjectOfType() const;  // defined in Engine.h

    void Destroy(Object& target) const;

    // Taken from the type by AddComponent and the registry; a component attached any other
    // way gets every hook called.
    template <class T>
    static unsigned char HooksOf() {
        unsigned char h = 0;
        if (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) h |= kHookFixedUpdate;
        if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) h |= kHookUpdate;
        if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) h |= kHookLateUpdate;
        return h;
    }
    void SetHooks(unsigned char hooks) { hooks_ = hooks; }

private:
    friend class Object;
    friend class Engine;
    void RefreshEnabledState();

    Object* object_ = nullptr;
    bool enabled_ = true;
    bool enabledState_ = false;  // OnEnable called and OnDisable not since
    bool awoken_ = false;
    bool started_ = false;
    bool destroyPending_ = false;
    unsigned char hooks_ = kHookAll;
    Life life_ = BeginLife();
};

}  // namespace platform
