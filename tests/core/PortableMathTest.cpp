// The maths both builds share: known values (worked out to 400 bits with another tool) met
// within a few units in the last place, the long double library's values over a sweep, the
// C library's conventions at zeros, infinities and NaN, and float versions rounded right.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/core/PortableMath.h"

namespace portable = platform::portable;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// How many doubles lie between a and b.
std::uint64_t UlpsApart(double a, double b) {
    // Turns the sign-and-magnitude bits of a double into integers that rise with its value, so
    // neighbouring doubles differ by 1. A negative double reads as a negative integer that grows
    // as the value falls, hence the subtraction from the minimum. -0.0 reads as the minimum itself
    // and becomes 0, the same as +0.0, and the smallest negative double becomes -1, so the count
    // also runs evenly across zero.
    auto ordered = [](double v) {
        std::int64_t i;
        std::memcpy(&i, &v, sizeof i);
        return i < 0 ? std::numeric_limits<std::int64_t>::min() - i : i;
    };
    const std::int64_t d = ordered(a) - ordered(b);
    return static_cast<std::uint64_t>(d < 0 ? -d : d);
}

// The largest distances allowed, in steps between neighbouring doubles; 0 would demand the very
// same value.
constexpr std::uint64_t kSinCosUlps = 2;
constexpr std::uint64_t kAtanUlps = 8;  // Atan2 and Asin
constexpr std::uint64_t kExpUlps = 2;

// The portable functions have float and double versions under one name. These wrappers fix the
// double one and give the table below plain function pointers of one type.
double Sin(double x) { return portable::Sin(x); }
double Cos(double x) { return portable::Cos(x); }
double Asin(double x) { return portable::Asin(x); }
double Exp(double x) { return portable::Exp(x); }

// One row of the table: a function, its argument, the true value and the distance allowed, which
// differs between functions.
struct Known {
    const char* what;
    double (*f)(double);
    double x;
    double expected;
    std::uint64_t ulps;
};

TEST(PortableMath, MeetsKnownValues) {
    // The rows are chosen for where an argument reduction or a scaling can lose digits. Near a
    // multiple of pi/2 the cosine is tiny, so even a small error in the reduced argument is large
    // beside the result, and a bound in units of the last place catches it.
    const Known cases[] = {
        {"sin 0.5", Sin, 0.5, 0.47942553860420300027, kSinCosUlps},
        {"cos 1", Cos, 1.0, 0.5403023058681397174, kSinCosUlps},
        {"sin -2.5", Sin, -2.5, -0.59847214410395649405, kSinCosUlps},
        {"cos 3", Cos, 3.0, -0.98999249660044545727, kSinCosUlps},
        {"sin 100", Sin, 100.0, -0.50636564110975879366, kSinCosUlps},
        {"cos 1e6, past the short reduction", Cos, 1e6, 0.93675212753314478694, kSinCosUlps},
        {"sin 2^-30", Sin, 0x1p-30, 9.3132257461547851549e-10, kSinCosUlps},
        // A float 4e-9 from 161 pi/2: the short reduction hands it to the exact one.
        {"cos near 161 pi/2", Cos, 252.89820861816406, -4.1857068037572076338e-9, kSinCosUlps},
        {"sin 1e22", Sin, 1e22, -0.85220084976718880177, kSinCosUlps},
        {"sin of the largest double", Sin, 1.7976931348623157e308, 0.0049619547891840617905,
         kSinCosUlps},
        // The double nearest a multiple of pi/2 (Kahan and McDonald): its cosine is 5e-19.
        {"cos 6381956970095103 2^797", Cos, 6381956970095103.0 * 0x1p797,
         -4.6871659242546276111e-19, kSinCosUlps},
        {"asin 0.5", Asin, 0.5, 0.52359877559829887308, kAtanUlps},
        {"asin -0.9999999", Asin, -0.9999999, -1.570349113195787578, kAtanUlps},
        {"asin 1e-8", Asin, 1e-8, 1.0000000000000000376e-8, kAtanUlps},
        {"exp 1", Exp, 1.0, 2.7182818284590452354, kExpUlps},
        {"exp -1", Exp, -1.0, 0.3678794411714423216, kExpUlps},
        {"exp 88", Exp, 88.0, 1.6516362549940018555e+38, kExpUlps},
        {"exp 700", Exp, 700.0, 1.0142320547350045095e+304, kExpUlps},
        {"exp -740, below the normal doubles", Exp, -740.0, 4.1887398800480489395e-322, kExpUlps},
    };
    for (const Known& c : cases) {
        const double got = c.f(c.x);
        EXPECT_LE(UlpsApart(got, c.expected), c.ulps) << c.what << ": " << got;
    }
    // The signs of both arguments choose the quadrant: (1, 1) gives pi/4 but (1, -1) gives 3 pi/4,
    // and (-3, -4) lands below -pi/2, where a plain arctangent of y/x never goes.
    const struct {
        double y, x, expected;
    } atan2s[] = {
        {1.0, 1.0, 0.78539816339744830962},
        {1.0, -1.0, 2.3561944901923449288},
        {-3.0, -4.0, -2.4980915447965088517},
        {1e-30, 1.0, 1.0000000000000000833e-30},
        {5.0, -0.001, 1.5709963267922299526},
        {0.7, 0.7000001, 0.78539809196888194138},
    };
    for (const auto& c : atan2s) {
        const double got = portable::Atan2(c.y, c.x);
        EXPECT_LE(UlpsApart(got, c.expected), kAtanUlps) << "atan2 " << c.y << ", " << c.x << ": " << got;
    }
}

