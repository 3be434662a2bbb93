/*
 * Parses a play script into a list of PlayCommand, without touching the engine. The source is cut
 * into numbered lines, each line into words, and the first word picks which arguments are checked
 * and which fields are filled. The first mistake throws PlayScriptError with its line number, so a
 * caller gets either the whole list or none of it.
 */
#include "app/PlayScript.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace kelkka {

namespace {

// The line's words: blanks split them, double quotes keep blanks and "#" inside one, and
// "#" outside quotes ends the line.
std::vector<std::string> Words(std::string_view line, int number) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            // An empty pair of quotes still makes a word, an empty one, so it counts as an
            // argument.
            const size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos) {
                throw PlayScriptError("line " + std::to_string(number) + ": unclosed quote");
            }
            words.emplace_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            size_t end = i;
            // A quote or "#" ends a bare word even with no blank before it: ab"c d" gives the
            // words ab and c d, and 2#x gives 2.
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' &&
                   line[end] != '\r' && line[end] != '#' && line[end] != '"') {
                ++end;
            }
            words.emplace_back(line.substr(i, end - i));
            i = end;
        }
    }
    return words;
}

// Words are joined by single blanks whatever stood between them, so a b with three blanks becomes
// "a b"; quotes keep the run of blanks.
std::string JoinFrom(const std::vector<std::string>& words, size_t first) {
    std::string text;
    for (size_t i = first; i < words.size(); ++i) {
        if (i > first) text += ' ';
        text += words[i];
    }
    return text;
}

double Seconds(const std::string& text, int line) {
    char* end = nullptr;
    const double s = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "1.5s" is refused by the test for the
    // end. It also reads "inf" and "nan", hence isfinite. Empty text leaves end on the terminator
    // and needs its own test.
    if (text.empty() || *end != '\0' || !std::isfinite(s) || s < 0.0) {
        throw PlayScriptError("line " + std::to_string(line) + ": \"" + text +
                              "\" is not a number of seconds");
    }
    return s;
}

double Pixels(const std::string& text, int line) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // Negative values pass here, unlike in Seconds: a drag may go left or down and a pinch inward.
    if (text.empty() || *end != '\0' || !std::isfinite(v)) {
        throw PlayScriptError("line " + std::to_string(line) + ": \"" + text + "\" is not a number of pixels");
    }
    return v;
}

}  // namespace

bool IsUntilEvent(std::string_view name) {
    // PlaySession::Reached takes a name it does not test for as "out-of-fuel", so an event added
    // here needs its own case there.
    static constexpr std::array<std::string_view, 6> kEvents = {
        "start", "finish", "crash", "out-of-fuel", "menu", "scene"};
    for (std::string_view e : kEvents) {
        if (e == name) return true;
    }
    return false;
}

std::vector<PlayCommand> ParsePlayScript(std::string_view source) {
    std::vector<PlayCommand> commands;
    int number = 0;
    size_t start = 0;
    // A source that ends in a newline gives one more, empty line, which is skipped below.
    while (start <= source.size()) {
        size_t end = source.find('\n', start);
        if (end == std::string_view::npos) end = source.size();
        const std::string_view line = source.substr(start, end - start);
        start = end + 1;
        // Counted before blank lines are skipped, so the numbers in messages match the lines of
        // the source.
        ++number;
        const std::vector<std::string> w = Words(line, number);
        if (w.empty()) continue;
        // Throws, so nothing after a call to it runs. It may use w[0] because lines without words
        // never get this far.
        auto fail = [&](const std::string& why) {
            throw PlayScriptError("line " + std::to_string(number) + ": " + w[0] + ": " + why);
        };
        // The count includes the command word itself.
        auto needs = [&](size_t count, const char* form) {
            if (w.size() != count) fail(std::string("expected \"") + form + "\"");
        };
        PlayCommand c;
        c.line = number;
        const std::string& verb = w[0];
        using K = PlayCommand::Kind;
        if (verb == "wait") {
            needs(2, "wait SECONDS");
            c.kind = K::Wait;
            c.seconds = Seconds(w[1], number);
        } else if (verb == "hold" || verb == "release" || verb == "tap") {
            needs(2, "hold|release|tap KEY");
            c.kind = verb == "hold" ? K::Hold : verb == "release" ? K::Release : K::Tap;
            c.text = w[1];
        } else if (verb == "type" || verb == "click" || verb == "touch" || verb == "untouch") {
            // The rest of the line is the text, so click Play again needs no quotes.
            if (w.size() < 2) fail("expected text after it");
            c.kind = verb == "type"    ? K::Type
                     : verb == "click" ? K::Click
                     : verb == "touch" ? K::Touch
                                       : K::Untouch;
            c.text = JoinFrom(w, 1);
        } else if (verb == "drag") {
            needs(4, "drag NAME DX DY");
            c.kind = K::Drag;
            c.text = w[1];
            c.dx = Pixels(w[2], number);
            c.dy = Pixels(w[3], number);
        } else if (verb == "pinch") {
            needs(3, "pinch NAME PIXELS");
            c.kind = K::Pinch;
            c.text = w[1];
            c.dx = Pixels(w[2], number);
        } else if (verb == "autoplay") {
            needs(2, "autoplay on|off");
            if (w[1] != "on" && w[1] != "off") fail("expected on or off");
            c.kind = K::Autoplay;
            c.on = w[1] == "on";
        } else if (verb == "until") {
            // This lets "until scene 10" through, as it has three words; the check for four words
            // below refuses it.
            if (w.size() < 3 || !IsUntilEvent(w[1])) {
                fail("expected \"until start|finish|crash|out-of-fuel|menu|scene NAME SECONDS\"");
            }
            c.kind = K::Until;
            c.text = w[1];
            if (c.text == "scene") {
                needs(4, "until scene NAME SECONDS");
                c.scene = w[2];
            } else {
                needs(3, "until EVENT SECONDS");
            }
            // The seconds come last in both forms, at index 3 for a scene and 2 for the other
            // events.
            c.seconds = Seconds(w.back(), number);
        } else if (verb == "print") {
            if (w.size() > 2 || (w.size() == 2 && w[1] != "ui")) fail("expected \"print\" or \"print ui\"");
            c.kind = K::Print;
            c.on = w.size() == 2;
        } else if (verb == "shot") {
            needs(2, "shot FILE.png");
            c.kind = K::Shot;
            c.text = w[1];
        } else {
            fail("unknown command");
        }
        commands.push_back(std::move(c));
    }
    return commands;
}

}  // namespace kelkka
