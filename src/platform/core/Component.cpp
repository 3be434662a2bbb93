/*
 * Holds the enabled state of components and their short ways to the engine. Time, routine, lookup
 * and destroy calls are forwarded to the engine reached through object_, so they need a component
 * that is already attached. The enabled state follows from several flags, and RefreshEnabledState
 * turns its changes into OnEnable and OnDisable calls.
 */
#include "platform/core/Component.h"

#include <typeindex>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace platform {

const Time& Component::time() const { return engine().time(); }

std::string_view Component::TypeName() const {
    return ComponentRegistry::Instance().NameOf(std::type_index(typeid(*this)));
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshEnabledState();
}

void Component::RefreshEnabledState() {
    const bool want = enabled_ && awoken_ && !destroyPending_ && object_->activeInHierarchy();
    if (want == enabledState_) return;
    // Stored before the hook runs, so a SetEnabled(false) inside OnEnable sees the component as
    // enabled and calls OnDisable.
    enabledState_ = want;
    if (want) {
        OnEnable();
        // Asked for at each enabling until Start has run; RunPendingStarts skips the surplus
        // entries.
        if (!started_) engine().RequestStart(this);
    } else {
        OnDisable();
    }
}

RoutineId Component::StartRoutine(std::string name, Routine routine) {
    return engine().routines().Start(this, std::move(name), std::move(routine), time());
}

void Component::StopRoutine(RoutineId id) { engine().routines().Stop(id); }

void Component::StopRoutine(std::string_view name) { engine().routines().Stop(this, name); }

void Component::StopAllRoutines() { engine().routines().StopAll(this); }

const RoutineScheduler& Component::Routines() const { return engine().routines(); }

bool Component::IsRoutineRunning(RoutineId id) const { return engine().routines().IsRunning(id); }

bool Component::IsRoutineRunning(std::string_view name) const {
    return engine().routines().IsRunning(this, name);
}

Object* Component::FindWithTag(std::string_view tag) const { return engine().FindWithTag(tag); }

Object* Component::Find(std::string_view nameOrPath) const { return engine().Find(nameOrPath); }

void Component::Destroy(Object& target) const { engine().Destroy(target); }

}  // namespace platform