// The host's long double functions (glibc on x87) are exact to a fraction of a double's
// last place on these arguments.
TEST(PortableMath, StaysWithinItsBoundsOverASweep) {
    // The loop makes 400001 steps with several checks in each, so it uses ASSERT: the first miss
    // ends the test and prints its argument.
    for (int i = -200000; i <= 200000; ++i) {
        const double x = i * 0.000513;  // about -103 to 103
        ASSERT_LE(UlpsApart(portable::Sin(x), static_cast<double>(sinl(x))), kSinCosUlps) << x;
        ASSERT_LE(UlpsApart(portable::Cos(x), static_cast<double>(cosl(x))), kSinCosUlps) << x;
        // The remainder keeps the sign of i and repeats every 977 steps, so y sweeps within about
        // -30.4 to 30.4 while x moves slowly, which gives many different ratios of y to x.
        const double y = (i % 977) * 0.0311;
        ASSERT_LE(UlpsApart(portable::Atan2(y, x), static_cast<double>(atan2l(y, x))), kAtanUlps)
            << y << ", " << x;
        // Dividing by 200001 and not 200000 keeps u strictly inside -1 to 1; the largest is about
        // 0.999995.
        const double u = i / 200001.0;
        ASSERT_LE(UlpsApart(portable::Asin(u), static_cast<double>(asinl(u))), kAtanUlps) << u;
        // Stays inside the range where the result is a finite, normal double; the exponential
        // overflows a little above 709.78.
        const double e = i * 0.0035;  // -700 to 700
        ASSERT_LE(UlpsApart(portable::Exp(e), static_cast<double>(expl(e))), kExpUlps) << e;
    }
}

TEST(PortableMath, KeepsTheCLibrarysConventions) {
    // The sign bit is read because -0.0 == 0.0 holds, so a comparison of values could not tell a
    // lost sign.
    EXPECT_TRUE(std::signbit(portable::Sin(-0.0)));
    EXPECT_EQ(portable::Cos(-0.0), 1.0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double x : {kInf, -kInf, nan}) {
        EXPECT_TRUE(std::isnan(portable::Sin(x))) << x;
        EXPECT_TRUE(std::isnan(portable::Cos(x))) << x;
    }
    EXPECT_TRUE(std::isnan(portable::Asin(1.0000001)));
    EXPECT_TRUE(std::isnan(portable::Asin(nan)));
    // Exactly the double nearest -pi/2, with no tolerance; the hex form leaves no decimal rounding
    // in between.
    EXPECT_EQ(portable::Asin(-1.0), -0x1.921fb54442d18p+0);
    EXPECT_EQ(portable::Exp(kInf), kInf);
    EXPECT_EQ(portable::Exp(-kInf), 0.0);
    // Just past the logarithm of the largest double, about 709.78, so the result overflows to
    // infinity.
    EXPECT_EQ(portable::Exp(710.0), kInf);
    EXPECT_TRUE(std::isnan(portable::Exp(nan)));
    const double pi = 0x1.921fb54442d18p+1;
    // With y zero and x negative or -0.0, the sign of y picks the side: (0.0, -0.0) gives pi and
    // (-0.0, -0.0) gives -pi. Infinite pairs count as diagonals, so they give pi/4 or -3 pi/4.
    const struct {
        double y, x, expected;
    } atan2s[] = {
        {0.0, 1.0, 0.0},          {-0.0, 1.0, -0.0},          {0.0, -0.0, pi},
        {-0.0, -0.0, -pi},        {0.0, 0.0, 0.0},            {-0.0, -2.0, -pi},
        {3.0, 0.0, pi / 2},       {-3.0, -0.0, -pi / 2},      {1.0, kInf, 0.0},
        {-1.0, -kInf, -pi},       {kInf, 5.0, pi / 2},        {kInf, kInf, pi / 4},
        {-kInf, -kInf, -3 * pi / 4},
    };
    for (const auto& c : atan2s) {
        const double got = portable::Atan2(c.y, c.x);
        EXPECT_EQ(got, c.expected) << "atan2 " << c.y << ", " << c.x;
        // EXPECT_EQ takes -0.0 and 0.0 as equal, so a row such as (-0.0, 1.0) needs its sign
        // checked apart.
        EXPECT_EQ(std::signbit(got), std::signbit(c.expected)) << "atan2 " << c.y << ", " << c.x;
    }
    EXPECT_TRUE(std::isnan(portable::Atan2(nan, 1.0)));
    EXPECT_TRUE(std::isnan(portable::Atan2(1.0, nan)));
}

// Rounded once from a value a few double units off: the float nearest the true value.
TEST(PortableMath, FloatsAreTheNearestToTheTrueValue) {
    // The f suffix on the arguments selects the float versions. 252.89820861816406 is exactly a
    // float, so the true cosine from the double table holds here as well.
    const struct {
        const char* what;
        float got;
        double exact;
    } cases[] = {
        {"sin 0.5", portable::Sin(0.5f), 0.47942553860420300027},
        {"cos near 161 pi/2", portable::Cos(252.89820861816406f), -4.1857068037572076338e-9},
        {"sin near 161 pi/2", portable::Sin(252.89820861816406f), 0.99999999999999999124},
        {"atan2 -3, -4", portable::Atan2(-3.0f, -4.0f), -2.4980915447965088517},
        {"asin 0.5", portable::Asin(0.5f), 0.52359877559829887308},
        {"exp 88", portable::Exp(88.0f), 1.6516362549940018555e+38},
    };
    for (const auto& c : cases) {
        // Equality with no tolerance: a result one float away from the rounded true value fails.
        EXPECT_EQ(c.got, static_cast<float>(c.exact)) << c.what;
    }
}

}  // namespace
