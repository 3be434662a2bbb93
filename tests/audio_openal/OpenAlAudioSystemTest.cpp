// The OpenAL back end on OpenAL Soft's null device: what the audio models hold reaches the
// device voices, sounds end, voices are shared out and taken back.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/openal/OpenAlAudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

// Longer than the other suite's step, and used both as the model's step and as the real sleep in
// RunFor.
constexpr double kFrame = 0.02;

// A tone of `seconds`, mono 16-bit.
std::shared_ptr<AudioClip> Tone(float seconds) {
    // One second gives 22050 samples, or 44100 bytes. Each sample is stored low byte first, as
    // 16-bit WAV data is, and a step of 0.1 radians per sample makes a tone of about 351 Hz.
    auto clip = std::make_shared<AudioClip>();
    clip->channels = 1;
    clip->frequency = 22050;
    clip->bitsPerSample = 16;
    const int n = static_cast<int>(seconds * static_cast<float>(clip->frequency));
    for (int i = 0; i < n; ++i) {
        const auto v = static_cast<std::int16_t>(8000.0 * std::sin(i * 0.1));
        clip->data.push_back(static_cast<std::uint8_t>(v & 0xff));
        clip->data.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
    }
    return clip;
}

// Queries go to the current OpenAL context, so the voice must belong to it. If the call fails, 0
// remains, which is none of the source states.
ALint State(ALuint voice) {
    ALint state = 0;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    return state;
}
// The starting value of -1 remains if the query fails, and no gain or pitch can equal it.
float Getf(ALuint voice, ALenum what) {
    float v = -1.0f;
    alGetSourcef(voice, what, &v);
    return v;
}

class OpenAlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before OpenAL is first used in the process, since the driver list is read
        // once.
        setenv("ALSOFT_DRIVERS", "null", 1);
        std::unique_ptr<OpenAlAudioSystem> opened = OpenAlAudioSystem::Open();
        ASSERT_NE(opened, nullptr);
        // Read straight after Open, while the context it made is still the current one.
        context = alcGetCurrentContext();
        audio = &engine.AddSystem(std::move(opened));
    }

    // The source wakes as it is added, before its clip is set, so nothing starts by itself and
    // each test calls Play. The clip may be null for sources that are used for one-shots. The
    // engine owns the returned source.
    AudioSource& NewSource(std::shared_ptr<AudioClip> clip, bool loop) {
        auto* source = engine.CreateObject("Sound").AddComponent<AudioSource>();
        source->clip = std::move(clip);
        source->loop = loop;
        return *source;
    }

    // Frames in step with real time, so the device's clock and the models' agree.
    void RunFor(double seconds) {
        // 0.4 s makes about 20 frames. A sleep may last longer than asked, so the device can get
        // somewhat ahead of the models, and tests that use this need loose bounds.
        for (double t = 0; t < seconds; t += kFrame) {
            std::this_thread::sleep_for(std::chrono::duration<double>(kFrame));
            engine.Frame(kFrame);
        }
    }

    Engine engine;
    OpenAlAudioSystem* audio = nullptr;
    ALCcontext* context = nullptr;  // the one the system opened
};

TEST_F(OpenAlTest, PlayStateVolumePitchAndLoopReachTheVoice) {
    AudioSource& source = NewSource(Tone(1.0f), true);
    EXPECT_EQ(audio->ClipVoice(source), 0u) << "no clip yet when it woke, so nothing plays";
    source.SetVolume(0.4f);
    source.pitch = 1.5f;
    source.Play();
    // Play changes the model, and the frame carries that state to the device, so the voice is
    // looked up after it.
    engine.Frame(kFrame);
    const ALuint voice = audio->ClipVoice(source);
    ASSERT_NE(voice, 0u);
    EXPECT_EQ(State(voice), AL_PLAYING);
    EXPECT_FLOAT_EQ(Getf(voice, AL_GAIN), 0.4f);
    EXPECT_FLOAT_EQ(Getf(voice, AL_PITCH), 1.5f);
    ALint looping = 0;
    alGetSourcei(voice, AL_LOOPING, &looping);
    EXPECT_EQ(looping, AL_TRUE);

    // Changes while it plays reach the same voice the next frame.
    source.SetVolume(0.7f);
    source.pitch = 0.8f;
    source.loop = false;
    engine.Frame(kFrame);
    EXPECT_EQ(audio->ClipVoice(source), voice);
    EXPECT_FLOAT_EQ(Getf(voice, AL_GAIN), 0.7f);
    EXPECT_FLOAT_EQ(Getf(voice, AL_PITCH), 0.8f);
    alGetSourcei(voice, AL_LOOPING, &looping);
    EXPECT_EQ(looping, AL_FALSE);

    source.Pause();
    engine.Frame(kFrame);
    EXPECT_EQ(State(voice), AL_PAUSED);
    source.UnPause();
    engine.Frame(kFrame);
    EXPECT_EQ(State(voice), AL_PLAYING);

    // The voice id from before is kept for the checks below: the source no longer has a voice, but
    // the device voice still exists and can be asked for its state.
    source.Stop();
    engine.Frame(kFrame);
    EXPECT_EQ(audio->ClipVoice(source), 0u);
    EXPECT_EQ(State(voice), AL_STOPPED);
    EXPECT_EQ(audio->voicesInUse(), 0u);
}

