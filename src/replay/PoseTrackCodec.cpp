#include "replay/PoseTrackCodec.h"

#include <cmath>
#include <cstdint>

#include "platform/core/PortableMath.h"

namespace replay {

namespace {

// The sled to the millimetre and a tenth of a degree; the bodies on it, relative to it,
// to half a centimetre and half a degree: under a pixel on a phone's screen either way.
constexpr double kTimeUnit = 1e-4;        // seconds
constexpr double kPositionUnit = 1e-3;    // metres
constexpr double kAngleUnit = 0.1;        // degrees
constexpr double kPartPositionUnit = 5e-3;
constexpr double kPartAngleUnit = 0.5;
constexpr double kPi = 3.14159265358979323846;
// Far beyond a course's size; keeps a hostile file's sums from overflowing.
constexpr std::int64_t kMostQuantised = std::int64_t{1} << 40;

// Clamped to what the reader takes, so a writer never makes a file its reader refuses.
std::int64_t Quantise(double v, double unit) {
    const double u = v / unit;
    if (!(u > -static_cast<double>(kMostQuantised))) return u == u ? -kMostQuantised : 0;
    if (!(u < static_cast<double>(kMostQuantised))) return kMostQuantised;
    return std::llround(u);
}

// One sample as whole units: the time, the sled's pose in the world, then every other body's
// in the sled's frame (so a rider sitting still on a moving sled stays the same numbers).
struct Frame {
    double cosA = 1.0, sinA = 0.0;
    double x = 0.0, y = 0.0, angle = 0.0;
    void Set(std::int64_t qx, std::int64_t qy, std::int64_t qa) {
        x = static_cast<double>(qx) * kPositionUnit;
        y = static_cast<double>(qy) * kPositionUnit;
        angle = static_cast<double>(qa) * kAngleUnit;
        platform::portable::SinCos(angle * kPi / 180.0, sinA, cosA);
    }
};

void ToUnits(float t, std::span<const BodyPose> s, std::vector<std::int64_t>& q) {
    q.clear();
    q.push_back(Quantise(t, kTimeUnit));
    q.push_back(Quantise(s[0].x, kPositionUnit));
    q.push_back(Quantise(s[0].y, kPositionUnit));
    q.push_back(Quantise(s[0].angle, kAngleUnit));
    // The sled's frame as the reader will rebuild it, from the rounded values.
    Frame f;
    f.Set(q[1], q[2], q[3]);
    for (std::size_t j = 1; j < s.size(); ++j) {
        const double dx = s[j].x - f.x, dy = s[j].y - f.y;
        q.push_back(Quantise(f.cosA * dx + f.sinA * dy, kPartPositionUnit));
        q.push_back(Quantise(-f.sinA * dx + f.cosA * dy, kPartPositionUnit));
        q.push_back(Quantise(s[j].angle - f.angle, kPartAngleUnit));
    }
}

void FromUnits(const std::vector<std::int64_t>& q, float& t, BodyPose* s, std::size_t bodies) {
    t = static_cast<float>(static_cast<double>(q[0]) * kTimeUnit);
    Frame f;
    f.Set(q[1], q[2], q[3]);
    s[0] = {static_cast<float>(f.x), static_cast<float>(f.y), static_cast<float>(f.angle)};
    for (std::size_t j = 1; j < bodies; ++j) {
        const double rx = static_cast<double>(q[3 * j + 1]) * kPartPositionUnit;
        const double ry = static_cast<double>(q[3 * j + 2]) * kPartPositionUnit;
        const double ra = static_cast<double>(q[3 * j + 3]) * kPartAngleUnit;
        s[j] = {static_cast<float>(f.x + f.cosA * rx - f.sinA * ry),
                static_cast<float>(f.y + f.sinA * rx + f.cosA * ry), static_cast<float>(f.angle + ra)};
    }
}

// Exp-Golomb codes of zig-zag values: a miss of 0 takes one bit, of ±1 three, of ±2..±3 five.
class BitWriter {
public:
    void Code(std::uint64_t z) {
        const std::uint64_t v = z + 1;
        int bits = 0;
        while ((v >> bits) > 1) ++bits;
        for (int i = 0; i < bits; ++i) Bit(false);
        for (int i = bits; i >= 0; --i) Bit((v >> i) & 1);
    }
    std::vector<std::uint8_t> bytes;

private:
    void Bit(bool b) {
        if (used_ == 0) bytes.push_back(0);
        if (b) bytes.back() |= static_cast<std::uint8_t>(0x80 >> used_);
        used_ = (used_ + 1) % 8;
    }
    int used_ = 0;
};

class BitReader {
public:
    explicit BitReader(std::span<const std::uint8_t> bytes) : in_(bytes) {}
    std::uint64_t Code() {
        int bits = 0;
        while (!Bit()) {
            if (++bits > 62) throw ReplayError("damaged replay: a pose out of range");
        }
        std::uint64_t v = 1;
        for (int i = 0; i < bits; ++i) v = (v << 1) | (Bit() ? 1 : 0);
        return v - 1;
    }
    // What is left of the last byte is padding.
    bool AtEnd() const { return (at_ + 7) / 8 == in_.size(); }

private:
    bool Bit() {
        if (at_ / 8 >= in_.size()) throw ReplayError("damaged replay: the pose track ends early");
        const bool b = (in_[at_ / 8] >> (7 - at_ % 8)) & 1;
        ++at_;
        return b;
    }
    std::span<const std::uint8_t> in_;
    std::size_t at_ = 0;
};

// The value expected from the two samples before: steady motion goes on.
std::int64_t Predicted(std::size_t i, std::int64_t last, std::int64_t beforeLast) {
    if (i == 0) return 0;
    if (i == 1) return last;
    return 2 * last - beforeLast;
}

}  // namespace

void WritePoseTrack(ByteWriter& w, const PoseTrack& track) {
    const std::size_t n = track.bodies.size();
    w.Var(n);
    for (const std::string& b : track.bodies) w.Text(b);
    w.Var(track.times.size());
    const std::size_t channels = 1 + 3 * n;
    std::vector<std::int64_t> q, last(channels, 0), beforeLast(channels, 0);
    BitWriter bits;
    for (std::size_t i = 0; i < track.times.size(); ++i) {
        ToUnits(track.times[i], track.Sample(i), q);
        for (std::size_t c = 0; c < channels; ++c) bits.Code(ZigZag(q[c] - Predicted(i, last[c], beforeLast[c])));
        beforeLast.swap(last);
        last = q;
    }
    w.Var(bits.bytes.size());
    w.Bytes(bits.bytes);
}

PoseTrack ReadPoseTrack(ByteReader& r) {
    PoseTrack track;
    const std::size_t n = r.Var(kMaxPoseBodies, "the ghost's bodies");
    if (n == 0) throw ReplayError("damaged replay: a pose track without bodies");
    for (std::size_t j = 0; j < n; ++j) track.bodies.push_back(r.Text(kMaxBodyPathBytes, "a body's path"));
    const std::size_t samples = r.Var(kMaxPoseSamples, "the pose samples");
    const std::size_t channels = 1 + 3 * n;
    track.times.resize(samples);
    track.poses.resize(samples * n);
    BitReader bits(r.Bytes(r.Var()));
    std::vector<std::int64_t> q(channels), last(channels, 0), beforeLast(channels, 0);
    for (std::size_t i = 0; i < samples; ++i) {
        for (std::size_t c = 0; c < channels; ++c) {
            const std::uint64_t code = bits.Code();
            // Past four times the largest value no sum of them can be in range.
            if (code > ZigZag(4 * kMostQuantised)) throw ReplayError("damaged replay: a pose out of range");
            // The samples before are in range, so neither this sum nor the prediction overflows.
            q[c] = Predicted(i, last[c], beforeLast[c]) + UnZigZag(code);
            if (q[c] > kMostQuantised || q[c] < -kMostQuantised) {
                throw ReplayError("damaged replay: a pose out of range");
            }
        }
        if (q[0] < 0 || (i > 0 && q[0] <= last[0])) {
            throw ReplayError("damaged replay: pose times out of order");
        }
        FromUnits(q, track.times[i], track.poses.data() + i * n, n);
        beforeLast.swap(last);
        last = q;
    }
    if (!bits.AtEnd()) throw ReplayError("damaged replay: the pose track runs on");
    return track;
}

}  // namespace replay
