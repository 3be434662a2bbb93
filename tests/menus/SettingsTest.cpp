// The settings: the panel shows and stores them, and the race scene applies them, loads
// itself a second time on every entry and keeps one race music playing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "menus/SettingsChoices.h"
#include "menus/SettingsMenu.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/EngineSystem.h"
#include "platform/render/Screen.h"
#include "platform/services/prefs/PrefsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "race/GameManager.h"
#include "race/Pause.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"
#include "support/TempDir.h"

namespace {

using savedstate::SPrefs;
namespace keys = savedstate::keys;

TEST(SettingsChoicesTest, LabelsAndTwoStateValues) {
    const struct {
        int value;
        const char* resolution;  // nullptr: no label
        const char* quality;
    } rows[] = {
        {0, "500P", "Low"}, {1, "720P", nullptr}, {2, "1080P", nullptr}, {3, nullptr, "Medium"},
        {4, nullptr, nullptr}, {5, nullptr, "High"}, {-1, nullptr, nullptr}, {6, nullptr, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        const auto resolution = kelkka::ResolutionLabel(row.value);
        const auto quality = kelkka::QualityLabel(row.value);
        EXPECT_EQ(resolution.has_value(), row.resolution != nullptr);
        if (resolution && row.resolution) {
            EXPECT_EQ(*resolution, row.resolution);
        }
        EXPECT_EQ(quality.has_value(), row.quality != nullptr);
        if (quality && row.quality) {
            EXPECT_EQ(*quality, row.quality);
        }
    }
    for (int stored : {0, 1, 2, 4, 7, -3}) EXPECT_FALSE(kelkka::SettingIsOn(stored)) << stored;
    EXPECT_TRUE(kelkka::SettingIsOn(3));
    EXPECT_EQ(kelkka::StoredSetting(true), 3);
    EXPECT_EQ(kelkka::StoredSetting(false), 0);
}

// Counts scene replacements, as the engine reports them to its systems.
class SceneLoadCounter : public platform::EngineSystem {
public:
    void SceneChanging(platform::Engine&) override { ++loads; }
    int loads = 0;
};

// Runs a call from within the next frame, as a button's press does.
class InFrame : public platform::Component {
public:
    std::function<void()> call;
    void Update() override {
        if (call) std::exchange(call, nullptr)();
    }
};

class PlayerSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<kelkka::Game>(kelkka::GameOptions{.headless = true, .dataDir = dir.Path()});
        counter = &game->engine().AddSystem(std::make_unique<SceneLoadCounter>());
    }
    void TearDown() override {
        game.reset();
        platform::SetActivePrefsStore(nullptr);
    }
    platform::Engine& engine() { return game->engine(); }
    platform::Object& Panel(const std::string& path = "") {
        platform::Object* o = engine().FindIncludingInactive("Canvas/SettingsPanel" + path);
        if (!o) throw std::runtime_error("no Canvas/SettingsPanel" + path);
        return *o;
    }
    template <class T>
    T& Control(const std::string& path) {
        T* c = Panel("/Panel/" + path).GetComponent<T>();
        if (!c) throw std::runtime_error("no control at " + path);
        return *c;
    }
    std::string Label(const std::string& path) { return Control<platform::Text>(path).text; }
    void Press(const std::string& path) { ASSERT_TRUE(Control<platform::Button>(path).Click()); }
    void OpenPanel() {
        game->LoadScene("SettingsDemo");
        game->Step(1);
    }
    // The race's retry button, pressed during a frame.
    void RetryInFrame() {
        auto* pause = game->Find<kelkka::Pause>();
        ASSERT_NE(pause, nullptr);
        engine().CreateObject("Press").AddComponent<InFrame>()->call = [pause] { pause->Retry(); };
    }
    platform::Object* DistanceBar() { return engine().FindIncludingInactive("Root/Canvas/HUD/DistanceBar"); }
    platform::AudioSource* CoinSound() {
        return engine().FindIncludingInactive("Root/GameManager")->GetComponent<platform::AudioSource>();
    }
    // The race music objects left in the engine.
    std::vector<platform::Object*> Music() {
        std::vector<platform::Object*> found;
        for (const auto& o : engine().objects()) {
            if (o->name == "LevelMusic(Clone)" && !o->destroyed()) found.push_back(o.get());
        }
        return found;
    }

