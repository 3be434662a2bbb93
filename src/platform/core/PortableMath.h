// The transcendental functions the simulation reads, computed alike on every build: the
// desktop's (glibc's libm, whose float functions even pick a variant by the CPU) and the
// browser's (emscripten's musl) differ in the last bit for some arguments, and one such bit
// in a body's rotation parts a recorded race from its re-run on the other build.
//
// Everything here is + - * / and square roots in IEEE double precision, which every build
// rounds the same way (docs/physics.md), with integer arithmetic for the range reduction.
// Accuracy: a few units in the last place of a double, so the float versions are rounded
// from nearly exact values. The C library's float functions that Box2D and GLM call are
// replaced by these (PortableMath.cpp), so their rotations come out alike too.
#pragma once

namespace platform::portable {

double Sin(double x);
double Cos(double x);
void SinCos(double x, double& sine, double& cosine);
double Atan2(double y, double x);
double Asin(double x);
double Exp(double x);

inline float Sin(float x) { return static_cast<float>(Sin(static_cast<double>(x))); }
inline float Cos(float x) { return static_cast<float>(Cos(static_cast<double>(x))); }
inline float Atan2(float y, float x) {
    return static_cast<float>(Atan2(static_cast<double>(y), static_cast<double>(x)));
}
inline float Asin(float x) { return static_cast<float>(Asin(static_cast<double>(x))); }
inline float Exp(float x) { return static_cast<float>(Exp(static_cast<double>(x))); }

}  // namespace platform::portable
