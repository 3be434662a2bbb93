// The engine component a sled effect drives, taken from its own object; a template that
// lacks it fails loudly, naming the object, instead of crashing later.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/SceneError.h"

namespace kelkka {

template <class T>
T* OwnPart(const platform::Component& owner, std::string_view typeName) {
    T* part = owner.GetComponent<T>();
    if (!part) {
        throw platform::SceneError(owner.object().Path() + ": " + std::string(owner.TypeName()) +
                                   " needs a " + std::string(typeName) + " on its object");
    }
    return part;
}

}  // namespace kelkka