    testsupport::TempDir dir;
    std::unique_ptr<kelkka::Game> game;
    SceneLoadCounter* counter = nullptr;
};

TEST_F(PlayerSettingsTest, ThePanelShowsTheStore) {
    // An empty store: switches off but the ghosts, volumes 0, "Low" for the missing quality.
    OpenPanel();
    EXPECT_FALSE(Control<platform::Toggle>("ShowDistance").isOn());
    EXPECT_FALSE(Control<platform::Toggle>("CoinAudio").isOn());
    EXPECT_TRUE(Control<platform::Toggle>("Ghosts").isOn());
    EXPECT_FLOAT_EQ(Control<platform::Slider>("EngineVolume").value(), 0.0f);
    EXPECT_EQ(Label("CurrentQuality"), "Low");
    EXPECT_EQ(Label("CurrentResolution"), "500P");

    SPrefs::SetInt(keys::ShowDistance, 3);
    SPrefs::SetInt(keys::CoinAudio, 1);  // only 3 is on
    SPrefs::SetInt(keys::Ghosts, 0);
    SPrefs::SetFloat(keys::EngineVolume, 0.3f);
    SPrefs::SetFloat(keys::MusicVolume, 0.6f);
    SPrefs::SetInt(keys::Resolution, 1);
    SPrefs::SetInt(keys::Quality, 5);
    OpenPanel();
    EXPECT_TRUE(Control<platform::Toggle>("ShowDistance").isOn());
    EXPECT_FALSE(Control<platform::Toggle>("CoinAudio").isOn());
    EXPECT_FALSE(Control<platform::Toggle>("Ghosts").isOn());
    EXPECT_FLOAT_EQ(Control<platform::Slider>("EngineVolume").value(), 0.3f);
    EXPECT_FLOAT_EQ(Control<platform::Slider>("MusicVolume").value(), 0.6f);
    EXPECT_EQ(Label("CurrentResolution"), "720P");
    EXPECT_EQ(Label("CurrentQuality"), "High");
    // Opening stores nothing.
    EXPECT_EQ(SPrefs::GetInt(keys::CoinAudio), 1);

    // Values outside the tables leave the labels as the panel was made.
    SPrefs::SetInt(keys::Resolution, 9);
    SPrefs::SetInt(keys::Quality, 2);
    OpenPanel();
    EXPECT_EQ(Label("CurrentResolution"), "1080P");
    EXPECT_EQ(Label("CurrentQuality"), "Low");
}

TEST_F(PlayerSettingsTest, AfterARestartTheStoredQualityIsInForce) {
    // A restart starts from the screen's own default (the top level); the menu and a race
    // then put the stored choice in force, the level the panel labels. A new player, with no
    // choice stored, keeps the top level.
    const struct {
        int stored;  // -1: no key, as for a new player
        int level;
    } rows[] = {{-1, platform::Screen::kQualityLevelCount - 1}, {0, 0}, {3, 3}, {5, 5},
                {9, platform::Screen::kQualityLevelCount - 1}};
    for (const char* scene : {"MainMenu", "Level0"}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(scene) + " " + std::to_string(row.stored));
            if (row.stored < 0) {
                SPrefs::DeleteKey(keys::Quality);
            } else {
                SPrefs::SetInt(keys::Quality, row.stored);
            }
            game.reset();
            platform::SetActivePrefsStore(nullptr);
            game = std::make_unique<kelkka::Game>(kelkka::GameOptions{.headless = true, .dataDir = dir.Path()});
            ASSERT_EQ(platform::Screen::Of(engine()).qualityLevel(), platform::Screen::kQualityLevelCount - 1);
            game->LoadScene(scene);
            game->Step(1);
            EXPECT_EQ(platform::Screen::Of(engine()).qualityLevel(), row.level);
        }
    }
}

