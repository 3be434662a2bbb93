// The replay file's primitives: varints (zig-zag for signed), little-endian floats and
// doubles, strings as a length and bytes. The reader checks every length against what is
// left, so no count in a file can send it past the end of the buffer.
#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "replay/ReplayError.h"

namespace replay {

// Moves the sign into the lowest bit so that small values of either sign stay short as varints: 0,
// -1, 1, -2 become 0, 1, 2, 3. The right shift of a negative value gives all ones, which flips the
// doubled bits.
inline std::uint64_t ZigZag(std::int64_t v) {
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
// The low bit picks the mask, 0 or all ones: 3 gives 1 ^ -1 = -2.
inline std::int64_t UnZigZag(std::uint64_t z) {
    return static_cast<std::int64_t>(z >> 1) ^ -static_cast<std::int64_t>(z & 1);
}

class ByteWriter {
public:
    void Byte(std::uint8_t b) { out.push_back(b); }
    // Lowest byte first by shifting, so the file is the same whatever the machine's own byte
    // order.
    void Fixed(std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) Byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // Seven bits a byte, lowest first, the top bit set while more follow: 300 becomes 0xAC 0x02.
    void Var(std::uint64_t v) {
        while (v >= 0x80) {
            Byte(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        Byte(static_cast<std::uint8_t>(v));
    }
    void Int(std::int64_t v) { Var(ZigZag(v)); }
    void Float(float f) { Fixed(std::bit_cast<std::uint32_t>(f), 4); }
    void Double(double d) { Fixed(std::bit_cast<std::uint64_t>(d), 8); }
    void Text(const std::string& s) {
        Var(s.size());
        out.insert(out.end(), s.begin(), s.end());
    }
    void Bytes(std::span<const std::uint8_t> b) { out.insert(out.end(), b.begin(), b.end()); }
    std::vector<std::uint8_t> out;
};

// Borrows the bytes it reads: they must outlive the reader and the spans that Bytes returns.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : in_(bytes) {}

    std::uint8_t Byte() {
        if (at_ >= in_.size()) throw ReplayError("damaged replay: it ends early");
        return in_[at_++];
    }
    std::uint64_t Fixed(int bytes) {
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(Byte()) << (8 * i);
        return v;
    }
    std::uint64_t Var() {
        std::uint64_t v = 0;
        // Shifts 0 to 63 allow ten bytes at most, so continuation bits without end raise an error
        // instead of shifting past the value's width.
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t b = Byte();
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        throw ReplayError("damaged replay: a number runs on");
    }
    std::uint64_t Var(std::uint64_t most, const char* what) {
        const std::uint64_t v = Var();
        if (v > most) throw ReplayError(std::string("damaged replay: ") + what + " out of range");
        return v;
    }
    // The range is checked in 64 bits, so a caller that narrows the result to int loses nothing if
    // its limits fit an int.
    std::int64_t Int(std::int64_t low, std::int64_t high, const char* what) {
        const std::int64_t v = UnZigZag(Var());
        if (v < low || v > high) throw ReplayError(std::string("damaged replay: ") + what + " out of range");
        return v;
    }
    float Float() { return std::bit_cast<float>(static_cast<std::uint32_t>(Fixed(4))); }
    double Double() { return std::bit_cast<double>(Fixed(8)); }
    std::string Text(std::size_t most, const char* what) {
        const std::span<const std::uint8_t> b = Bytes(Var(most, what));
        return std::string(reinterpret_cast<const char*>(b.data()), b.size());
    }
    std::span<const std::uint8_t> Bytes(std::size_t n) {
        // Compares with what is left rather than adding n to at_, which could wrap for a huge
        // length; at_ stays within the size, so the subtraction cannot.
        if (in_.size() - at_ < n) throw ReplayError("damaged replay: it ends early");
        const auto b = in_.subspan(at_, n);
        at_ += n;
        return b;
    }
    std::size_t left() const { return in_.size() - at_; }
    bool AtEnd() const { return at_ == in_.size(); }

private:
    std::span<const std::uint8_t> in_;
    std::size_t at_ = 0;
};

}  // namespace replay
