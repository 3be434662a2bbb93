#include "app/Game.h"

#include <chrono>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <SDL.h>

#include "ads/house/HouseAdPlugin.h"
#include "ads/house/HouseRewardBasedVideoAd.h"
#include "ads/plugin/RewardBasedVideoAd.h"
#include "ads/plugin/ScriptedAdPlugin.h"
#include "app/RaceRecorder.h"
#include "app/Registration.h"
#include "online/ReplayUploads.h"
#include "platform/audio/openal/OpenAlAudioSystem.h"
#include "platform/core/Paths.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Screen.h"
#include "platform/services/http/ScriptedHttp.h"
#include "platform/services/prefs/PlayerNotice.h"
#include "platform/services/prefs/PrefsStore.h"
#include "platform/services/sharing/ExternalLinks.h"
#include "platform/services/sharing/ShareSheet.h"
#include "platform/services/windowed/WindowedServices.h"
#include "platform/window/SdlLinks.h"
#include "platform/window/WindowlessEvents.h"
#include "presentation/ScreenFitting.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"
#include "app/BestRuns.h"
#include "app/DownloadedCrewGhost.h"
#include "app/RaceRecorder.h"
#include "online/ReplayUploads.h"
#include "race/ghost/GhostRiders.h"
#include "racestate/RaceState.h"
#include "replay/InputTape.h"

