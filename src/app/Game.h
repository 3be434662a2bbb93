// The game's engine put together: the component types registered and the systems added in
// frame order. Headless it is also the harness that tests, bots and benchmarks ride scenes
// with: fixed 1/60 s frames, scripted input, every object's state readable.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/VirtualInput.h"
#include "platform/pointer/PointerInput.h"
#include "platform/render_sdl/SdlRenderer.h"
#include "platform/window/EventQueue.h"
#include "platform/window/SdlWindow.h"

namespace replay {
class InputTape;
}

namespace kelkka {

class GhostRiders;
class RaceRecorder;

struct GameOptions {
    bool headless = true;
    std::filesystem::path dataDir;  // the player's folder; empty keeps the default
    // HTTP answered from the test's script (platform::ScriptedHttp) instead of the network.
    bool scriptedHttp = false;
    // Adverts: windowed, the house adverts drawn over the scene (platform::HouseAdPlugin);
    // headless, the scripted plugin (platform::ScriptedAdPlugin), which never shows anything.
    // houseAdverts puts the house adverts into a headless game too, for tests of them.
    bool houseAdverts = false;
    platform::WindowOptions window;
    // Open the window as the menu's screen fitting will want it from the stored resolution
    // choice (full screen for every choice and for a new player), not at window's size.
    bool windowAsStored = false;
    // Record every race the player rides, keeping each course's best (RaceRecorder).
    bool recordRaces = false;
    // Earlier runs ride along as ghosts (GhostRiders): the kept best of the course.
    bool ghosts = false;
    // Headless, also draw offscreen at the window size (screenshots, benchmarks).
    bool offscreen = false;
    // Headless, pump SDL's event queue with no window, as the window pumps its own, so
    // synthetic events (a played script) reach the game the way a player's do.
    bool windowlessEvents = false;
};

class Game {
public:
    static constexpr double kHeadlessFrame = 1.0 / 60.0;

    explicit Game(const GameOptions& options = {});
    ~Game();

    platform::Engine& engine() { return *engine_; }
    platform::VirtualInput& input() { return *input_; }
    platform::ScriptedInput& script() { return *script_; }
    // Records the drive's controls for a replay, or plays a replay's back.
    replay::InputTape& tape() { return *tape_; }
    // nullptr unless the options asked for races to be recorded.
    RaceRecorder* recorder() { return recorder_; }
    // nullptr unless the options asked for ghosts.
    GhostRiders* ghosts() { return ghosts_; }

    // nullptr when headless.
    platform::SdlWindow* window() { return window_; }
    // nullptr when headless without offscreen drawing.
    platform::SdlRenderer* renderer() { return renderer_; }
    // Mouse, touches and typing for the user interface; tests feed it directly.
    platform::PointerInput& pointers() { return *pointers_; }
    // The window's event queue, or the windowless one; nullptr when there is neither.
    platform::EventQueue* events() { return events_; }

    void LoadScene(const std::string& name) { engine_->LoadSceneNow(name); }
    // Runs frames of the fixed headless length.
    void Step(int frames) { engine_->RunFrames(frames, kHeadlessFrame); }
    // One frame of the fixed length; windowed, paced to the frame-rate target.
    void Advance();
    // The windowed main loop, until the window closes or the game quits: fixed frames, as
    // many as the real time owes.
    void RunWindowed();
    // One turn of a windowed loop that the caller paces (the browser's animation frames):
    // adds the real seconds elapsed since the last turn and runs the whole frames they owe,
    // the last one drawn. Returns how many ran.
    int RunOwedFrames(double elapsed);

    template <class T>
    T* Find() const {
        return engine_->FindObjectOfType<T>();
    }

private:
    std::unique_ptr<platform::Engine> engine_;
    platform::ScriptedInput* script_ = nullptr;
    replay::InputTape* tape_ = nullptr;
    RaceRecorder* recorder_ = nullptr;
    GhostRiders* ghosts_ = nullptr;
    platform::VirtualInput* input_ = nullptr;
    platform::SdlWindow* window_ = nullptr;
    platform::PointerInput* pointers_ = nullptr;
    platform::SdlRenderer* renderer_ = nullptr;
    platform::EventQueue* events_ = nullptr;
    double owed_ = 0.0;  // real seconds not yet paid in frames
};

}  // namespace kelkka
