// Enum settings read and dumped by name ("bodyType": "Kinematic") rather than by number.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneError.h"

namespace platform {

// names[i] is the name of the enumerator with value i. An unknown name in scene data fails
// the load, naming the object and the field.
template <class E, size_t N>
void NamedEnumField(Reflector& r, const Component& owner, std::string_view field, E& value,
                    const std::array<std::string_view, N>& names) {
    std::string text(names.at(static_cast<size_t>(value)));
    r.Field(field, text);
    for (size_t i = 0; i < N; ++i) {
        if (names[i] == text) {
            value = static_cast<E>(i);
            return;
        }
    }
    std::string expected;
    for (size_t i = 0; i < N; ++i) expected += (i ? ", " : "") + std::string(names[i]);
    throw SceneError(owner.object().Path() + "#" + std::string(owner.TypeName()) + "." +
                     std::string(field) + ": \"" + text + "\" is not one of " + expected);
}

}  // namespace platform