TEST_F(OpenAlTest, PlayAgainRestartsFromTheBeginning) {
    AudioSource& source = NewSource(Tone(2.0f), false);
    source.Play();
    RunFor(0.4);
    const ALuint voice = audio->ClipVoice(source);
    ASSERT_NE(voice, 0u);
    // The bound is far below the 0.4 s that was run, because the device advances on real time and
    // its offset does not match the model's exactly.
    EXPECT_GT(Getf(voice, AL_SEC_OFFSET), 0.15f);
    source.Play();
    engine.Frame(kFrame);
    // Asked for again because a restart may use another voice. Only the position near the start
    // matters here.
    const ALuint again = audio->ClipVoice(source);
    ASSERT_NE(again, 0u);
    EXPECT_EQ(State(again), AL_PLAYING);
    EXPECT_LT(Getf(again, AL_SEC_OFFSET), 0.1f);
}

TEST_F(OpenAlTest, ListenerVolumeIsTheMasterGain) {
    auto* listener = engine.CreateObject("Camera").AddComponent<AudioListener>();
    listener->SetVolume(0.25f);
    engine.Frame(kFrame);
    float gain = -1.0f;
    alGetListenerf(AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.25f);
}

TEST_F(OpenAlTest, OneShotSoundsEndOnTheDeviceAndInTheModel) {
    AudioSource& clipSource = NewSource(Tone(0.08f), false);
    clipSource.Play();
    AudioSource& shotSource = NewSource(nullptr, false);
    shotSource.SetVolume(0.5f);
    const std::shared_ptr<AudioClip> click = Tone(0.08f);
    shotSource.PlayOneShot(click, 0.6f);
    shotSource.PlayOneShot(click);
    engine.Frame(kFrame);

    const ALuint clipVoice = audio->ClipVoice(clipSource);
    const std::vector<ALuint> shots = audio->ShotVoices(shotSource);
    ASSERT_NE(clipVoice, 0u);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_NE(shots[0], shots[1]);
    // A one-shot's gain is the source volume times its own scale: 0.5 * 0.6 = 0.3. The second was
    // played without a scale and keeps the source's 0.5.
    EXPECT_FLOAT_EQ(Getf(shots[0], AL_GAIN), 0.3f);
    EXPECT_FLOAT_EQ(Getf(shots[1], AL_GAIN), 0.5f);
    // Just 0.04 s of the 0.08 s sounds have passed in the model after this frame, so both
    // one-shots must still hold the same voices.
    engine.Frame(kFrame);
    EXPECT_EQ(audio->ShotVoices(shotSource), shots)
        << "the same sounds go on, none is started again";

    // Real time has to pass here, since the device ends its voices by its own clock and not by the
    // frames' step.
    RunFor(0.4);
    EXPECT_FALSE(clipSource.isPlaying());
    EXPECT_FALSE(shotSource.isPlaying());
    EXPECT_EQ(State(clipVoice), AL_STOPPED);
    EXPECT_EQ(audio->voicesInUse(), 0u) << "ended voices go back to the pool";
}

