/*
 * Builds WAV files in memory and checks what the parser makes of them: the format fields and
 * length for plain files, the decoded samples for IMA ADPCM, and null for anything malformed or
 * unsupported. The ADPCM files come from the project's own encoder, so those tests measure a round
 * trip against the original samples. The last tests go through the engine, loading clips from a
 * temporary asset folder and creating the audio components by name. Loading treats a missing file
 * and a broken one differently: the first gives null, the second throws.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "Wav.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioRegistration.h"
#include "platform/audio/ImaAdpcm.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneError.h"

using namespace platform;
using audiotest::Wav;

namespace {

TEST(AudioClipTest, ReadsFormatAndLengthFromTheHeader) {
    const struct {
        unsigned format, channels;
        std::uint32_t rate;
        unsigned bits;
        std::uint32_t frames;
        // Seconds, worked out as frames divided by rate: 12000 / 48000 = 0.25.
        float length;
    } cases[] = {
        {1, 2, 44100, 16, 22050, 0.5f},
        {1, 1, 22050, 8, 22050, 1.0f},
        {3, 1, 48000, 32, 12000, 0.25f},
    };
    for (const auto& c : cases) {
        auto clip = ParseWav(Wav(c.format, c.channels, c.rate, c.bits, c.frames));
        ASSERT_NE(clip, nullptr) << c.bits;
        EXPECT_EQ(clip->channels, static_cast<int>(c.channels));
        EXPECT_EQ(clip->frequency, static_cast<int>(c.rate));
        EXPECT_EQ(clip->bitsPerSample, static_cast<int>(c.bits));
        // Format 3 in a WAV header means floating-point samples; format 1 means integers.
        EXPECT_EQ(clip->floatSamples, c.format == 3);
        EXPECT_EQ(clip->samples(), static_cast<int>(c.frames));
        EXPECT_FLOAT_EQ(clip->length(), c.length);
        // Only the sample bytes are kept, without the header: the first case gives 22050 * 2 * 16
        // / 8 = 88200.
        EXPECT_EQ(clip->data.size(), c.frames * c.channels * c.bits / 8);
    }
}

TEST(AudioClipTest, RefusesWhatItCannotPlay) {
    auto truncated = Wav(1, 1, 8000, 16, 800);
    // The data chunk still announces 1600 bytes while only 1590 are left. Such a file is refused,
    // not played short.
    truncated.resize(truncated.size() - 10);
    auto noFormat = Wav(1, 1, 8000, 16, 10);
    // Offset 12 is the tag of the first chunk, after RIFF, the size and WAVE. Renaming it leaves a
    // file with no format chunk.
    std::copy_n("junk", 4, noFormat.begin() + 12);
    auto notRiff = Wav(1, 1, 8000, 16, 10);
    notRiff[0] = 'X';
    const std::vector<std::uint8_t> cases[] = {
        truncated,
        noFormat,
        notRiff,
        Wav(1, 1, 8000, 24, 10),  // 24-bit
        Wav(2, 1, 8000, 16, 10),  // ADPCM
        Wav(1, 0, 8000, 16, 0),   // no channels
        {},
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(ParseWav(cases[i]), nullptr) << i;
}

// A mono IMA ADPCM file of `samples`, blocks of `blockAlign` bytes, with a "fact" chunk of
// `factFrames` (none when negative).
std::vector<std::uint8_t> AdpcmWav(const std::vector<std::int16_t>& samples, int blockAlign,
                                   long factFrames) {
    const std::vector<std::uint8_t> blocks = EncodeImaAdpcm(samples, blockAlign);
    std::vector<std::uint8_t> b;
    audiotest::PutTag(b, "RIFF");
    audiotest::Put32(b, 0);  // readers do not need it
    audiotest::PutTag(b, "WAVE");
    audiotest::PutTag(b, "fmt ");
    // The format chunk is 20 bytes: the usual 16, a two-byte count of extra bytes, and the two
    // extra bytes holding the samples per block.
    audiotest::Put32(b, 20);
    audiotest::Put16(b, kWavFormatImaAdpcm);
    audiotest::Put16(b, 1);
    audiotest::Put32(b, 22050);
    audiotest::Put32(b, 11100);
    audiotest::Put16(b, static_cast<unsigned>(blockAlign));
    audiotest::Put16(b, 4);
    audiotest::Put16(b, 2);
    audiotest::Put16(b, static_cast<unsigned>(ImaSamplesPerBlock(blockAlign)));
    if (factFrames >= 0) {
        audiotest::PutTag(b, "fact");
        audiotest::Put32(b, 4);
        audiotest::Put32(b, static_cast<std::uint32_t>(factFrames));
    }
    audiotest::PutTag(b, "data");
    audiotest::Put32(b, static_cast<std::uint32_t>(blocks.size()));
    b.insert(b.end(), blocks.begin(), blocks.end());
    // RIFF chunks are padded to an even length, and the padding byte is not counted in the chunk's
    // size.
    if (blocks.size() & 1) b.push_back(0);
    return b;
}

// A sine at 22050 samples a second, the rate AdpcmWav writes. The amplitude is a fraction of full
// scale and must not exceed 1, or the value would not fit in 16 bits.
std::vector<std::int16_t> Tone(size_t n, double amplitude, double hertz) {
    std::vector<std::int16_t> s(n);
    for (size_t i = 0; i < n; ++i) {
        s[i] = static_cast<std::int16_t>(amplitude * 32767 * std::sin(6.2831853 * hertz * i / 22050.0));
    }
    return s;
}

TEST(AudioClipTest, ImaAdpcmDecodesToThePcmItWasMadeFrom) {
    // Lengths inside one block, one sample past a block and several blocks with a short last
    // one; a square wave from full scale to full scale tests the step's climb and the
    // clamping at the ends (a wrapped sum would flip a plateau's sign).
    std::vector<std::int16_t> square(3000);
    // Plateaus of 100 samples, starting at the lowest value.
    for (size_t i = 0; i < square.size(); ++i) square[i] = (i / 100) % 2 ? 32767 : -32768;
    const struct {
        const char* name;
        std::vector<std::int16_t> samples;
        int blockAlign;
        double decibels;  // the least signal-to-error ratio, once the step has climbed
    } cases[] = {
        {"quiet tone in one block", Tone(300, 0.05, 220), 256, 30},
        {"tone one past a block", Tone(ImaSamplesPerBlock(256) + 1, 0.5, 440), 256, 30},
        {"tone over a short last block", Tone(10000, 0.8, 330), 1024, 30},
        {"square at full scale", square, 1024, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs with a fact chunk giving the exact length and, at -1, without one.
        for (long fact : {static_cast<long>(c.samples.size()), -1L}) {
            auto clip = ParseWav(AdpcmWav(c.samples, c.blockAlign, fact));
            ASSERT_NE(clip, nullptr);
            EXPECT_EQ(clip->channels, 1);
            EXPECT_EQ(clip->bitsPerSample, 16);
            // Without a fact chunk the last byte's spare half may add one sample.
            ASSERT_GE(clip->samples(), static_cast<int>(c.samples.size()));
            // For example, 300 samples are one in the block's header and 299 four-bit codes. Those
            // take 150 bytes, whose 300 halves decode to 301 samples.
            ASSERT_LE(clip->samples(), static_cast<int>(c.samples.size()) + (fact < 0 ? 1 : 0));
            const auto perBlock = static_cast<size_t>(ImaSamplesPerBlock(c.blockAlign));
            double signal = 0;
            double error = 0;
            for (size_t i = 0; i < c.samples.size(); ++i) {
                // Samples are stored low byte first; the cast brings back the sign.
                const auto got = static_cast<std::int16_t>(clip->data[2 * i] | (clip->data[2 * i + 1] << 8));
                const double e = got - c.samples[i];
                // Each block's header holds its first sample unencoded, so an error cannot carry
                // over from one block to the next.
                if (i % perBlock == 0) {
                    EXPECT_EQ(e, 0) << "a block's first sample is kept whole, " << i;
                }
                // The step starts small and needs some samples to grow to the signal, so the first
                // 32 are left out of the ratio.
                if (i < 32) continue;
                signal += static_cast<double>(c.samples[i]) * c.samples[i];
                error += e * e;
                // The square's plateaus settle onto full scale.
                if (c.decibels == 0 && i % 100 >= 90) {
                    EXPECT_NEAR(got, c.samples[i], 400) << i;
                }
            }
            // Zero marks the square wave, which is judged by its plateaus instead of by a ratio.
            // For the tones, 30 decibels means the error has at most a thousandth of the signal's
            // energy.
            if (c.decibels > 0) {
                EXPECT_GE(10 * std::log10(signal / error), c.decibels);
            }
        }
    }
}

TEST(AudioClipTest, ImaAdpcmRefusesBrokenBlocks) {
    const std::vector<std::int16_t> tone = Tone(600, 0.3, 440);
    auto badStep = AdpcmWav(tone, 256, 600);
    // Finds where the blocks begin by counting back from the end of the file, with the block size
    // rounded up to even to include a padding byte.
    const size_t data = badStep.size() - ((EncodeImaAdpcm(tone, 256).size() + 1) & ~size_t{1});
    // A block starts with its first sample in two bytes, then the step index. The table has 89
    // entries, so 88 is the last valid index.
    badStep[data + 2] = 89;  // past the step table
    auto stereo = AdpcmWav(tone, 256, 600);
    // The format chunk's contents begin at offset 20, which puts the channel count at 22 and the
    // block size at 32.
    stereo[22] = 2;  // the channel count
    auto noBlocks = AdpcmWav(tone, 256, 600);
    // Both bytes are cleared because 256 has its only set bit in the high one.
    noBlocks[32] = noBlocks[33] = 0;  // the block size
    const std::vector<std::uint8_t> cases[] = {
        badStep,
        stereo,
        AdpcmWav(tone, 256, 601),  // the fact chunk promises more than the blocks hold
        noBlocks,
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(ParseWav(cases[i]), nullptr) << i;
}

TEST(AudioClipTest, LoadsByPathAndFailsLoudlyOnABrokenFile) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    auto dir = std::filesystem::temp_directory_path() /
               (std::string("kelkka-audio-clips") + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "sounds");
    const auto good = Wav(1, 1, 8000, 16, 4000);
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before it is loaded.
    std::ofstream(dir / "sounds" / "coin.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(good.data()),
               static_cast<std::streamsize>(good.size()));
    std::ofstream(dir / "sounds" / "broken.wav") << "not a sound";
    SetAssetDir(dir);
    Engine engine;
    // The name is given without an extension and still finds coin.wav.
    auto coin = engine.resources().Load<AudioClip>("sounds/coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_FLOAT_EQ(coin->length(), 0.5f);
    // Two loads of one path must return the same clip, not two copies.
    EXPECT_EQ(engine.resources().Load<AudioClip>("sounds/coin.wav"),
              engine.resources().Load<AudioClip>("sounds/coin.wav"));
    EXPECT_EQ(engine.resources().Load<AudioClip>("sounds/none"), nullptr);
    try {
        engine.resources().Load<AudioClip>("sounds/broken");
        ADD_FAILURE() << "a broken clip loaded";
    } catch (const SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("broken.wav: not a WAV file"), std::string::npos)
            << e.what();
    }
    // The asset folder is a global setting, so it is reset before the folder is deleted; later
    // tests would otherwise look in a place that is gone.
    SetAssetDir({});
    std::filesystem::remove_all(dir);
}

TEST(AudioRegistrationTest, EveryAudioComponentIsMadeByItsPlainName) {
    // Components can be created by name only after they are registered.
    RegisterAudioComponents();
    for (const char* name : {"AudioListener", "AudioSource"}) {
        auto c = ComponentRegistry::Instance().Create(name);
        ASSERT_NE(c, nullptr) << name;
        // The name a component reports must match the one it was created by.
        EXPECT_EQ(c->TypeName(), name);
    }
}

}  // namespace
