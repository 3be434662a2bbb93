// The Box2D boundary: vectors, and angles between the public degrees and Box2D's radians.
// Torques at the public side are in degree units too: a torque T on inertia I changes the
// angular velocity by T / I degrees per second every second.
#pragma once

#include <box2d/box2d.h>

#include <glm/glm.hpp>

namespace platform {

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

inline b2Vec2 ToB2(const glm::vec2& v) { return {v.x, v.y}; }
inline glm::vec2 ToGlm(const b2Vec2& v) { return {v.x, v.y}; }

// User data slots of bodies, fixtures and joints hold our own component.
template <class T>
std::uintptr_t ToUserData(T* object) {
    return reinterpret_cast<std::uintptr_t>(object);
}
// Box2D 2.4 offers no const access to user data; reading it changes nothing.
template <class T, class Box>
T* OwnerOf(const Box* box) {
    return reinterpret_cast<T*>(const_cast<Box*>(box)->GetUserData().pointer);
}

}  // namespace platform