TEST_F(OpenAlTest, StopSilencesOneShotsAtOnce) {
    AudioSource& source = NewSource(nullptr, false);
    source.PlayOneShot(Tone(1.0f));
    engine.Frame(kFrame);
    ASSERT_EQ(audio->ShotVoices(source).size(), 1u);
    // Remembered now, because the list is empty once the source has stopped. The one-second tone
    // cannot end by itself within these two frames.
    const ALuint voice = audio->ShotVoices(source)[0];
    source.Stop();
    engine.Frame(kFrame);
    EXPECT_TRUE(audio->ShotVoices(source).empty());
    EXPECT_EQ(State(voice), AL_STOPPED);
}

TEST_F(OpenAlTest, SixteenEngineSourcesPlayAtOnce) {
    const std::shared_ptr<AudioClip> loop = Tone(0.5f);
    std::vector<AudioSource*> bank;
    for (int i = 0; i < 16; ++i) {
        AudioSource& source = NewSource(loop, true);
        // Pitches run from 0.8 to 1.55, all different, so a voice given to the wrong source shows
        // up in the pitch check.
        source.pitch = 0.8f + 0.05f * static_cast<float>(i);
        source.Play();
        bank.push_back(&source);
    }
    // Even the slowest source, at pitch 0.8, needs 0.5 / 0.8 = 0.625 s for one pass, so each of
    // them has wrapped by now.
    RunFor(0.7);  // past the clip's length: loops go on
    std::vector<ALuint> voices;
    for (AudioSource* source : bank) {
        const ALuint voice = audio->ClipVoice(*source);
        ASSERT_NE(voice, 0u);
        EXPECT_EQ(State(voice), AL_PLAYING);
        EXPECT_FLOAT_EQ(Getf(voice, AL_PITCH), source->pitch);
        voices.push_back(voice);
    }
    // std::unique finds only neighbouring duplicates, so the ids are sorted first. Getting the end
    // back means that no two sources share a voice.
    std::sort(voices.begin(), voices.end());
    EXPECT_EQ(std::unique(voices.begin(), voices.end()), voices.end());
    EXPECT_EQ(audio->voicesInUse(), 16u);

    // The pointers in bank must not be used after this loop, as their objects are on the way out.
    for (AudioSource* source : bank) engine.Destroy(source->object());
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    EXPECT_EQ(audio->voicesInUse(), 0u) << "destroyed sources give their voices back";
}

TEST_F(OpenAlTest, SoundsPastTheVoiceCapWaitSilentlyForAFreeVoice) {
    LogCapture log;
    const std::shared_ptr<AudioClip> loop = Tone(0.5f);
    std::vector<AudioSource*> sources;
    // One source more than there are voices. They loop, so none frees its voice by ending, and the
    // last one created is the one left waiting.
    for (size_t i = 0; i < OpenAlAudioSystem::kMaxVoices + 1; ++i) {
        AudioSource& source = NewSource(loop, true);
        source.Play();
        sources.push_back(&source);
    }
    engine.Frame(kFrame);
    EXPECT_EQ(audio->voicesInUse(), OpenAlAudioSystem::kMaxVoices);
    EXPECT_EQ(audio->ClipVoice(*sources.back()), 0u);
    EXPECT_TRUE(sources.back()->isPlaying()) << "the model plays on without a voice";
    EXPECT_TRUE(log.Contains("Audio: more sounds at once"));

    sources.front()->Stop();
    // Two frames let the stopped source give up its voice in one and the waiting source take it in
    // the next, so the test does not depend on the order in which sources are updated.
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    EXPECT_NE(audio->ClipVoice(*sources.back()), 0u);
}

