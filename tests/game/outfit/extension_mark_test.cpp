// The extension buttons show what they would do to the hair she wears: "on" lit while the
// extension layer shows, "off" never lit and dimmed while there is nothing to take off, and
// every face the worn hairstyle's own extension, for both characters and whatever changed the
// layer. (The faces in the hairstyle's colour: tests/play/hair_extensions.play, on the real art.)
#include <gtest/gtest.h>

#include "outfit_fixture.h"

namespace {

class ExtensionMarkTest : public outfit_test::OutfitTest {
protected:
    // Each button of a pair group as "FrontOn FrontOff BackOn BackOff": L lit, d dimmed, - neither.
    std::string marks(const std::string& group) {
        g.frame();
        std::string out;
        for (const char* b : {"FrontOn", "FrontOff", "BackOn", "BackOff"}) {
            const std::string path = group + "/" + b;
            const bool dim = obj(path + "/Thumb").require<rt::Image>().color().a < 1;
            out += outlined(path) ? (dim ? "?" : "L") : (dim ? "d" : "-");
        }
        return out;
    }
};

TEST_F(ExtensionMarkTest, TheMarkFollowsTheExtensionLayers) {
    struct Case {
        const char* scene;
        const char* hair;
        const char* group;
    };
    for (const Case& c : {Case{"Dress1", "Canvas/PanelCoafuri/Item3", "Canvas/Extensions"},
                          Case{"Dress2", "Canvas/PanelCoafuri2/Item3", "Canvas/Extensions2"}}) {
        SCOPED_TRACE(c.scene);
        game::PersonajID::ResetOutfit();
        game::PersonajID2::ResetOutfit();
        open(c.scene);
        const std::string e = c.group;
        EXPECT_EQ(marks(e), "-d-d");  // nothing worn: nothing lit, nothing to take off
        g.click(c.hair);
        g.click(e + "/FrontOn");
        EXPECT_EQ(marks(e), "L--d");
        g.click(e + "/BackOn");
        EXPECT_EQ(marks(e), "L-L-");
        g.click(e + "/FrontOff");
        EXPECT_EQ(marks(e), "-dL-");
        g.click(c.hair);  // taking the hairstyle off drops the extensions
        EXPECT_EQ(marks(e), "-d-d");
    }
}

}  // namespace
