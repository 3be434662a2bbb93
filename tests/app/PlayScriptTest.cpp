// Reading a played session's script: the commands and their arguments, and a clear refusal
// naming the line of anything that cannot be played.
#include <gtest/gtest.h>

#include "app/PlayScript.h"

using kelkka::ParsePlayScript;
using kelkka::PlayCommand;
using kelkka::PlayScriptError;

// Ten lines of script give eight commands, because the comment line and the blank one produce
// none.
TEST(PlayScriptTest, ReadsCommandsQuotesAndComments) {
    const auto c = ParsePlayScript(
        "# a session\n"
        "wait 1.5\n"
        "\n"
        "click \"Ride again\"   # the end menu's\n"
        "click Torque/Up\n"
        "type \"A #1 name\"\n"
        "until scene Level0 10\n"
        "until out-of-fuel 60\n"
        "print ui\r\n"
        "autoplay off\n");
    ASSERT_EQ(c.size(), 8u);
    EXPECT_EQ(c[0].kind, PlayCommand::Kind::Wait);
    EXPECT_EQ(c[0].seconds, 1.5);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].text, "Ride again");
    EXPECT_EQ(c[1].line, 4);
    EXPECT_EQ(c[2].text, "Torque/Up");
    // A # inside quotes is part of the text; after the closing quote, as in the first click, it
    // begins a comment.
    EXPECT_EQ(c[3].text, "A #1 name");
    // A scene wait keeps its name in scene, while other conditions such as out-of-fuel go into
    // text.
    EXPECT_EQ(c[4].scene, "Level0");
    EXPECT_EQ(c[4].seconds, 10.0);
    EXPECT_EQ(c[5].text, "out-of-fuel");
    // This line ends in a carriage return and newline, so the return must be dropped or "ui" would
    // not be recognised.
    EXPECT_TRUE(c[6].on);
    EXPECT_EQ(c[7].kind, PlayCommand::Kind::Autoplay);
    EXPECT_FALSE(c[7].on);
}

TEST(PlayScriptTest, RefusesWhatCannotBePlayedNamingTheLine) {
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"wiat 3", "line 1: wiat: unknown command"},
        {"wait", "line 1: wait: expected \"wait SECONDS\""},
        {"wait -1", "line 1: \"-1\" is not a number of seconds"},
        {"wait soon", "line 1: \"soon\" is not a number of seconds"},
        {"\nuntil landing 5", "line 2: until: expected \"until start|finish|crash|out-of-fuel|menu|scene NAME SECONDS\""},
        {"until scene 5", "line 1: until: expected \"until scene NAME SECONDS\""},
        {"until finish", "line 1: until: expected"},
        {"click \"Ride", "line 1: unclosed quote"},
        {"click", "line 1: click: expected text after it"},
        {"autoplay maybe", "line 1: autoplay: expected on or off"},
        {"print all", "line 1: print: expected \"print\" or \"print ui\""},
        {"hold Up Down", "line 1: hold: expected \"hold|release|tap KEY\""},
    };
    // Each message only has to occur within the error's text, so a row may give just its
    // beginning. A refusal of another exception type is not caught here and fails the test.
    for (const auto& c : cases) {
        try {
            ParsePlayScript(c.script);
            ADD_FAILURE() << "accepted: " << c.script;
        } catch (const PlayScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.script << " -> " << e.what();
        }
    }
}
