// The scripted-play language: what parses and the messages for what does not.
#include <gtest/gtest.h>

#include "rt/script.h"
#include "script_commands.h"

namespace {

TEST(ScriptParse, CommandsQuotesCommentsAndTexts) {
    auto cmds = rt::parseScript(
        "# a comment\n"
        "click \"Canvas/Main Menu/Play\"   # trailing comment\n"
        "\n"
        "expect-log ID 3 IdRecent 3\n"
        "expect-state PersonajID.IDfusta 3\n"
        "key escape\n"
        "quit\n",
        "t.play");
    // Seven source lines give five commands, as the comment and the blank line produce none.
    ASSERT_EQ(cmds.size(), 5u);
    EXPECT_EQ(cmds[0].line, 2);
    EXPECT_EQ(cmds[0].args, (std::vector<std::string>{"Canvas/Main Menu/Play"}));
    // expect-log takes the rest of its line as one argument, spaces included, whereas expect-state
    // on the next line is split into two.
    EXPECT_EQ(cmds[1].args, (std::vector<std::string>{"ID 3 IdRecent 3"}));
    EXPECT_EQ(cmds[2].args.size(), 2u);
    EXPECT_EQ(cmds[4].name, "quit");
}

TEST(ScriptParse, ErrorsNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Three kinds of bad count get three messages: "many" is no number at all, "1e7" is not
    // written as a whole number, and 10000001 is past the limit. The twenty-digit value does not
    // fit in 64 bits and must still get the range message. "touch 5 5 9" passes the 2 to 4
    // argument check, so half a second finger needs a message of its own.
    const Case cases[] = {
        {"jump X", "t.play:1: unknown command \"jump\""},
        {"\nclick", "t.play:2: \"click\" takes 1 arguments"},
        {"frames many", "t.play:1: \"many\" is not a number"},
        {"key space", "t.play:1: key takes escape, home or menu"},
        {"click \"open", "t.play:1: unclosed quote"},
        {"expect-outline A maybe", "t.play:1: expect-outline takes on or off"},
        // A count is read whole, by the same reader that runs it.
        {"frames 1e7", "t.play:1: frames takes a whole number, not \"1e7\""},
        {"frames 0x10", "t.play:1: frames takes a whole number, not \"0x10\""},
        {"frames -1", "t.play:1: frames takes a whole number, not \"-1\""},
        {"frames 2.5", "t.play:1: frames takes a whole number, not \"2.5\""},
        {"frames 10000001", "t.play:1: frames takes a whole number from 0 to 10000000, not \"10000001\""},
        {"frames 99999999999999999999",
         "t.play:1: frames takes a whole number from 0 to 10000000, not \"99999999999999999999\""},
        {"frames \"\"", "t.play:1: \"\" is not a number"},
        {"drag 0 0 9 9 1e2", "t.play:1: drag takes 1 to 1000 movement frames"},
        {"touch 5", "t.play:1: \"touch\" takes 2 to 4 arguments"},
        {"touch 5 5 9", "t.play:1: touch takes X Y, or X Y and the second finger's X2 Y2"},
        {"touch 5 5 9 9 9", "t.play:1: \"touch\" takes 2 to 4 arguments"},
        {"touch 5 five", "t.play:1: \"five\" is not a number"},
        {"swipe 0 0 9", "t.play:1: \"swipe\" takes 4 to 5 arguments"},
        {"swipe 0 0 9 9 0", "t.play:1: swipe takes more than 0 and at most 60 seconds"},
        {"swipe 0 0 9 9 61", "t.play:1: swipe takes more than 0 and at most 60 seconds"},
        {"swipe 0 0 9 9 soon", "t.play:1: \"soon\" is not a number"},
    };
    for (auto& c : cases) {
        try {
            rt::parseScript(c.text, "t.play");
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const std::exception& e) {
            // The whole message must match, so rewording one in the parser means changing it here
            // too.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// The soak writes its input through the command table and replays it from the lines written.
TEST(ScriptParse, AWrittenCommandReadsBackAsTheSame) {
    // A null line means the written form is not pinned down; only the round trip is checked.
    struct Case {
        rt::ScriptCommand command;
        const char* line;
    };
    // The leading 0 is the source line, which the comparison leaves out because parsing numbers
    // lines from 1. The entries with a null line hold quotes, a backslash, a double space, a hash
    // or an empty argument, which plain unquoted words could not carry through the parser.
    const Case cases[] = {
        {{0, "tap", {"12", "40"}}, "tap 12 40"},
        {{0, "touch", {"12", "40"}}, "touch 12 40"},
        {{0, "touch", {"12", "40", "300", "41"}}, "touch 12 40 300 41"},
        {{0, "swipe", {"1", "2", "3", "4"}}, "swipe 1 2 3 4"},
        {{0, "swipe", {"1", "2", "3", "4", "0.5"}}, "swipe 1 2 3 4 0.5"},
        {{0, "choose", {"Canvas/AgeGate/AgePanel/Box/Year", "3"}}, "choose \"Canvas/AgeGate/AgePanel/Box/Year\" 3"},
        {{0, "scene", {"LevelMap"}}, "scene LevelMap"},
        {{0, "expect-log", {"ID 3 IdRecent 3"}}, "expect-log ID 3 IdRecent 3"},
        {{0, "click", {"Canvas/Main Menu/Say \"hi\" \\ now"}}, nullptr},
        {{0, "expect-log", {"two  spaces # and a hash"}}, nullptr},
        {{0, "expect-text", {"Canvas/Label", "\"quoted\" text"}}, nullptr},
        {{0, "expect-setting", {"Name", ""}}, nullptr},
        {{0, "quit", {}}, "quit"},
    };
    for (auto& c : cases) {
        std::string line = rt::script::formatLine(c.command);
        if (c.line) {
            EXPECT_EQ(line, c.line);
        }
        // Parsing the written text must give back exactly one command with the same name and
        // arguments, whatever quoting was chosen.
        auto back = rt::parseScript(line, "t.play");
        ASSERT_EQ(back.size(), 1u) << line;
        EXPECT_EQ(back[0].name, c.command.name) << line;
        EXPECT_EQ(back[0].args, c.command.args) << line;
    }
    // Writing refuses what could not be read back: an unknown command, a tap with one coordinate,
    // and a swipe with six arguments where at most five are allowed.
    EXPECT_THROW(rt::script::formatLine({0, "jump", {"X"}}), std::runtime_error);
    EXPECT_THROW(rt::script::formatLine({0, "tap", {"1"}}), std::runtime_error);
    EXPECT_THROW(rt::script::formatLine({0, "swipe", {"1", "2", "3", "4", "5", "6"}}), std::runtime_error);
}

}  // namespace
