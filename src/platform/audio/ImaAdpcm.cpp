/*
 * Packs 16-bit samples into 4-bit codes and back, each code giving the change from a predicted
 * sample in units of an adaptive step. Channel holds the prediction and step index, and both
 * directions move them through Channel::Decode, so they stay equal. Each block's header restates
 * that state, which lets the decoder start afresh at every block.
 */
#include "platform/audio/ImaAdpcm.h"

#include <algorithm>

namespace platform {

namespace {

// Step sizes, picked by Channel::index; they grow with the index, so quiet passages get fine steps
// and loud ones coarse steps.
constexpr int kSteps[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,   253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,   876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749,  3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493,  10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Indexed by a code's low three bits, without the sign: a small change lowers the step index by
// one, a large one raises it by up to 8.
constexpr int kIndexMoves[8] = {-1, -1, -1, -1, 2, 4, 6, 8};
constexpr int kLastIndex = 88;

struct Channel {
    int predictor = 0;
    int index = 0;

    // The sample a code stands for; the encoder runs it too, so both sides track alike.
    std::int16_t Decode(std::uint8_t code) {
        const int step = kSteps[index];
        // Adds step * (4 + 2 + 1 bits) / 4 to an eighth of a step, in integer shifts. From
        // predictor 0 and index 0 the step is 7, so code 5 gives 0 + 7 + 1 = 8, and the index
        // moves to 4.
        int difference = step >> 3;
        if (code & 4) difference += step;
        if (code & 2) difference += step >> 1;
        if (code & 1) difference += step >> 2;
        // Clamping stops a large step near the limits from wrapping round in 16 bits.
        predictor = std::clamp(code & 8 ? predictor - difference : predictor + difference,
                               -32768, 32767);
        index = std::clamp(index + kIndexMoves[code & 7], 0, kLastIndex);
        return static_cast<std::int16_t>(predictor);
    }

    std::uint8_t Encode(std::int16_t sample) {
        int difference = sample - predictor;
        std::uint8_t code = 0;
        if (difference < 0) {
            code = 8;
            difference = -difference;
        }
        int step = kSteps[index];
        // Takes off a whole, a half and a quarter step in turn. A difference of 9 at step 7 sets
        // bit 4 and leaves 2, skips bit 2 because 2 < 3, and sets bit 1: code 5.
        for (std::uint8_t bit = 4; bit != 0; bit >>= 1, step >>= 1) {
            if (difference >= step) {
                code |= bit;
                difference -= step;
            }
        }
        // Moves the predictor to what the decoder will have, not to the true sample. In the
        // example that is 8 rather than 9, so the next difference makes up for the error of 1.
        Decode(code);
        return code;
    }
};

}  // namespace

std::vector<std::uint8_t> EncodeImaAdpcm(std::span<const std::int16_t> samples, int blockAlign) {
    const auto perBlock = static_cast<size_t>(ImaSamplesPerBlock(blockAlign));
    std::vector<std::uint8_t> out;
    Channel channel;
    for (size_t start = 0; start < samples.size(); start += perBlock) {
        const std::span<const std::int16_t> block =
            samples.subspan(start, std::min(perBlock, samples.size() - start));
        // The header carries this sample exactly, so prediction errors do not pass into the next
        // block. The step index does carry over and is written beside it.
        channel.predictor = block[0];
        const auto first = static_cast<std::uint16_t>(block[0]);
        out.insert(out.end(), {static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(first >> 8),
                               static_cast<std::uint8_t>(channel.index), 0});
        for (size_t i = 1; i < block.size(); i += 2) {
            const std::uint8_t low = channel.Encode(block[i]);
            // An even number of samples leaves the last byte half used; its high nibble is 0, and
            // the caller's frame count is what keeps it from being decoded as a sample.
            const std::uint8_t high = i + 1 < block.size() ? channel.Encode(block[i + 1]) : 0;
            out.push_back(static_cast<std::uint8_t>(low | (high << 4)));
        }
    }
    return out;
}

std::optional<std::vector<std::int16_t>> DecodeImaAdpcm(std::span<const std::uint8_t> blocks,
                                                        int blockAlign, long frames) {
    // Five bytes are a header and one byte of codes; the limit also rules out 0, with which the
    // loop below would not advance.
    if (blockAlign < 5) return std::nullopt;
    std::vector<std::int16_t> out;
    const auto wanted = frames < 0 ? blocks.size() * 2 : static_cast<size_t>(frames);
    const auto align = static_cast<size_t>(blockAlign);
    // A block of n bytes holds fewer than 2n samples, so this bounds a frame count that the
    // file overstates; growing the vector instead cost more than the decoding.
    out.reserve(std::min(wanted, 2 * blocks.size()));
    // Fewer than 4 bytes left over cannot hold a header and are ignored. A negative frame count
    // makes wanted larger than the blocks can fill, so the data ends the loop.
    for (size_t start = 0; start + 4 <= blocks.size() && out.size() < wanted; start += align) {
        const std::span<const std::uint8_t> block =
            blocks.subspan(start, std::min(align, blocks.size() - start));
        Channel channel;
        channel.predictor = static_cast<std::int16_t>(block[0] | (block[1] << 8));
        channel.index = block[2];
        // The index comes from the file and would otherwise read past the end of kSteps.
        if (channel.index > kLastIndex) return std::nullopt;
        out.push_back(static_cast<std::int16_t>(channel.predictor));
        for (size_t i = 4; i < block.size() && out.size() < wanted; ++i) {
            out.push_back(channel.Decode(block[i] & 0x0F));
            // The count may be reached on the low nibble, as when the high one is padding.
            if (out.size() < wanted) out.push_back(channel.Decode(block[i] >> 4));
        }
    }
    if (frames >= 0 && out.size() < wanted) return std::nullopt;
    return out;
}

}  // namespace platform
