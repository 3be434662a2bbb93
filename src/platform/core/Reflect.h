// A component declares its fields and bindable operations once, in Reflect(); the scene
// reader, the validator and the debug dump are all Reflectors that visit that one list.
//
//   void Reflect(Reflector& r) override {
//       r.Field("maxFwdSpeed", maxFwdSpeed);
//       r.Field("CoinTXT", CoinTXT);            // Text* : a reference by path
//       r.Field("sprite", sprite);              // shared_ptr<Sprite> : a resource path
//       r.Operation("AddCoin", [this](int v) { AddCoin(v); });
//   }
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/core/Handle.h"

namespace platform {

class Object;
class Component;
class Transform;
class Resources;

// Finds the component named typeName (or the first of the wanted type when empty) on an object.
Component* FindComponentByTypeName(const Object& object, std::string_view typeName);

// One reference field: an Object*, a Transform* or a pointer to a component type.
struct RefSlot {
    std::function<bool(Object* object, std::string_view componentType)> assign;
    std::function<const Object*()> current;
    std::string_view wanted;  // for messages
};

// A list of references.
struct RefListSlot {
    std::function<void(size_t)> resize;
    std::function<size_t()> size;
    std::function<bool(size_t, Object*, std::string_view)> assign;
    std::function<const Object*(size_t)> current;
    std::string_view wanted;
};

// A field holding a shared asset (a sprite, a sound clip): a resource path in scene data.
struct ResourceSlot {
    // false when nothing of the field's type loads from the path
    std::function<bool(Resources& resources, std::string_view path)> assign;
    std::function<void()> reset;
    std::function<const void*()> current;
};

// A list of assets.
struct ResourceListSlot {
    std::function<void(size_t)> resize;
    std::function<size_t()> size;
    std::function<bool(Resources&, size_t, std::string_view)> assign;
    std::function<const void*(size_t)> current;
};

template <class T>
RefSlot MakeRefSlot(T*& slot);
template <class T>
RefSlot MakeRefSlot(Handle<T>& slot);
template <class T>
RefListSlot MakeRefListSlot(std::vector<T*>& slots);
template <class T>
RefListSlot MakeRefListSlot(std::vector<Handle<T>>& slots);
template <class T>
ResourceSlot MakeResourceSlot(std::shared_ptr<T>& slot);
template <class T>
ResourceListSlot MakeResourceListSlot(std::vector<std::shared_ptr<T>>& slots);

// A call bound in scene data: the target object, the component type (optional), the
// operation name and an optional fixed argument. Buttons, toggles and sliders hold these.
struct Callback {
    using Arg = std::variant<std::monostate, int, float, bool, std::string>;
    Object* target = nullptr;
    std::string component;
    std::string operation;
    Arg arg;

    // Calls it with the fixed argument, or with `dynamic` when it has none. Returns false
    // (and logs) when the target has no such operation.
    bool Invoke(const Arg& dynamic = {}) const;
};

// Calls the named operation of a component; false when it has none (or the argument
// does not fit).
bool CallOperation(Component& component, std::string_view operation, const Callback::Arg& arg);
bool HasOperation(Component& component, std::string_view operation);

using FieldRef =
    std::variant<bool*, int*, float*, double*, std::string*, glm::vec2*, glm::vec3*, glm::vec4*,
                 std::vector<float>*, std::vector<int>*, std::vector<std::string>*,
                 std::vector<glm::vec2>*, std::vector<glm::vec3>*, RefSlot, RefListSlot,
                 std::vector<Callback>*, ResourceSlot, ResourceListSlot>;

using OperationRef =
    std::variant<std::function<void()>, std::function<void(int)>, std::function<void(float)>,
                 std::function<void(bool)>, std::function<void(const std::string&)>>;

class Reflector {
public:
    virtual ~Reflector() = default;

    virtual void Visit(std::string_view name, FieldRef ref) = 0;
    virtual void VisitOperation(std::string_view /*name*/, const OperationRef& /*op*/) {}

    template <class T>
    void Field(std::string_view name, T& value) {
        if constexpr (std::is_pointer_v<T> || IsHandle<T>::value) {
            Visit(name, MakeRefSlot(value));
        } else if constexpr (IsReferenceVector<T>::value) {
            Visit(name, MakeRefListSlot(value));
        } else if constexpr (IsSharedPtr<T>::value) {
            Visit(name, MakeResourceSlot(value));
        } else if constexpr (IsSharedPtrVector<T>::value) {
            Visit(name, MakeResourceListSlot(value));
        } else if constexpr (std::is_enum_v<T>) {
            int v = static_cast<int>(value);
            Visit(name, &v);
            value = static_cast<T>(v);
        } else {
            Visit(name, FieldRef(&value));
        }
    }
    template <class F>
    void Operation(std::string_view name, F&& f) {
        VisitOperation(name, OperationRef(std::function(std::forward<F>(f))));
    }

private:
    template <class T>
    struct IsHandle : std::false_type {};
    template <class T>
    struct IsHandle<Handle<T>> : std::true_type {};
    template <class T>
    struct IsReferenceVector : std::false_type {};
    template <class T>
    struct IsReferenceVector<std::vector<T*>> : std::true_type {};
    template <class T>
    struct IsReferenceVector<std::vector<Handle<T>>> : std::true_type {};
    template <class T>
    struct IsSharedPtr : std::false_type {};
    template <class T>
    struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
    template <class T>
    struct IsSharedPtrVector : std::false_type {};
    template <class T>
    struct IsSharedPtrVector<std::vector<std::shared_ptr<T>>> : std::true_type {};
};

}  // namespace platform

#include "platform/core/ReflectRefs.h"
