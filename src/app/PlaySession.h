// Plays a script (PlayScript) on the game as a player would: keys, clicks, touches and
// typing become SDL events pushed into the window's event queue (or, headless, the
// windowless one), so they take the player's path through the input layer to the virtual
// input and the user interface. It never sets an axis or calls a component itself; the one
// exception is "autoplay", which hands the sled to the built-in rider.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/PlayScript.h"

namespace kelkka {

class Game;
class SceneWatch;

class PlaySession {
public:
    // Prints the "print" lines and the closing summary to `out`.
    PlaySession(Game& game, std::vector<PlayCommand> commands, std::ostream& out);

    // Plays every command. Returns 0, or 1 after a command that failed (an "until" that
    // timed out, a "click" or "touch" with nothing to press, an unknown key); the reason is
    // in error(). The summary is printed either way.
    int Run();
    const std::string& error() const { return error_; }

    // What "print" writes: the race as the player sees and drives it.
    nlohmann::json State();
    // What "print ui": every visible user-interface label and control.
    nlohmann::json Ui();
    // The closing line: the autoplay summary of the last race, the scene, and the outcome.
    nlohmann::json Summary(double wallSeconds);

private:
    bool Play(const PlayCommand& c);
    void Frame();
    bool Key(const PlayCommand& c, bool down);
    bool Click(const PlayCommand& c);
    bool Touch(const PlayCommand& c, bool down);
    // A finger put on a touch control, slid by (dx, dy) over a few frames, and lifted.
    bool Drag(const PlayCommand& c);
    bool Pinch(const PlayCommand& c);
    void Type(const std::string& text);
    bool Until(const PlayCommand& c);
    bool Reached(const PlayCommand& c);
    bool Shot(const PlayCommand& c);
    void Autoplay(bool on);
    void KeepRider();
    bool Fail(const PlayCommand& c, const std::string& why);

    Game& game_;
    std::vector<PlayCommand> commands_;
    std::ostream& out_;
    std::string error_;
    bool autoplay_ = false;
    std::map<std::string, std::int64_t> fingers_;  // touch control name -> finger id
    std::int64_t nextFinger_ = 1;
    SceneWatch* scenes_ = nullptr;
    std::uint64_t scenesSeen_ = 0;  // loads already waited for by "until scene"
    int backflips_ = 0;
    int frontflips_ = 0;
};

}  // namespace kelkka
