// The extension buttons show which of each pair names what the character wears: the "on"
// button while the extension layer shows, the "off" one while it does not, for both
// characters and whatever changed the layer.
#include <gtest/gtest.h>

#include "outfit_fixture.h"

namespace {

class ExtensionMarkTest : public outfit_test::OutfitTest {
protected:
    // The highlighted buttons of a pair group, as "FrontOn FrontOff BackOn BackOff" flags.
    std::string marks(const std::string& group) {
        g.frame();
        std::string out;
        for (const char* b : {"FrontOn", "FrontOff", "BackOn", "BackOff"}) out += outlined(group + "/" + b) ? "1" : "0";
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
        EXPECT_EQ(marks(e), "0101");  // nothing worn: both "off" buttons
        g.click(c.hair);
        g.click(e + "/FrontOn");
        EXPECT_EQ(marks(e), "1001");
        g.click(e + "/BackOn");
        EXPECT_EQ(marks(e), "1010");
        g.click(e + "/FrontOff");
        EXPECT_EQ(marks(e), "0110");
        g.click(c.hair);  // taking the hairstyle off drops the extensions
        EXPECT_EQ(marks(e), "0101");
    }
}

}  // namespace