TEST_F(OpenAlTest, EveryClipFormatIsUploadedOnceAndShared) {
    struct Case {
        int channels, bits;
        bool floats;
        int deviceBits;  // floats go up as 16-bit integers
    };
    for (const Case c : {Case{1, 8, false, 8}, Case{1, 16, false, 16}, Case{2, 16, false, 16},
                         Case{1, 32, true, 16}}) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.bits << " bits");
        auto clip = std::make_shared<AudioClip>();
        clip->channels = c.channels;
        clip->frequency = 11025;
        clip->bitsPerSample = c.bits;
        clip->floatSamples = c.floats;
        // One second of zero bytes: 11025 for 8-bit mono and 44100 for 16-bit stereo or 32-bit
        // mono.
        clip->data.assign(static_cast<size_t>(11025 * c.channels * c.bits / 8), 0);
        AudioSource& first = NewSource(clip, true);
        AudioSource& second = NewSource(clip, true);
        first.Play();
        second.Play();
        engine.Frame(kFrame);
        ASSERT_NE(audio->ClipVoice(first), 0u);
        ALint buffer = 0, otherBuffer = 0, channels = 0, bits = 0, frequency = 0;
        // Both sources hold the same clip object, so equal buffer ids show that its samples were
        // uploaded once.
        alGetSourcei(audio->ClipVoice(first), AL_BUFFER, &buffer);
        alGetSourcei(audio->ClipVoice(second), AL_BUFFER, &otherBuffer);
        EXPECT_EQ(buffer, otherBuffer);
        alGetBufferi(static_cast<ALuint>(buffer), AL_CHANNELS, &channels);
        alGetBufferi(static_cast<ALuint>(buffer), AL_BITS, &bits);
        alGetBufferi(static_cast<ALuint>(buffer), AL_FREQUENCY, &frequency);
        EXPECT_EQ(channels, c.channels);
        EXPECT_EQ(bits, c.deviceBits);
        EXPECT_EQ(frequency, 11025);
        // The sources stay in the engine for the later cases, so they are stopped here to keep
        // them from holding voices.
        first.Stop();
        second.Stop();
    }
}

TEST_F(OpenAlTest, AClipTheDeviceCannotTakeIsSilentButKeepsItsClock) {
    LogCapture log;
    auto clip = std::make_shared<AudioClip>();
    clip->channels = 3;
    clip->frequency = 22050;
    clip->bitsPerSample = 16;
    // Three channels of 16 bits take 6 bytes per sample frame, so these 13230 bytes are 2205
    // frames, a tenth of a second at 22050 Hz.
    clip->data.assign(22050 * 6 / 10, 0);  // 0.1 s
    AudioSource& source = NewSource(clip, false);
    source.Play();
    engine.Frame(kFrame);
    EXPECT_EQ(audio->ClipVoice(source), 0u);
    EXPECT_TRUE(log.Contains("Audio: cannot play a clip of 3 channels"));
    EXPECT_TRUE(source.isPlaying());
    // No sleep is needed, as no voice is involved and the model's clock runs on the frame step.
    // With the frame above this makes 11 * 0.02 = 0.22 s, past the clip's end.
    for (int i = 0; i < 10; ++i) engine.Frame(kFrame);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(OpenAlTest, TwoEnginesWithTheirOwnDevicesDoNotMixUpTheirVoices) {
    Engine other;
    OpenAlAudioSystem& otherAudio = other.AddSystem(OpenAlAudioSystem::Open());
    // Opening the second system made its context the current one, so it has to be picked up here,
    // before any frame can switch it.
    ALCcontext* otherContext = alcGetCurrentContext();
    ASSERT_NE(otherContext, context);
    auto* otherSource = other.CreateObject("Sound").AddComponent<AudioSource>();
    otherSource->clip = Tone(1.0f);
    otherSource->SetVolume(0.3f);
    otherSource->Play();

    AudioSource& source = NewSource(Tone(1.0f), true);
    source.SetVolume(0.9f);
    source.Play();
    // Frames of the two engines alternate, so each system has to reach its own device even though
    // the other one ran last. The differing gains of 0.9 and 0.3 would reveal a mix-up.
    engine.Frame(kFrame);
    other.Frame(kFrame);
    engine.Frame(kFrame);

    // Each voice lives on its own engine's device.
    alcMakeContextCurrent(context);
    EXPECT_FLOAT_EQ(Getf(audio->ClipVoice(source), AL_GAIN), 0.9f);
    // Voice ids belong to a context and both devices may use the same numbers, so the right
    // context is made current before each query.
    alcMakeContextCurrent(otherContext);
    EXPECT_FLOAT_EQ(Getf(otherAudio.ClipVoice(*otherSource), AL_GAIN), 0.3f);
}

TEST(OpenAlFallback, NoDeviceFallsBackToTheNullBackEndWithALogLine) {
    // OpenAL reads its driver list once per process, so this runs in a fresh one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit code, 0 when it got the null back end and also logged the
    // line, because a failed expectation inside it would not reach this process.
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
            LogCapture log;
            std::unique_ptr<AudioSystem> system = OpenAlAudioSystem::OpenOrNull();
            const bool isNull = dynamic_cast<NullAudioSystem*>(system.get()) != nullptr;
            std::exit(isNull && log.Contains("Audio: no sound device") ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace platform
