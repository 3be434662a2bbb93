// A part a component needs on its own object (a light, a particle system, a rigid body):
// an object that lacks it fails loudly, naming the object, instead of crashing later.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/SceneError.h"

namespace platform {

template <class T>
T* OwnPart(const Component& owner, std::string_view typeName) {
    T* part = owner.GetComponent<T>();
    if (!part) {
        throw SceneError(owner.object().Path() + ": " + std::string(owner.TypeName()) +
                         " needs a " + std::string(typeName) + " on its object");
    }
    return part;
}

}  // namespace platform