TEST_F(PlayerSettingsTest, SwitchesStoreThreeOrZeroOnceTheFrameIsOver) {
    SPrefs::SetInt(keys::ShowDistance, 3);
    OpenPanel();
    for (const char* name : {"ShowDistance", "CoinAudio", "Ghosts"}) {
        SCOPED_TRACE(name);
        auto& toggle = Control<platform::Toggle>(name);
        for (int expected : {toggle.isOn() ? 0 : 3, toggle.isOn() ? 3 : 0}) {
            const int before = SPrefs::GetInt(std::string(name), -1);
            ASSERT_TRUE(toggle.Click());
            EXPECT_EQ(SPrefs::GetInt(std::string(name), -1), before);
            game->Step(1);
            EXPECT_EQ(SPrefs::GetInt(std::string(name), -1), expected);
        }
    }
}

TEST_F(PlayerSettingsTest, ChoicesAndVolumesAreStoredAtOnce) {
    OpenPanel();
    Press("Resolution720P");
    EXPECT_EQ(SPrefs::GetInt(keys::Resolution, -1), 1);
    EXPECT_EQ(Label("CurrentResolution"), "720P");
    Press("Resolution1080P");
    EXPECT_EQ(SPrefs::GetInt(keys::Resolution, -1), 2);
    EXPECT_EQ(Label("CurrentResolution"), "1080P");

    const platform::Screen& screen = platform::Screen::Of(engine());
    const struct {
        const char* button;
        int level;
    } qualities[] = {{"QualityMedium", 3}, {"QualityLow", 0}, {"QualityHigh", 5}};
    for (const auto& q : qualities) {
        Press(q.button);
        EXPECT_EQ(SPrefs::GetInt(keys::Quality, -1), q.level) << q.button;
        EXPECT_EQ(Label("CurrentQuality"), std::string(q.button).substr(7));
        EXPECT_EQ(screen.qualityLevel(), q.level) << q.button;
    }

    Control<platform::Slider>("EngineVolume").SetValue(0.25f);
    Control<platform::Slider>("MusicVolume").SetValue(0.8f);
    EXPECT_FLOAT_EQ(SPrefs::GetFloat(keys::EngineVolume), 0.25f);
    EXPECT_FLOAT_EQ(SPrefs::GetFloat(keys::MusicVolume), 0.8f);

    Press("Close");
    EXPECT_FALSE(Panel().activeSelf());
}

TEST_F(PlayerSettingsTest, TurningTheDistanceBarOffHidesItInTheRace) {
    SPrefs::SetInt(keys::ShowDistance, 3);
    SPrefs::SetInt(keys::CoinAudio, 3);
    game->LoadScene("Level0");
    ASSERT_NE(DistanceBar(), nullptr);
    EXPECT_TRUE(DistanceBar()->activeSelf());
    EXPECT_FLOAT_EQ(CoinSound()->volume(), 1.0f);

    OpenPanel();
    ASSERT_TRUE(Control<platform::Toggle>("ShowDistance").Click());
    ASSERT_TRUE(Control<platform::Toggle>("CoinAudio").Click());
    game->Step(1);
    EXPECT_TRUE(SPrefs::HasKey(keys::ShowDistance));
    EXPECT_EQ(SPrefs::GetInt(keys::ShowDistance, -1), 0);
    game->LoadScene("Level0");
    EXPECT_FALSE(DistanceBar()->activeSelf());
    EXPECT_FLOAT_EQ(CoinSound()->volume(), 0.0f);
}

