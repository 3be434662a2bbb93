// Debian's shared Box2D takes its sines and cosines from the program's own definitions of
// the C library's names (platform/core/PortableMath.cpp), not from glibc's: the dynamic
// linker finds the program's first. If the program stopped exporting them, or Box2D were
// linked so that it bound its calls to libm, the desktop's rotations would part from the
// browser build's again; this fails then.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <box2d/box2d.h>

#include <cmath>
#include <string>

#include "platform/core/PortableMath.h"

namespace {

using SinCosF = void (*)(float, float*, float*);

TEST(PortableMathInterposition, TheProgramsDefinitionsComeFirst) {
    const struct {
        const char* name;
        void* ours;
    } names[] = {
        {"sinf", reinterpret_cast<void*>(&::sinf)},     {"cosf", reinterpret_cast<void*>(&::cosf)},
        {"sincosf", reinterpret_cast<void*>(&::sincosf)}, {"atan2f", reinterpret_cast<void*>(&::atan2f)},
        {"asinf", reinterpret_cast<void*>(&::asinf)},   {"expf", reinterpret_cast<void*>(&::expf)},
    };
    for (const auto& n : names) {
        EXPECT_EQ(dlsym(RTLD_DEFAULT, n.name), n.ours) << n.name << " is not the program's own";
    }
    float s = 0.0f, c = 0.0f;
    ::sincosf(2.5f, &s, &c);
    EXPECT_EQ(s, platform::portable::Sin(2.5f));
    EXPECT_EQ(c, platform::portable::Cos(2.5f));
    EXPECT_EQ(::sinf(7.0f), platform::portable::Sin(7.0f));
    EXPECT_EQ(::cosf(7.0f), platform::portable::Cos(7.0f));
    EXPECT_EQ(::atan2f(-1.0f, -2.0f), platform::portable::Atan2(-1.0f, -2.0f));
    EXPECT_EQ(::asinf(0.3f), platform::portable::Asin(0.3f));
    EXPECT_EQ(::expf(3.0f), platform::portable::Exp(3.0f));
}

// A body's rotation is made inside libbox2d (b2Body::SetTransform). At angles where glibc's
// sincosf and ours differ in the last bit, Box2D's must be ours.
TEST(PortableMathInterposition, BoxTwoDRotatesWithThem) {
    const auto glibc = reinterpret_cast<SinCosF>(dlsym(RTLD_NEXT, "sincosf"));
    ASSERT_NE(glibc, nullptr);
    b2World world(b2Vec2(0.0f, -10.0f));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2Body* body = world.CreateBody(&def);
    int differing = 0;
    for (int i = 1; i <= 200000 && differing < 20; ++i) {
        const float angle = static_cast<float>(i) * 0.0173f;
        float s = 0.0f, c = 0.0f;
        glibc(angle, &s, &c);
        const float ours = platform::portable::Sin(angle);
        const float oursCos = platform::portable::Cos(angle);
        if (s == ours && c == oursCos) continue;
        ++differing;
        body->SetTransform(b2Vec2(0.0f, 0.0f), angle);
        EXPECT_EQ(body->GetTransform().q.s, ours) << "at " << angle;
        EXPECT_EQ(body->GetTransform().q.c, oursCos) << "at " << angle;
    }
    // Without such angles the comparison above could not tell the two apart.
    EXPECT_GT(differing, 0);
}

}  // namespace
