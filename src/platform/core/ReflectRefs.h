// The reference slots of Reflect.h: how a path found in scene data becomes a pointer field.
#pragma once

#include <type_traits>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"

namespace platform {

namespace detail {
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
        return dynamic_cast<T*>(FindComponentByTypeName(*object, componentType));
    }
}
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
        return object == nullptr || slot != nullptr;
    };
    r.current = [&slot]() { return detail::OwnerOf<T>(slot); };
    return r;
}

template <class T>
RefListSlot MakeRefListSlot(std::vector<T*>& slots) {
    RefListSlot r;
    r.resize = [&slots](size_t n) { slots.assign(n, nullptr); };
    r.size = [&slots]() { return slots.size(); };
    r.assign = [&slots](size_t i, Object* object, std::string_view type) {
        slots[i] = detail::Resolve<T>(object, type);
        return object == nullptr || slots[i] != nullptr;
    };
    r.current = [&slots](size_t i) { return detail::OwnerOf<T>(slots[i]); };
    return r;
}

}  // namespace platform
