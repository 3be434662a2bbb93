// A reference to another object or component that knows when its target is gone. Every
// object and component takes a slot in one table of lives when it is made, and the slot's
// generation moves on when it is freed (Box2D's ids work so): a handle keeps the slot and
// the generation it saw, so reading it after its target was destroyed gives null, never a
// freed object, however long ago that was. A target destroyed during a frame lives until the
// frame's end, as the engine frees it then; `destroyed()` on it tells it is going.
//
//   Handle<Text> label;              // a scene field, bound by path like a pointer
//   if (Text* t = label) t->text = "3";
//
// A raw pointer from a handle is for the current call only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace platform {

class Object;
class Component;
class Transform;

// One life in the table: its slot and the generation it was born in.
struct Life {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 is no life
};

namespace detail {
// The generation now in each slot; everything runs on the main thread.
extern std::vector<std::uint32_t> lifeGenerations;
}  // namespace detail

Life BeginLife();
void EndLife(Life& life);
inline bool Alive(Life life) {
    return life.index < detail::lifeGenerations.size() &&
           detail::lifeGenerations[life.index] == life.generation;
}

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : target_(target) {
        static_assert(std::is_same_v<std::remove_const_t<T>, Object> ||
                          std::is_same_v<std::remove_const_t<T>, Transform> ||
                          std::is_base_of_v<Component, T>,
                      "a handle refers to an object, a transform or a component");
        if (target_) life_ = LifeOf(*target_);
    }

    // Null once the target is freed.
    T* get() const { return target_ && Alive(life_) ? target_ : nullptr; }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

private:
    template <class U>
    static Life LifeOf(const U& target) {
        if constexpr (std::is_same_v<std::remove_const_t<U>, Transform>) {
            return target.object().life();
        } else {
            return target.life();
        }
    }
    T* target_ = nullptr;
    Life life_;
};

// Handles to each of a list of targets, in order (a list that GetComponents gave).
template <class T>
std::vector<Handle<T>> Handles(const std::vector<T*>& targets) {
    return std::vector<Handle<T>>(targets.begin(), targets.end());
}

}  // namespace platform
