// characters.txt, the characters' own colours, when it is damaged: each record that does not
// read is logged by name and leaves only that character's colour at her own, the rest is
// used, and nothing in the file is lost until the player chooses again.
#include <fstream>
#include <sstream>

#include "game/outfit/character_colours.h"
#include "real_game.h"

namespace reliability {
namespace {

class CharactersFileTest : public RealGame {
protected:
    fs::path file() const { return data / "characters.txt"; }
    void write(const std::string& text) { std::ofstream(file()) << text; }
    std::string read() const {
        std::ifstream in(file());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(CharactersFileTest, EachDamagedRecordLeavesOnlyItsOwnColourAndStaysInTheFile) {
    using game::CharacterColours;
    struct Case {
        const char* what;
        std::string text;
        std::string logged;  // the start of the line that names what was wrong
        int skin1, eyes1, skin2, eyes2;
    };
    for (const Case& c : {
             Case{"a tone out of range", "Skin1 = int:9\nEyes1 = int:3\nSkin2 = int:1\n", "Characters: \"Skin1\" in ",
                  0, 3, 1, 1},
             Case{"a negative eye colour", "Skin1 = int:2\nEyes2 = int:-1\n", "Characters: \"Eyes2\" in ", 2, 0, 3, 1},
             Case{"a text for a tone", "Skin2 = string:\"dark\"\nEyes2 = int:4\n", "Characters: \"Skin2\" in ", 0, 0, 3,
                  4},
             Case{"a line that does not read", "Skin1 = int:5\nEyes1 = int:\nSkin2 = int:0\n", "", 5, 0, 0, 1},
         }) {
        SCOPED_TRACE(c.what);
        stop();
        write(c.text);
        start([](rt::EngineOptions& o) { o.scene = "DressUp1"; });
        play("wait 1");
        EXPECT_EQ(CharacterColours::skin(1), c.skin1);
        EXPECT_EQ(CharacterColours::eyes(1), c.eyes1);
        EXPECT_EQ(CharacterColours::skin(2), c.skin2);
        EXPECT_EQ(CharacterColours::eyes(2), c.eyes2);
        // A line that does not read at all is the stored settings' own case: the file is kept
        // aside whole, the lines that read are used.
        const std::string logged = c.logged.empty() ? "Stored settings: " + file().string() + ": " : c.logged;
        EXPECT_EQ(countStarting(logged), 1u) << logText();
        if (c.logged.empty()) {
            std::string aside;
            for (auto& e : fs::directory_iterator(data))
                if (e.path().filename().string().rfind("characters.txt.", 0) == 0) aside = e.path().string();
            ASSERT_FALSE(aside.empty()) << logText();
            std::ifstream in(aside);
            std::stringstream kept;
            kept << in.rdbuf();
            EXPECT_EQ(kept.str(), c.text);
        } else {
            // A record that does not read is never written over until the player chooses.
            EXPECT_EQ(read(), c.text);
        }
        // A choice stores itself and keeps the others.
        play("click Canvas/ColoursButton\nclick Canvas/Colours/Panel/SkinChoices/Skin3");
        stop();
        start();
        EXPECT_EQ(CharacterColours::skin(1), 3);
        EXPECT_EQ(CharacterColours::skin(2), c.skin2);
        EXPECT_EQ(CharacterColours::eyes(2), c.eyes2);
        stop();
        for (auto& e : fs::directory_iterator(data))
            if (e.path().filename().string().rfind("characters.txt", 0) == 0) fs::remove(e.path());
    }
}

TEST_F(CharactersFileTest, AMissingMaskShowsHerAsPaintedWithALogLine) {
    assetsWithout({"Sprites/Personaj/Body/E-body1-skin.png"});
    write("Skin1 = int:4\n");
    start([](rt::EngineOptions& o) { o.scene = "DressUp1"; });
    play("wait 1\nexpect-sprite Canvas/Character/Body Sprites/Personaj/Body/E-body1");
    EXPECT_GE(countStarting("SkinTone: no sprite \"Sprites/Personaj/Body/E-body1~hsl:358:48:-30~in:"), 1u) << logText();
    EXPECT_EQ(read(), "Skin1 = int:4\n");
}

}  // namespace
}  // namespace reliability
