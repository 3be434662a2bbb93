/*
 * Converts bytes to base64url text and back by passing them through a small bit buffer, 8 bits on
 * one side and 6 on the other.
 */
#include "online/protocol/ReplayText.h"

#include <array>

namespace online::protocol {
namespace {

constexpr std::string_view ALPHABET =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

constexpr std::array<int, 256> Values() {
    std::array<int, 256> values{};
    values.fill(-1);
    for (std::size_t i = 0; i < ALPHABET.size(); ++i) {
        values[static_cast<unsigned char>(ALPHABET[i])] = static_cast<int>(i);
    }
    return values;
}
constexpr std::array<int, 256> VALUES = Values();

}  // namespace

std::string EncodeReplayText(std::span<const std::uint8_t> bytes) {
    std::string text;
    // The letter count rounded up: 4 bytes are 32 bits, and (16 + 2) / 3 gives 6 letters.
    text.reserve((bytes.size() * 4 + 2) / 3);
    std::uint32_t bits = 0;
    int held = 0;
    for (std::uint8_t byte : bytes) {
        bits = (bits << 8) | byte;
        held += 8;
        while (held >= 6) {
            held -= 6;
            text += ALPHABET[(bits >> held) & 0x3f];
        }
    }
    // Leftover bits are padded with zeros on the right. The single byte 0xFF gives 63, "_", then
    // its last two bits become 110000, 48, "w"; the decoder refuses "_x", whose low bits are not
    // zero.
    if (held > 0) text += ALPHABET[(bits << (6 - held)) & 0x3f];
    return text;
}

std::optional<std::vector<std::uint8_t>> DecodeReplayText(std::string_view text) {
    // A lone letter after whole groups of four carries no byte.
    if (text.size() % 4 == 1) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() * 3 / 4);
    std::uint32_t bits = 0;
    int held = 0;
    for (char c : text) {
        // The cast keeps the index within 0 to 255 where char is signed.
        const int value = VALUES[static_cast<unsigned char>(c)];
        if (value < 0) return std::nullopt;
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes.push_back(static_cast<std::uint8_t>((bits >> held) & 0xff));
        }
    }
    // The leftover bits of the last letter must be zero, or two texts would read the same.
    if ((bits & ((1u << held) - 1)) != 0) return std::nullopt;
    return bytes;
}

}  // namespace online::protocol
