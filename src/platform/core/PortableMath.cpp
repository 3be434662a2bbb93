// No <cmath> here: this file defines the C library's own sinf, cosf, ... (at the end), which
// the C library's header would declare with another exception specification.
#include "platform/core/PortableMath.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform::portable {

namespace {

constexpr double kPi = 0x1.921fb54442d18p+1;
constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
constexpr double kThreeQuarterPi = 0x1.2d97c7f3321d2p+1;
constexpr double kInfinity = __builtin_huge_val();

// 2/pi in binary, 32 bits a word from the first bit after the point: 1216 bits, enough for
// the largest double (its lowest bit is 2^971; the reduction reads 192 bits from there).
// Worked out with integers from Machin's formula, pi = 16 atan(1/5) - 4 atan(1/239), to
// 1400 bits, and checked against the published digits of pi.
constexpr std::uint32_t kTwoOverPi[] = {
    0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0, 0xDB629599, 0x3C439041, 0xFE5163AB,
    0xDEBBC561, 0xB7246E3A, 0x424DD2E0, 0x06492EEA, 0x09D1921C, 0xFE1DEB1C, 0xB129A73E,
    0xE88235F5, 0x2EBB4484, 0xE99C7026, 0xB45F7E41, 0x3991D639, 0x835339F4, 0x9C845F8B,
    0xBDF9283B, 0x1FF897FF, 0xDE05980F, 0xEF2F118B, 0x5A0A6D1F, 0x6D367ECF, 0x27CB09B7,
    0x4F463F66, 0x9E5FEA2D, 0x7527BAC7, 0xEBE5F17B, 0x3D0739F7, 0x8A5292EA, 0x6BFB5FB1,
    0x1F8D5D08, 0x56033046, 0xFC7B6BAB,
};
constexpr int kTwoOverPiWords = sizeof kTwoOverPi / sizeof kTwoOverPi[0];

std::uint64_t Bits(double x) {
    std::uint64_t u;
    std::memcpy(&u, &x, sizeof u);
    return u;
}

double FromBits(std::uint64_t u) {
    double x;
    std::memcpy(&x, &u, sizeof x);
    return x;
}

bool SignBit(double x) { return (Bits(x) >> 63) != 0; }
double Abs(double x) { return FromBits(Bits(x) & ~(std::uint64_t{1} << 63)); }
double CopySign(double magnitude, double sign) {
    return SignBit(sign) ? -Abs(magnitude) : Abs(magnitude);
}
bool IsNan(double x) { return x != x; }
double Sqrt(double x) { return __builtin_sqrt(x); }  // exactly rounded by IEEE 754

// The word of 2/pi's bits that starts `offset` bits after the point; 0 before and past them.
std::uint32_t TwoOverPiWord(int index) {
    return index >= 0 && index < kTwoOverPiWords ? kTwoOverPi[index] : 0;
}
std::uint32_t TwoOverPiBitsAt(int offset) {
    const int index = offset >= 0 ? offset / 32 : -((31 - offset) / 32);
    const int shift = offset - 32 * index;  // 0..31
    const std::uint64_t pair = (std::uint64_t{TwoOverPiWord(index)} << 32) | TwoOverPiWord(index + 1);
    return static_cast<std::uint32_t>(pair >> (32 - shift));
}

// x = r + q pi/2 with |r| <= pi/4, for a finite x >= pi/4, quadrant q mod 4, by Payne and
// Hanek's reduction: x is m 2^e with a 53-bit integer m, so x 2/pi needs only the bits of
// 2/pi from 2^(e-1) on: those before make multiples of 4, which leave sine and cosine as
// they are. 192 of them times m, exactly in 32-bit limbs, give the quadrant and 128 bits of
// the fraction; the bits left out move the fraction by less than 2^-138, so even the double
// nearest a multiple of pi/2 (5e-19 from it) keeps its full precision.
double ReduceExactly(double x, int& quadrant) {
    constexpr int kWindow = 6;                // words of 2/pi
    constexpr int kUnits = 32 * kWindow - 2;  // the bit of m * window worth 1
    const std::uint64_t bits = Bits(x);
    const int e = static_cast<int>((bits >> 52) & 0x7FF) - 1075;
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    // The window of 2/pi's bits, least significant word first, starting at bit e - 1 after
    // the point.
    std::uint32_t window[kWindow];
    for (int i = 0; i < kWindow; ++i) window[i] = TwoOverPiBitsAt(e - 2 + 32 * (kWindow - 1 - i));
    const std::uint64_t mLimbs[2] = {m & 0xFFFFFFFF, m >> 32};
    std::uint32_t product[kWindow + 2] = {};
    for (int j = 0; j < 2; ++j) {
        std::uint64_t carry = 0;
        for (int i = 0; i < kWindow; ++i) {
            const std::uint64_t sum = mLimbs[j] * window[i] + product[i + j] + carry;
            product[i + j] = static_cast<std::uint32_t>(sum);
            carry = sum >> 32;
        }
        product[kWindow + j] = static_cast<std::uint32_t>(carry);
    }
    // The two bits above the units are the quadrant; those further up, multiples of 4.
    auto bitsAt = [&](int lowest) {  // 32 bits of the product from bit `lowest` up
        const int limb = lowest / 32;
        const int shift = lowest % 32;
        const std::uint64_t pair = (std::uint64_t{product[limb + 1]} << 32) | product[limb];
        return static_cast<std::uint32_t>(pair >> shift);
    };
    quadrant = static_cast<int>(bitsAt(kUnits) & 3);
    const std::uint64_t high = (std::uint64_t{bitsAt(kUnits - 32)} << 32) | bitsAt(kUnits - 64);
    const std::uint64_t low = (std::uint64_t{bitsAt(kUnits - 96)} << 32) | bitsAt(kUnits - 128);
    // A fraction of a half or more is the next quadrant less what it lacks: read as signed,
    // `high` is exactly that.
    if (high >> 63) ++quadrant;
    const double fraction = (static_cast<double>(static_cast<std::int64_t>(high)) +
                             static_cast<double>(low) * 0x1p-64) * 0x1p-64;
    quadrant &= 3;
    return fraction * kHalfPi;
}

// The same, without the limbs, for the angles a simulation meets: below 2^20, k = x 2/pi
// rounded is under 2^20, and pi/2 in three parts (Cody and Waite) of which the first two
// have 33 bits makes k times them exact and the first difference exact (Sterbenz). Unless
// x lies within 2^-20 of a multiple of pi/2, r then has a relative error near 2^-52, and
// the exact reduction takes the rest.
double Reduce(double x, int& quadrant) {
    constexpr double kTwoOverPiDouble = 0x1.45f306dc9c883p-1;
    constexpr double kHalfPi1 = 0x1.921fb544p+0;
    constexpr double kHalfPi2 = 0x1.0b4611a6p-34;
    constexpr double kHalfPi3 = 0x1.3198a2e037073p-69;
    constexpr double kRound = 0x1.8p52;  // adding it rounds to an integer
    if (x < 0x1p20) {
        const double k = (x * kTwoOverPiDouble + kRound) - kRound;
        const double t = (x - k * kHalfPi1) - k * kHalfPi2;
        if (Abs(t) > 0x1p-20) {
            quadrant = static_cast<int>(k) & 3;
            return t - k * kHalfPi3;
        }
    }
    return ReduceExactly(x, quadrant);
}

// c[0] z^(n-1) + ... + c[n-1], by Horner's rule.
template <std::size_t N>
double Polynomial(double z, const double (&c)[N]) {
    double p = c[0];
    for (std::size_t i = 1; i < N; ++i) p = p * z + c[i];
    return p;
}

// Taylor series on |r| <= pi/4, each cut where the first term left out is below 2^-53 of
// the sum: r^17/17! and r^18/18!.
double SinKernel(double r) {
    const double z = r * r;
    constexpr double c[] = {-1.0 / 1307674368000.0, 1.0 / 6227020800.0, -1.0 / 39916800.0,
                            1.0 / 362880.0,         -1.0 / 5040.0,      1.0 / 120.0,
                            -1.0 / 6.0};
    return r + r * z * Polynomial(z, c);
}

double CosKernel(double r) {
    constexpr double c[] = {1.0 / 20922789888000.0, -1.0 / 87178291200.0, 1.0 / 479001600.0,
                            -1.0 / 3628800.0,       1.0 / 40320.0,        -1.0 / 720.0,
                            1.0 / 24.0,             -0.5,                 1.0};
    return Polynomial(r * r, c);
}

// atan on [0, 1]: three halvings, atan(t) = 2 atan(t / (1 + sqrt(1 + t^2))), bring t under
// tan(pi/32) < 0.0985, where the series to t^15 is within 2^-53.
double AtanUnit(double t) {
    for (int i = 0; i < 3; ++i) t = t / (1.0 + Sqrt(1.0 + t * t));
    const double z = t * t;
    constexpr double c[] = {-1.0 / 15.0, 1.0 / 13.0, -1.0 / 11.0, 1.0 / 9.0,
                            -1.0 / 7.0,  1.0 / 5.0,  -1.0 / 3.0};
    return 8.0 * (t + t * z * Polynomial(z, c));
}

}  // namespace