TEST_F(PlayerSettingsTest, EveryRaceEntryLoadsTheSceneTwiceAndTheRunIsInTheSecond) {
    game->LoadScene("Level0");
    EXPECT_EQ(counter->loads, 2);
    EXPECT_EQ(SPrefs::GetInt(keys::Loaded), 7);
    auto* gm = game->Find<kelkka::GameManager>();
    ASSERT_NE(gm, nullptr);
    game->Step(120);
    EXPECT_EQ(counter->loads, 2);
    EXPECT_EQ(SPrefs::GetInt(keys::Loaded), 7);
    EXPECT_EQ(game->Find<kelkka::GameManager>(), gm);

    // A retry from within the race is an entry too: loaded twice, once a frame.
    RetryInFrame();
    game->Step(1);
    EXPECT_EQ(counter->loads, 3);
    EXPECT_EQ(SPrefs::GetInt(keys::Loaded), 7);  // left as it was until the new copy starts
    game->Step(1);
    EXPECT_EQ(counter->loads, 4);
    EXPECT_EQ(SPrefs::GetInt(keys::Loaded), 3);
    game->Step(60);
    EXPECT_EQ(counter->loads, 4);
    EXPECT_EQ(SPrefs::GetInt(keys::Loaded), 7);
}

TEST_F(PlayerSettingsTest, OneRaceMusicPlaysOnThroughRetriesAndRaces) {
    SPrefs::SetFloat(keys::MusicVolume, 0.4f);
    game->LoadScene("Level0");
    EXPECT_TRUE(Music().empty());  // started once the first frame is over
    game->Step(1);
    ASSERT_EQ(Music().size(), 1u);
    platform::Object* music = Music().front();
    auto* source = music->GetComponent<platform::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(music->keptAcrossLoads());
    EXPECT_TRUE(source->loop);
    EXPECT_TRUE(source->isClipPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 0.4f);

    RetryInFrame();
    game->Step(5);
    ASSERT_EQ(Music().size(), 1u);
    EXPECT_EQ(Music().front(), music);
    EXPECT_TRUE(source->isClipPlaying());

    // Through a menu and into another course: the same music, at the volume now stored.
    SPrefs::SetFloat(keys::MusicVolume, 0.7f);
    OpenPanel();
    game->LoadScene("Level1");
    game->Step(1);
    ASSERT_EQ(Music().size(), 1u);
    EXPECT_EQ(Music().front(), music);
    EXPECT_FLOAT_EQ(source->volume(), 0.7f);

    // Once the main menu has removed it, the next race starts exactly one again.
    engine().Destroy(*music);
    game->Step(1);
    EXPECT_TRUE(Music().empty());
    game->LoadScene("Level0");
    game->Step(3);
    ASSERT_EQ(Music().size(), 1u);
    EXPECT_FLOAT_EQ(Music().front()->GetComponent<platform::AudioSource>()->volume(), 0.7f);
}

// A course with a tune of its own plays it, a retry carries it on where it was, and the next
// course, entered with the music still going, switches to its own tune.
TEST_F(PlayerSettingsTest, EachCourseHasItsTuneAndARetryKeepsItGoing) {
    game->LoadScene("Level3");
    game->Step(60);
    ASSERT_EQ(Music().size(), 1u);
    auto* source = Music().front()->GetComponent<platform::AudioSource>();
    ASSERT_TRUE(source && source->clip);
    EXPECT_NEAR(source->clip->length(), 13.91f, 0.01f);  // music/valley
    const float played = source->time;
    EXPECT_GT(played, 0.0f);

    RetryInFrame();
    game->Step(5);
    ASSERT_EQ(Music().size(), 1u);
    EXPECT_GT(source->time, played);
    EXPECT_TRUE(source->isClipPlaying());

    OpenPanel();
    game->LoadScene("Level0");
    game->Step(1);
    ASSERT_EQ(Music().size(), 1u);
    EXPECT_NEAR(source->clip->length(), 12.8f, 0.01f);  // music/race
}

}  // namespace
