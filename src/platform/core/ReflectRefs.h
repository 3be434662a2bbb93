// The reference slots of Reflect.h: how a path found in scene data becomes a pointer field.
#pragma once

#include <type_traits>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/core/Resources.h"

namespace platform {

namespace detail {
// Wraps pointer, handle and shared asset fields in slots of closures, so code that knows no field
// types can set and read them. For object references, assign goes through Resolve, which picks the
// object, its transform or one of its components by the field's type, and current goes back
// through OwnerOf to the object. Asset slots load by path through Resources instead. The closures
// hold the field by reference, so it must outlive its slot and stay at the same address.
template <class T>
T* Resolve(Object* object, std::string_view componentType) {
    if (!object) return nullptr;
    if constexpr (std::is_same_v<T, Object>) {
        return object;
    } else if constexpr (std::is_same_v<T, Transform>) {
        return &object->transform();
    } else {
        static_assert(std::is_base_of_v<Component, T>, "a reference field points to a component");
        if (componentType.empty()) return object->GetComponent<T>();
        // A named component that is not a T casts to null, which assign then reports as a failure.
        return dynamic_cast<T*>(FindComponentByTypeName(*object, componentType));
    }
}
// Gives the owning object even for a component field, so the answer does not tell which component
// was held.
template <class T>
const Object* OwnerOf(const T* p) {
    if (!p) return nullptr;
    if constexpr (std::is_same_v<T, Object>) {
        return p;
    } else {
        return &p->object();
    }
}
}  // namespace detail

template <class T>
RefSlot MakeRefSlot(T*& slot) {
    RefSlot r;
    r.assign = [&slot](Object* object, std::string_view type) {
        slot = detail::Resolve<T>(object, type);
        // A null object clears the field and counts as success; false means an object was given
        // but had no match, and the field is now null.
        return object == nullptr || slot != nullptr;
    };
    r.current = [&slot]() { return detail::OwnerOf<T>(slot); };
    return r;
}

template <class T>
RefSlot MakeRefSlot(Handle<T>& slot) {
    RefSlot r;
    r.assign = [&slot](Object* object, std::string_view type) {
        slot = detail::Resolve<T>(object, type);
        return object == nullptr || slot.get() != nullptr;
    };
    r.current = [&slot]() { return detail::OwnerOf<T>(slot.get()); };
    return r;
}

template <class T>
RefListSlot MakeRefListSlot(std::vector<T*>& slots) {
    RefListSlot r;
    // Drops the old entries even when n equals the current size, so each one starts null.
    r.resize = [&slots](size_t n) { slots.assign(n, nullptr); };
    r.size = [&slots]() { return slots.size(); };
    r.assign = [&slots](size_t i, Object* object, std::string_view type) {
        // The index is not checked: resize must come first, with n above i.
        slots[i] = detail::Resolve<T>(object, type);
        return object == nullptr || slots[i] != nullptr;
    };
    r.current = [&slots](size_t i) { return detail::OwnerOf<T>(slots[i]); };
    return r;
}

template <class T>
RefListSlot MakeRefListSlot(std::vector<Handle<T>>& slots) {
    RefListSlot r;
    r.resize = [&slots](size_t n) { slots.assign(n, nullptr); };
    r.size = [&slots]() { return slots.size(); };
    r.assign = [&slots](size_t i, Object* object, std::string_view type) {
        slots[i] = detail::Resolve<T>(object, type);
        return object == nullptr || slots[i].get() != nullptr;
    };
    r.current = [&slots](size_t i) { return detail::OwnerOf<T>(slots[i].get()); };
    return r;
}

template <class T>
ResourceSlot MakeResourceSlot(std::shared_ptr<T>& slot) {
    ResourceSlot r;
    r.assign = [&slot](Resources& resources, std::string_view path) {
        // A missing file overwrites the old asset with null; if Load throws, the field keeps what
        // it had.
        slot = resources.Load<T>(path);
        return slot != nullptr;
    };
    r.reset = [&slot]() { slot.reset(); };
    // The bare address is enough for Resources::PathOf, which compares addresses to find the path.
    r.current = [&slot]() -> const void* { return slot.get(); };
    return r;
}

template <class T>
ResourceListSlot MakeResourceListSlot(std::vector<std::shared_ptr<T>>& slots) {
    ResourceListSlot r;
    r.resize = [&slots](size_t n) { slots.assign(n, nullptr); };
    r.size = [&slots]() { return slots.size(); };
    r.assign = [&slots](Resources& resources, size_t i, std::string_view path) {
        slots[i] = resources.Load<T>(path);
        return slots[i] != nullptr;
    };
    r.current = [&slots](size_t i) -> const void* { return slots[i].get(); };
    return r;
}

}  // namespace platform