void SinCos(double x, double& sine, double& cosine) {
    if (IsNan(x) || Abs(x) == kInfinity) {
        sine = cosine = x - x;
        return;
    }
    const double a = Abs(x);
    int quadrant = 0;
    const double r = a < kQuarterPi ? a : Reduce(a, quadrant);
    const double s = SinKernel(r);
    const double c = CosKernel(r);
    const double sinA[4] = {s, c, -s, -c};
    const double cosA[4] = {c, -s, -c, s};
    // sin is odd, cos even; sin(-0) is -0.
    sine = SignBit(x) ? -sinA[quadrant] : sinA[quadrant];
    cosine = cosA[quadrant];
}

double Sin(double x) {
    double s, c;
    SinCos(x, s, c);
    return s;
}

double Cos(double x) {
    double s, c;
    SinCos(x, s, c);
    return c;
}

// The C library's conventions at the zeros and infinities (IEEE 754's atan2).
double Atan2(double y, double x) {
    if (IsNan(x) || IsNan(y)) return x + y;
    const double ax = Abs(x);
    const double ay = Abs(y);
    double angle;
    if (ay == 0.0) {
        angle = SignBit(x) ? kPi : 0.0;
    } else if (ax == 0.0) {
        angle = kHalfPi;
    } else if (ax == kInfinity) {
        angle = ay == kInfinity ? (SignBit(x) ? kThreeQuarterPi : kQuarterPi) : (SignBit(x) ? kPi : 0.0);
    } else if (ay == kInfinity) {
        angle = kHalfPi;
    } else {
        angle = ay <= ax ? AtanUnit(ay / ax) : kHalfPi - AtanUnit(ax / ay);
        if (SignBit(x)) angle = kPi - angle;
    }
    return CopySign(angle, y);
}

