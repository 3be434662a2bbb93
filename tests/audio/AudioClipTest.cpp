#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Wav.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioRegistration.h"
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
        EXPECT_EQ(clip->floatSamples, c.format == 3);
        EXPECT_EQ(clip->samples(), static_cast<int>(c.frames));
        EXPECT_FLOAT_EQ(clip->length(), c.length);
        EXPECT_EQ(clip->data.size(), c.frames * c.channels * c.bits / 8);
    }
}

TEST(AudioClipTest, RefusesWhatItCannotPlay) {
    auto truncated = Wav(1, 1, 8000, 16, 800);
    truncated.resize(truncated.size() - 10);
    auto noFormat = Wav(1, 1, 8000, 16, 10);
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

TEST(AudioClipTest, LoadsByPathAndFailsLoudlyOnABrokenFile) {
    auto dir = std::filesystem::temp_directory_path() /
               (std::string("kelkka-audio-clips") + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "sounds");
    const auto good = Wav(1, 1, 8000, 16, 4000);
    std::ofstream(dir / "sounds" / "coin.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(good.data()),
               static_cast<std::streamsize>(good.size()));
    std::ofstream(dir / "sounds" / "broken.wav") << "not a sound";
    SetAssetDir(dir);
    Engine engine;
    auto coin = engine.resources().Load<AudioClip>("sounds/coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_FLOAT_EQ(coin->length(), 0.5f);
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
    SetAssetDir({});
    std::filesystem::remove_all(dir);
}

TEST(AudioRegistrationTest, EveryAudioComponentIsMadeByItsPlainName) {
    RegisterAudioComponents();
    for (const char* name : {"AudioListener", "AudioSource"}) {
        auto c = ComponentRegistry::Instance().Create(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->TypeName(), name);
    }
}

}  // namespace