namespace kelkka {

namespace {

// A race load frees one copy of the course and builds the next at once. With glibc's
// defaults the heap's top went back to the system at the free and was faulted in again page
// by page at the build, and the physics' large arrays were mapped and unmapped each time:
// about 1150 page faults a later race load, a fifth of its time, none with four megabytes
// of padding kept on the heap and arrays under 32 MB taken from it (32 MB is where glibc's
// own sliding threshold stops, which setting the padding turns off).
void KeepHeapForLoads() {
#ifdef __GLIBC__
    static const bool done = mallopt(M_TOP_PAD, 4 << 20) == 1 && mallopt(M_MMAP_THRESHOLD, 32 << 20) == 1;
    (void)done;
#endif
}

// The window as the menu's screen fitting will want it: every stored resolution choice, and
// a new player's, draws full screen. Opened so at once, the first frames are never drawn
// into a window on its way to full screen (a corner of a frame shown on black), and no
// frame is drawn twice for the change.
platform::WindowOptions OpeningWindow(platform::WindowOptions window) {
    if (window.sizedByHost) return window;
    const int choice = savedstate::SPrefs::GetInt(savedstate::keys::Resolution);
    if (ResolutionForChoice(choice)) window.fullScreen = true;
    return window;
}

}  // namespace

Game::Game(const GameOptions& options) {
    RegisterGameComponents();
    KeepHeapForLoads();
    if (!options.dataDir.empty()) {
        platform::SetPlayerDataDir(options.dataDir);
        platform::SetActivePrefsStore(nullptr);  // the next use opens the store there
    }
    engine_ = std::make_unique<platform::Engine>();
    auto input = std::make_unique<platform::VirtualInput>(platform::InputMap::LoadDefault());
    input_ = input.get();
    // Systems run in the order added: the window's events and the script feed the input
    // before it takes its edges.
    if (!options.headless) {
        // A player never sees the console: what goes wrong with their files shows in a box.
        platform::SetPlayerNoticeBox([](const std::string& title, const std::string& text) {
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
        });
        window_ = &engine_->AddSystem(
            std::make_unique<platform::SdlWindow>(
                options.windowAsStored ? OpeningWindow(options.window) : options.window, *input_));
        window_->SyncScreen(*engine_);
        events_ = window_;
    }
    platform::WindowlessEvents* windowless = nullptr;
    if (options.headless && options.windowlessEvents) {
        windowless = &engine_->AddSystem(std::make_unique<platform::WindowlessEvents>(*input_));
        events_ = windowless;
    }
    script_ = &engine_->AddSystem(std::make_unique<platform::ScriptedInput>(*input_));
    pointers_ = &engine_->AddSystem(std::make_unique<platform::PointerInput>(*input_));
    if (window_) window_->SetPointerInput(pointers_);
    if (windowless) windowless->SetPointerInput(pointers_);
    engine_->AddSystem(std::move(input));
    engine_->AddSystem(std::make_unique<platform::PhysicsWorld>());
    engine_->AddSystem(std::make_unique<RaceState>(*engine_));
    tape_ = &engine_->AddSystem(std::make_unique<replay::InputTape>());
    if (options.recordRaces) {
        recorder_ = &engine_->AddSystem(std::make_unique<RaceRecorder>(*this));
        engine_->AddSystem(std::make_unique<online::ReplayUploads>());
    }
    if (options.scriptedHttp) {
        engine_->AddSystem(std::make_unique<platform::ScriptedHttp>());
    } else {
        engine_->AddSystem(platform::MakeNetworkHttp());
    }
    if (options.headless && !options.houseAdverts) {
        engine_->AddSystem(std::make_unique<platform::ScriptedAdPlugin>());
        engine_->AddSystem(std::make_unique<platform::ScriptedRewardBasedVideoAd>());
    } else {
        engine_->AddSystem(std::make_unique<platform::HouseAdPlugin>(*engine_));
        engine_->AddSystem(std::make_unique<platform::HouseRewardBasedVideoAd>(*engine_));
    }
    // Headless runs open no browser; they only note what they were asked to open.
    platform::ShareSheet* share = nullptr;
    if (options.headless) {
        engine_->AddSystem(std::make_unique<platform::RecordedLinks>());
        share = &engine_->AddSystem(std::make_unique<platform::RecordedShareSheet>());
    } else {
        engine_->AddSystem(std::make_unique<platform::SdlLinks>());
        share = &engine_->AddSystem(platform::MakeWindowShareSheet());
    }
    // Headless runs stay off the sound card; a window without one plays silently.
    if (options.headless) {
        engine_->AddSystem(std::make_unique<platform::NullAudioSystem>());
    } else {
        engine_->AddSystem(platform::OpenAlAudioSystem::OpenOrNull());
    }
    // After the network, whose answers may bring a crew's ghost, and before the drawing.
    if (options.ghosts) {
        ghosts_ = &engine_->AddSystem(std::make_unique<GhostRiders>(ReadBestRun));
        ghosts_->SetCrewSource(std::make_unique<DownloadedCrewGhost>());
    }
    // Drawing comes last in the frame's systems: it shows what the frame made.
    if (window_) {
        renderer_ = &engine_->AddSystem(std::make_unique<platform::SdlRenderer>(window_->renderer()));
    } else if (options.offscreen) {
        platform::Screen::Of(*engine_).FixSize(options.window.width, options.window.height);
        renderer_ = &engine_->AddSystem(platform::SdlRenderer::Offscreen());
    }
    if (renderer_) {
        share->SetCapturer([renderer = renderer_](const std::filesystem::path& file) {
            return renderer->SaveScreenshot(file);
        });
    }
}

void Game::Advance() {
    if (!window_) {
        Step(1);
        return;
    }
    engine_->Frame(kHeadlessFrame);
    window_->Pace(*engine_);
}

int Game::RunOwedFrames(double elapsed) {
    // Frames of one fixed length whatever the display's pace, so that a race rides the same
    // on every machine and its replay re-runs it: the real time owed is paid in whole
    // frames, the extra ones undrawn; a stall longer than a few frames is let go.
    constexpr int kMostFramesAtOnce = 4;
    owed_ += elapsed;
    int frames = static_cast<int>((owed_ + kHeadlessFrame / 4) / kHeadlessFrame);
    if (frames > kMostFramesAtOnce) {
        frames = kMostFramesAtOnce;
        owed_ = frames * kHeadlessFrame;
    }
    for (int i = 0; i < frames && !engine_->quitRequested(); ++i) {
        if (renderer_) renderer_->SetDrawing(i == frames - 1);
        engine_->Frame(kHeadlessFrame);
    }
    owed_ -= frames * kHeadlessFrame;
    return frames;
}

void Game::RunWindowed() {
    double elapsed = kHeadlessFrame;
    while (!engine_->quitRequested()) {
        if (RunOwedFrames(elapsed) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        elapsed = window_->Pace(*engine_);
    }
    if (renderer_) renderer_->SetDrawing(true);
}

Game::~Game() = default;

}  // namespace kelkka