double Asin(double x) {
    if (!(Abs(x) <= 1.0)) return (x - x) / (x - x);  // NaN, a NaN argument included
    return Atan2(x, Sqrt((1.0 - x) * (1.0 + x)));
}

// e^x = 2^n e^r with n the integer nearest x / ln 2 and |r| <= ln(2)/2: ln 2 in two parts,
// the first short enough that n times it is exact (Cody and Waite); the series to r^13 is
// within 2^-53 there. 2^n is applied in two halves so that each is a normal double.
double Exp(double x) {
    if (IsNan(x)) return x + x;
    if (x > 709.782712893384) return kInfinity;
    if (x < -745.1332191019412) return 0.0;
    constexpr double kLog2E = 0x1.71547652b82fep+0;
    constexpr double kLn2High = 0x1.62e42fefa3800p-1;  // 42 bits of ln 2
    constexpr double kLn2Low = 0x1.ef35793c76730p-45;  // the rest
    constexpr double kRound = 0x1.8p52;
    const double n = (x * kLog2E + kRound) - kRound;
    const double r = (x - n * kLn2High) - n * kLn2Low;
    constexpr double c[] = {1.0 / 6227020800.0, 1.0 / 479001600.0, 1.0 / 39916800.0,
                            1.0 / 3628800.0,    1.0 / 362880.0,    1.0 / 40320.0,
                            1.0 / 5040.0,       1.0 / 720.0,       1.0 / 120.0,
                            1.0 / 24.0,         1.0 / 6.0,         0.5,
                            1.0,                1.0};
    const double p = Polynomial(r, c);
    const int whole = static_cast<int>(n);
    const int half = whole / 2;
    auto powerOfTwo = [](int k) { return FromBits(static_cast<std::uint64_t>(k + 1023) << 52); };
    return p * powerOfTwo(half) * powerOfTwo(whole - half);
}

}  // namespace platform::portable

// The C library's float functions that the simulation's libraries call: Box2D (rotations
// from angles, angles from rotations; the rope's damping) and GLM (quaternions from Euler
// angles and back). In the browser build these definitions are linked in place of the C
// library's. On the desktop, Box2D is Debian's shared libbox2d, whose calls go through the
// dynamic linker; a definition in the program itself comes first in the lookup (ELF symbol
// interposition), so Box2D calls these too. `physics_portable_math_interposed` checks it.
extern "C" {

float sinf(float x) { return static_cast<float>(platform::portable::Sin(static_cast<double>(x))); }
float cosf(float x) { return static_cast<float>(platform::portable::Cos(static_cast<double>(x))); }
void sincosf(float x, float* sine, float* cosine) {
    double s, c;
    platform::portable::SinCos(static_cast<double>(x), s, c);
    *sine = static_cast<float>(s);
    *cosine = static_cast<float>(c);
}
float atan2f(float y, float x) { return platform::portable::Atan2(y, x); }
float asinf(float x) { return platform::portable::Asin(x); }
float expf(float x) { return platform::portable::Exp(x); }

}  // extern "C"
