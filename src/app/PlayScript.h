// A played session's script: timed input as a player gives it, one command a line, "#"
// starting a comment. Parsing is engine-free; PlaySession plays the commands.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kelkka {

struct PlayCommand {
    enum class Kind {
        Wait,      // seconds: unscaled game time to let pass
        Hold,      // text: an SDL key name
        Release,
        Tap,
        Type,      // text: typed into the focused field
        Click,     // text: a button's shown text
        Touch,     // text: a touch control's name
        Untouch,
        Drag,      // text: a touch control's name; dx, dy: screen pixels, right and up
        Pinch,     // text: a touch control's name; dx: screen pixels the fingers spread apart
        Autoplay,  // on: hand the sled to the built-in rider, or take it back
        Until,     // text: the event ("start", "finish", "crash", "out-of-fuel", "menu",
                   // "scene"); scene: for "scene"; seconds: the time allowed
        Print,     // on: "print ui"
        Shot,      // text: the PNG file
    };
    Kind kind = Kind::Wait;
    int line = 0;
    std::string text;
    std::string scene;
    double seconds = 0.0;
    double dx = 0.0;
    double dy = 0.0;
    bool on = false;
};

// A script that cannot be played: names the line and what is wrong with it.
class PlayScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The events "until" knows.
bool IsUntilEvent(std::string_view name);

// Throws PlayScriptError.
std::vector<PlayCommand> ParsePlayScript(std::string_view source);

}  // namespace kelkka
