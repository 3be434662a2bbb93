/*
 * Checks how audio sources keep their playback state as engine frames pass. The fixture writes two
 * short sounds and a copied scene into a temporary asset folder, loads that scene into an engine
 * with the null audio system, and the tests then step frames of 1/60 s and read the sources back.
 * A frame has to run before time, endings or removals show in the model. The last test needs no
 * files: it swaps in a recording back end and builds its clip in memory, to see what a back end is
 * handed each frame.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Wav.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioRegistration.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Paths.h"

using namespace platform;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Writes silent 16-bit mono PCM at 8000 Hz: 0.5 s gives 4000 sample frames, or 8000 bytes of
// samples. The stream is a temporary, so the file is flushed and closed when the statement ends
// and can be read at once.
void WriteWav(const std::filesystem::path& file, float seconds) {
    const auto bytes = audiotest::Wav(1, 1, 8000, 16, static_cast<std::uint32_t>(8000 * seconds));
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

class AudioSourceTest : public ::testing::Test {
protected:
    // The order matters: the component types, the files and the asset folder must be in place
    // before the scene loads, because loading draws on them.
    void SetUp() override {
        RegisterAudioComponents();
        // Sounds are made here rather than kept as binary files in the tree.
        std::filesystem::create_directories(dir / "scenes");
        std::filesystem::create_directories(dir / "sounds");
        std::filesystem::copy_file(std::filesystem::path(AUDIO_TEST_DATA) / "scenes/Sounds.json",
                                   dir / "scenes/Sounds.json",
                                   std::filesystem::copy_options::overwrite_existing);
        WriteWav(dir / "sounds/coin.wav", 0.5f);
        WriteWav(dir / "sounds/wind.wav", 0.5f);
        SetAssetDir(dir);
        system = &engine.AddSystem(std::make_unique<NullAudioSystem>());
        engine.LoadSceneNow("Sounds");
    }
    void TearDown() override {
        // The asset folder is set outside the fixture and would otherwise go on naming a directory
        // that the next line deletes.
        SetAssetDir({});
        std::filesystem::remove_all(dir);
    }
    // The name must belong to an object in the Sounds scene that has an AudioSource, since neither
    // lookup is checked for null.
    AudioSource& Source(const char* name) {
        return *engine.Find(name)->GetComponent<AudioSource>();
    }

    // One folder per test and process: test runs go in parallel.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("kelkka-audio-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
         std::to_string(getpid()));
    Engine engine;
    // Borrowed: the engine holds the unique_ptr, so this is valid for as long as the engine is.
    NullAudioSystem* system = nullptr;
};

TEST_F(AudioSourceTest, AOneShotEndsAfterItsLengthOverItsPitch) {
    AudioSource& coin = Source("Coin");
    EXPECT_FALSE(coin.isPlaying());  // not played on awake
    // The expected length is the clip's 0.5 s divided by the pitch, so pitch 2 ends after 0.25 s,
    // or 15 frames.
    for (const auto& [pitch, seconds] : {std::pair{1.0f, 0.5f}, {2.0f, 0.25f}, {0.5f, 1.0f}}) {
        coin.pitch = pitch;
        coin.Play();
        const int frames = static_cast<int>(seconds * 60.0f);
        engine.RunFrames(frames - 1, kFrame);
        EXPECT_TRUE(coin.isPlaying()) << pitch;
        // The source's time counts seconds of the clip, not of the clock: at pitch 2, 14 frames
        // give 14/60 * 2 = 0.467 s.
        EXPECT_NEAR(coin.time, (frames - 1) * kFrame * pitch, 1e-3) << pitch;
        // One frame reaches the end exactly and the second leaves room for rounding in the summed
        // steps.
        engine.RunFrames(2, kFrame);
        EXPECT_FALSE(coin.isPlaying()) << pitch;
        EXPECT_FLOAT_EQ(coin.time, 0.0f);
    }
    // Sounds run on real time: a frozen game still hears its one-shot end.
    engine.time().SetTimeScale(0.0f);
    coin.pitch = 1.0f;
    coin.Play();
    engine.RunFrames(31, kFrame);
    EXPECT_FALSE(coin.isPlaying());
}

TEST_F(AudioSourceTest, ALoopPlaysOnAndWraps) {
    AudioSource& wind = Source("Ambient");
    EXPECT_TRUE(wind.isPlaying());  // played on awake
    // 45 frames are 0.75 s, which is one full pass of the 0.5 s clip and 0.25 s of the next.
    engine.RunFrames(45, kFrame);
    EXPECT_TRUE(wind.isPlaying());
    EXPECT_NEAR(wind.time, 0.25f, 1e-3f);
}

TEST_F(AudioSourceTest, VolumeStaysWithinZeroAndOne) {
    AudioSource& coin = Source("Coin");
    EXPECT_FLOAT_EQ(coin.volume(), 1.0f);  // 3 in the scene
    EXPECT_FLOAT_EQ(Source("Ambient").volume(), 0.4f);
    for (const auto& [asked, got] : {std::pair{100.0f, 1.0f}, {-0.5f, 0.0f}, {0.74f, 0.74f}}) {
        coin.SetVolume(asked);
        EXPECT_FLOAT_EQ(coin.volume(), got) << asked;
    }
    auto* listener = engine.Find("Main Camera")->GetComponent<AudioListener>();
    EXPECT_FLOAT_EQ(listener->volume(), 1.0f);
    listener->SetVolume(0.3f);
    EXPECT_FLOAT_EQ(listener->volume(), 0.3f);
}

TEST_F(AudioSourceTest, PlayRestartsPauseHoldsAndStopEndsEverything) {
    AudioSource& coin = Source("Coin");
    coin.Play();
    // Taken as a baseline, so the test depends on how much the count grows and not on where it
    // starts.
    const unsigned first = coin.playCount();
    engine.RunFrames(12, kFrame);
    coin.Play();  // a second coin restarts the sound
    EXPECT_EQ(coin.playCount(), first + 1);
    EXPECT_FLOAT_EQ(coin.time, 0.0f);
    engine.RunFrames(6, kFrame);
    coin.Pause();
    EXPECT_FALSE(coin.isPlaying());
    EXPECT_TRUE(coin.isPaused());
    // A whole second is longer than the clip, so a clock that ran on while paused would have ended
    // the sound. Instead it resumes at the 0.1 s reached in the six frames before the pause.
    engine.RunFrames(60, kFrame);
    coin.UnPause();
    EXPECT_TRUE(coin.isPlaying());
    EXPECT_NEAR(coin.time, 0.1f, 1e-3f);

    // Gives the source both a clip and a one-shot in progress, so that Stop has to clear the two
    // of them.
    coin.PlayOneShot(Source("Ambient").clip, 0.5f);
    coin.Stop();
    EXPECT_FALSE(coin.isPlaying());
    EXPECT_TRUE(coin.oneShots().empty());

    AudioSource& silent = Source("Silent");
    silent.Play();  // no clip: nothing to play
    EXPECT_FALSE(silent.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipWithoutChangingIt) {
    AudioSource& silent = Source("Silent");
    auto click = Source("Coin").clip;
    silent.PlayOneShot(click);
    silent.PlayOneShot(click, 0.5f);
    EXPECT_EQ(silent.clip, nullptr);
    // With no clip set, the one-shots alone make the source count as playing.
    EXPECT_TRUE(silent.isPlaying());
    ASSERT_EQ(silent.oneShots().size(), 2u);
    EXPECT_FLOAT_EQ(silent.oneShots()[1].volumeScale, 0.5f);
    engine.RunFrames(31, kFrame);
    EXPECT_FALSE(silent.isPlaying());
    EXPECT_TRUE(silent.oneShots().empty());
}

TEST_F(AudioSourceTest, HidingStopsAndShowingPlaysOnAwakeSourcesAgain) {
    AudioSource& wind = Source("Ambient");
    AudioSource& coin = Source("Coin");
    coin.Play();
    // Both are playing when hidden, one from awake and one from an explicit Play, so what differs
    // after showing them again comes from the play-on-awake setting.
    for (AudioSource* s : {&wind, &coin}) s->object().SetActive(false);
    EXPECT_FALSE(wind.isPlaying());
    EXPECT_FALSE(coin.isPlaying());
    for (AudioSource* s : {&wind, &coin}) s->object().SetActive(true);
    EXPECT_TRUE(wind.isPlaying());
    EXPECT_FALSE(coin.isPlaying());
}

TEST_F(AudioSourceTest, TheSystemForgetsDestroyedSources) {
    EXPECT_EQ(system->sources().size(), 3u);
    engine.Destroy(*engine.Find("Coin"));
    engine.Frame(kFrame);
    EXPECT_EQ(system->sources().size(), 2u);
    // Two sources were left, so a count of three and not five shows that loading the scene
    // replaced the old ones.
    engine.LoadSceneNow("Sounds");
    EXPECT_EQ(system->sources().size(), 3u);
}

// A back end that writes down what it was asked to play, as a device back end would see it.
class ListeningAudio : public AudioSystem {
public:
    // Copies of the values as they stood in that frame, because the source itself goes on
    // changing.
    struct Seen {
        const AudioSource* source;
        unsigned playCount;
        bool playing;
        float volume;
    };
    std::vector<Seen> seen;
    std::vector<const AudioSource*> removed;

protected:
    // The entry is recorded before the clock moves, so it shows the state at the start of the
    // step.
    void UpdateSource(AudioSource& source, float dt) override {
        seen.push_back({&source, source.playCount(), source.isPlaying(), source.volume()});
        source.AdvancePlayback(dt);
    }
    // The pointer is kept for comparing and is not dereferenced later, when the source may be
    // gone.
    void SourceRemoved(AudioSource& source) override { removed.push_back(&source); }
};

TEST(AudioSystemTest, BackEndSeesEverySourceEachFrameWithItsRestartsAndRemovals) {
    RegisterAudioComponents();
    Engine engine;
    auto& audio = engine.AddSystem(std::make_unique<ListeningAudio>());
    Object& o = engine.CreateObject("Coin");
    // The object stays inactive while the source is set up, so it does not wake before its clip
    // and playOnAwake are in place. The play count of exactly 2 below relies on this.
    o.SetActive(false);
    auto* source = o.AddComponent<AudioSource>();
    source->clip = std::make_shared<AudioClip>();
    source->clip->channels = 1;
    source->clip->frequency = 100;
    source->clip->bitsPerSample = 8;
    source->clip->data.resize(50);  // half a second
    source->playOnAwake = false;
    o.SetActive(true);

    source->Play();
    source->Play();  // two coins in one frame: the back end must restart once more
    source->SetVolume(0.25f);
    engine.Frame(kFrame);
    ASSERT_EQ(audio.seen.size(), 1u);
    EXPECT_EQ(audio.seen[0].source, source);
    EXPECT_EQ(audio.seen[0].playCount, 2u);
    EXPECT_TRUE(audio.seen[0].playing);
    EXPECT_FLOAT_EQ(audio.seen[0].volume, 0.25f);
    // With the frame above this makes 31 entries. The last is recorded after 30 steps of 1/60 s,
    // just when the 0.5 s clip has run out.
    engine.RunFrames(30, kFrame);
    EXPECT_FALSE(audio.seen.back().playing);  // its clock ended it after half a second

    engine.Destroy(o);
    engine.Frame(kFrame);
    EXPECT_EQ(audio.removed, std::vector<const AudioSource*>{source});
    EXPECT_TRUE(audio.sources().empty());
}

}  // namespace
