// Plays a script (PlayScript) on the game as a player would: keys, clicks, touches and
// typing become SDL events pushed into the window's event queue (or, headless, the
// windowless one), so they take the player's path through the input layer to the virtual
// input and the user interface. It never sets an axis or calls a component itself; the one
// exception is "autoplay", which hands the sled to the built-in rider.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "app/PlayScript.h"

namespace platform {
class VirtualButton;
}

namespace kelkka {

class Game;
class SceneWatch;

class PlaySession {
public:
    // How a frame's length is kept: by the game (a desktop window waits for the frame-rate
    // target) or by a caller whose loop paces itself (the browser's animation frames).
    enum class Pacing { Game, Caller };

    // Prints the "print" lines and the closing summary to `out`.
    PlaySession(Game& game, std::vector<PlayCommand> commands, std::ostream& out,
                Pacing pacing = Pacing::Game);

    // Plays every command. Returns 0, or 1 after a command that failed (an "until" that
    // timed out, a "click" or "touch" with nothing to press, an unknown key); the reason is
    // in error(). The summary is printed either way.
    int Run();
    // Plays commands until one needs a frame, and runs that frame: for a loop that must
    // return between frames. False once the session has ended (status() then holds what
    // Run() returns; the summary is printed).
    bool Turn();
    bool ended() const { return ended_; }
    int status() const { return status_; }
    const std::string& error() const { return error_; }

    // What "print" writes: the race as the player sees and drives it.
    nlohmann::json State();
    // What "print ui": every visible user-interface label and control.
    nlohmann::json Ui();
    // The closing line: the autoplay summary of the last race, the scene, and the outcome.
    nlohmann::json Summary(double wallSeconds);

private:
    // Where a command stands after a call: ended, waiting for a frame, or failed.
    enum class Step { Done, Frame, Failed };

    // Goes on with command c from `phase_` (0 on its first call, one more after each frame).
    Step Play(const PlayCommand& c);
    void Frame();
    void End(int status);
    bool Key(const PlayCommand& c, bool down);
    Step Click(const PlayCommand& c);
    bool Touch(const PlayCommand& c, bool down);
    // A finger put on a touch control, slid by (dx, dy) over a few frames, and lifted.
    // The shown touch control a drag or pinch starts on, free of fingers; a failure otherwise.
    const platform::VirtualButton* UntouchedControl(const PlayCommand& c);
    Step Drag(const PlayCommand& c);
    Step Pinch(const PlayCommand& c);
    void Type(const std::string& text);
    Step Until(const PlayCommand& c);
    bool Reached(const PlayCommand& c);
    bool Shot(const PlayCommand& c);
    void Autoplay(bool on);
    void KeepRider();
    bool Fail(const PlayCommand& c, const std::string& why);

    Game& game_;
    std::vector<PlayCommand> commands_;
    std::ostream& out_;
    Pacing pacing_;
    std::string error_;
    // Where the session stands: the command being played and how far into it.
    std::size_t next_ = 0;
    int phase_ = 0;
    double until_ = 0.0;  // a wait's end or an until's deadline, in unscaled game time
    glm::vec2 point_{};   // a click's point in the window, or a drag's start on the screen
    glm::vec2 apart_{};   // a pinch's fingers from its centre
    std::int64_t dragFinger_ = 0;  // a drag's finger, or a pinch's holding one
    bool began_ = false;
    bool ended_ = false;
    int status_ = 0;
    std::chrono::steady_clock::time_point started_;
    bool autoplay_ = false;
    std::map<std::string, std::int64_t> fingers_;  // touch control name -> finger id
    std::int64_t nextFinger_ = 1;
    SceneWatch* scenes_ = nullptr;
    std::uint64_t scenesSeen_ = 0;  // loads already waited for by "until scene"
    int backflips_ = 0;
    int frontflips_ = 0;
};

}  // namespace kelkka
