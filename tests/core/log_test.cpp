// The log's lines: whatever a logged value holds (a stored key, a file name, a command-line
// value), it is written as one line with nothing a terminal would obey.
#include <gtest/gtest.h>

#include <string>

#include "rt/log.h"

namespace {

TEST(LogLines, ControlCharactersAreWrittenEscapedOnOneLine) {
    struct Case {
        std::string value, line;
    };
    const Case cases[] = {
        {"plain text, \"quoted\" and \\ kept", "plain text, \"quoted\" and \\ kept"},
        {"a key\nStored settings: forged line", "a key\\nStored settings: forged line"},
        {"cr\r tab\t nul" + std::string(1, '\0') + "!", "cr\\r tab\\t nul\\x00!"},
        {"\x1b]2;window title\x07", "\\x1b]2;window title\\x07"},
        {"\x1b[2J\x1b[H cleared", "\\x1b[2J\\x1b[H cleared"},
        {"del\x7f", "del\\x7f"},
        // C1 controls as UTF-8 (U+009B is a one-character escape to some terminals), and raw.
        {"csi\xc2\x9b"
         "31m",
         "csi\\xc2\\x9b31m"},
        {"raw\x9b"
         "31m",
         "raw\\x9b31m"},
        // Text in other scripts stays as it is; broken or overlong UTF-8 does not.
        {"styczeń, 日本語, 🙂", "styczeń, 日本語, 🙂"},
        {"cut \xe6\x97", "cut \\xe6\\x97"},
        {"overlong \xc0\xaf \xe0\x80\xaf", "overlong \\xc0\\xaf \\xe0\\x80\\xaf"},
    };
    for (const Case& c : cases) {
        rt::LogCapture log;
        rt::logging::setQuiet(true);
        rt::log("Closet: holds \"", c.value, "\"");
        rt::logging::setQuiet(false);
        ASSERT_EQ(log.lines().size(), 1u) << c.line;
        EXPECT_EQ(log.lines()[0], "Closet: holds \"" + c.line + "\"");
    }
}

}  // namespace
