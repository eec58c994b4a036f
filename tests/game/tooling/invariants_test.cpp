// The soak's checks: what real play keeps true passes, each way of breaking it is reported,
// and the partings the game allows (a panel out of view, the second character's earrings)
// are let through.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "game/ads/ads_fixture.h"
#include "game/config.h"
#include "game/outfit/outfit_fixture.h"
#include "game/outfit/select_iteme.h"
#include "game_tooling/invariants.h"
#include "rt/atomic_file.h"
#include "rt/screen.h"
#include "rt/text.h"

namespace {

namespace fs = std::filesystem;
using game::PersonajID;
using game::PersonajID2;

// Puts each problem on its own line for a failure message; no problems give an empty string.
std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (auto& l : lines) s += l + "\n";
    return s;
}

// Adds the soak's checker to the outfit fixture. One checker lives as long as the test, so it sees
// the play as a sequence of states, which matters where the way a state came about decides whether
// it is allowed.
class InvariantsTest : public outfit_test::OutfitTest {
protected:
    monkey::Invariants inv{{}};
    // The fixture's scenes, with the overlay's back part hidden at the start as the game's
    // scenes have it (the dresser only ever hides it when it draws an overlay).
    void open(const std::string& scene) {
        // The base version has to be named, or this would call itself. Hiding comes after loading
        // because the object exists only then, and a scene without that layer is left as it is.
        OutfitTest::open(scene);
        if (auto* back = g.world.findPath("Canvas/Character/HusaE")) back->setActive(false);
    }
    std::vector<std::string> problems() { return inv.check(g.world, nullptr); }
    // A click, then every check; nothing may be reported.
    void clickHolding(const std::string& path) {
        // The check runs after every single click, so a failure names the click that broke a rule
        // and not just the end of a long play.
        g.click(path);
        auto found = problems();
        EXPECT_TRUE(found.empty()) << "after a click on " << path << ":\n" << joined(found);
    }
    // Runs all the checks anew and looks for a fragment of a message, so other problems reported
    // beside it do not matter.
    bool reported(const std::string& part) {
        for (auto& p : problems())
            if (p.find(part) != std::string::npos) return true;
        return false;
    }
};

// --- real play holds ---------------------------------------------------------------------------

struct Play {
    // Also the test's name in the suite, so it must be unique there and made of letters and
    // digits.
    const char* name;
    const char* scene;
    std::vector<std::string> clicks;
};

// GoogleTest finds this through the type's namespace and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const Play& p, std::ostream* os) { *os << p.name; }

// WithParamInterface is used since the fixture already has ::testing::Test as a base;
// TestWithParam would bring in a second one.
class PlayHolds : public InvariantsTest, public ::testing::WithParamInterface<Play> {};

TEST_P(PlayHolds, AfterEveryClick) {
    open(GetParam().scene);
    // The untouched scene must pass first, or a fault in it would be blamed on the first click.
    // The second call to problems() runs only when the assertion fails.
    ASSERT_TRUE(problems().empty()) << joined(problems());
    for (auto& c : GetParam().clicks) clickHolding(c);
}

// Items repeat on purpose: a second click on a worn item is meant to take it off, and the rules
// have to hold both while it is worn and after. Where another item comes between the two clicks,
// as with Earrings3 and Necklace5, the play also covers one accessory changing while the other
// stays.
INSTANTIATE_TEST_SUITE_P(
    Wardrobe, PlayHolds,
    ::testing::Values(
        Play{"SkirtOnSwitchedOff",
             "Dress1",
             {"Canvas/PanelFuste/Item3", "Canvas/PanelFuste/Item1", "Canvas/PanelFuste/Item1"}},
        Play{"OverlayWithoutSkirtThenSkirtOff",
             "Dress1",
             {"Canvas/PanelHuse/Item2", "Canvas/PanelHuse/Item5", "Canvas/PanelHuse/Item6", "Canvas/PanelFuste/Item1"}},
        Play{"OverlayOff", "Dress1", {"Canvas/PanelFuste/Item2", "Canvas/PanelHuse/Item4", "Canvas/PanelHuse/Item4"}},
        Play{"BlouseAndCorsetTakeEachOtherOff",
             "Dress1",
             {"Canvas/PanelBluze/Item2", "Canvas/PanelCorset/Item1", "Canvas/PanelBluze/Item3",
              "Canvas/PanelBluze/Item3"}},
        Play{"HairWithExtensions",
             "Dress1",
             {"Canvas/PanelCoafuri/Item3", "Canvas/Extensions/FrontOn", "Canvas/Extensions/BackOn",
              "Canvas/PanelCoafuri/Item4", "Canvas/PanelCoafuri/Item4", "Canvas/Extensions/BackOff"}},
        Play{"Accessories",
             "Dress1",
             {"Canvas/PanelAccesorii/Necklace2", "Canvas/PanelAccesorii/Earrings3", "Canvas/PanelAccesorii/Necklace5",
              "Canvas/PanelAccesorii/Earrings3", "Canvas/PanelAccesorii/Necklace5"}},
        Play{"SecondCharacter",
             "Dress2",
             {"Canvas/PanelCoafuri2/Item2", "Canvas/Extensions2/FrontOn", "Canvas/PanelJachete/Item1",
              "Canvas/PanelMakeup/Item3", "Canvas/PanelMakeup/Item3", "Canvas/PanelAccesorii2/Necklace1",
              "Canvas/PanelAccesorii2/Earrings2", "Canvas/PanelAccesorii2/Earrings2", "Canvas/PanelJachete/Item1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- what the game allows ---------------------------------------------------------------------

TEST_F(InvariantsTest, ACorsetPanelOutOfViewKeepsItsHighlightUntilItIsClicked) {
    // Follows one corset through a hidden panel: worn, panel turned away, taken off by a blouse,
    // panel back, highlight cleared, worn again. The checker must stay silent at each stage,
    // although highlight and slot disagree from the blouse until the next corset click.
    open("Dress1");
    clickHolding("Canvas/PanelCorset/Item2");
    obj("Canvas/PanelCorset").setActive(false);  // its carousel page turned away
    g.frame();
    EXPECT_TRUE(problems().empty());
    clickHolding("Canvas/PanelBluze/Item1");  // the dresser cannot reach the corset panel
    ASSERT_EQ(PersonajID::IDcorset, 0);
    // Highlights are listed by position from 0, slots by item number from 1 with 0 for empty.
    // Item2 is therefore 1 here and 2 in IDcorset.
    ASSERT_EQ(highlighted("Canvas/PanelCorset"), std::vector<int>{1});
    // The mismatch is still let through many frames later, so it is a lasting exception and not a
    // short delay after the click.
    g.frames(30);
    EXPECT_TRUE(problems().empty()) << joined(problems());
    // Coming back into view must not turn the old mismatch into a problem, since nothing but a
    // click on the panel clears it.
    obj("Canvas/PanelCorset").setActive(true);  // back in view, still highlighted
    g.frame();
    EXPECT_TRUE(problems().empty()) << joined(problems());
    clickHolding("Canvas/PanelCorset/Item2");  // the first click takes the highlight off
    EXPECT_TRUE(highlighted("Canvas/PanelCorset").empty());
    clickHolding("Canvas/PanelCorset/Item2");  // the second wears it
    EXPECT_EQ(PersonajID::IDcorset, 2);
}

// Ends in the same state as the test above, with a visible panel, item 2 highlighted and an empty
// slot. Here the two parted while the panel was in view, so it has to be reported. Together the
// tests keep the exception narrow.
TEST_F(InvariantsTest, APanelInViewThatLosesItsSlotIsReported) {
    open("Dress1");
    clickHolding("Canvas/PanelCorset/Item2");
    // The slot is a static field, so writing to it goes past the dresser and leaves the panel's
    // highlight where it was.
    PersonajID::IDcorset = 0;  // as a faulty code path would
    EXPECT_TRUE(reported("\"Canvas/PanelCorset\" highlights item 2 while PersonajID.IDcorset is 0"));
}

// The second click empties the slot, and clickHolding() already demands silence after it. The last
// expectation pins down that the layer really stays shown; without it the test could pass with
// nothing left to allow.
TEST_F(InvariantsTest, TheSecondCharactersEarringsMayStayShownOnceTakenOff) {
    open("Dress2");
    clickHolding("Canvas/PanelAccesorii2/Earrings2");
    clickHolding("Canvas/PanelAccesorii2/Earrings2");
    EXPECT_EQ(PersonajID2::IDcercei, 0);
    EXPECT_TRUE(active("Canvas/Character2/Cercei"));
}

// --- what is reported ---------------------------------------------------------------------------

class BrokenState;

// One way of breaking a rule: the clicks are played and must pass, then breakIt changes the state
// directly, and a message holding the reported fragment must appear. The function takes the test
// itself, hence the forward declaration.
struct Breakage {
    const char* name;
    const char* scene;
    std::vector<std::string> clicks;
    std::function<void(BrokenState&)> breakIt;
    const char* reported;
};

void PrintTo(const Breakage& b, std::ostream* os) { *os << b.name; }

class BrokenState : public InvariantsTest, public ::testing::WithParamInterface<Breakage> {
public:
    // Public, because the functions in the table stand outside the class and cannot reach the
    // fixture's protected obj().
    rt::SceneObject& at(const std::string& path) { return obj(path); }
};

TEST_P(BrokenState, IsReported) {
    const Breakage& b = GetParam();
    open(b.scene);
    for (auto& c : b.clicks) clickHolding(c);
    b.breakIt(*this);
    auto found = problems();
    bool hit = false;
    // One match is enough, as a single change can break several rules at once and each may add a
    // message.
    for (auto& p : found) hit = hit || p.find(b.reported) != std::string::npos;
    EXPECT_TRUE(hit) << "expected \"" << b.reported << "\" among:\n" << joined(found);
}

// An item's highlight is its outline. Switching it on here leaves the slot and the panel's
// remembered selection untouched, which a click would not do.
void outlineOn(BrokenState& t, const std::string& path) { t.at(path).require<rt::Outline>().setEnabled(true); }

// Each row changes a single thing, so the message can be traced to it. With Earrings3 clicked and
// the slot then set to 1, highlight and remembered selection both still say 3 and only the slot
// differs. The overlay's back part is a fault even with overlay 5 worn, so that rule depends on
// which overlay it is, not just on an empty slot. The fragments quote the checker's wording and
// must change along with it.
INSTANTIATE_TEST_SUITE_P(
    Checks, BrokenState,
    ::testing::Values(
        Breakage{"TwoHighlightsInAPanel",
                 "Dress1",
                 {"Canvas/PanelFuste/Item1"},
                 [](BrokenState& t) { outlineOn(t, "Canvas/PanelFuste/Item2"); },
                 "\"Canvas/PanelFuste\" highlights items 1, 2 at once"},
        Breakage{"HighlightOverAnEmptySlot",
                 "Dress1",
                 {"Canvas/PanelFuste/Item3"},
                 [](BrokenState&) { PersonajID::IDfusta = 0; },
                 "\"Canvas/PanelFuste\" highlights item 3 while PersonajID.IDfusta is 0"},
        Breakage{"RememberedSelectionDiffers",
                 "Dress1",
                 {"Canvas/PanelMakeup/Item2"},
                 [](BrokenState& t) { t.at("Canvas/PanelMakeup").require<game::SelectIteme>().SelectedID1 = 3; },
                 "highlights item 2 but remembers SelectedID1 3"},
        Breakage{"SkirtLayerOverAnEmptySlot",
                 "Dress1",
                 {},
                 [](BrokenState& t) { t.at("Canvas/Character/Fusta").setActive(true); },
                 "(skirt) is shown while PersonajID.IDfusta is 0"},
        Breakage{"BackPartOfAnOverlayWithoutOne",
                 "Dress1",
                 {"Canvas/PanelHuse/Item5"},
                 [](BrokenState& t) { t.at("Canvas/Character/HusaE").setActive(true); },
                 "(overlay back part) is shown while PersonajID.IDhusa is 5"},
        Breakage{"ExtensionWithoutItsFlag",
                 "Dress1",
                 {"Canvas/PanelCoafuri/Item2"},
                 [](BrokenState& t) { t.at("Canvas/Character/ExtensiiF").setActive(true); },
                 "(front extension) is shown while PersonajID.IDcoafuraEF is False"},
        Breakage{"HairHidden",
                 "Dress1",
                 {},
                 [](BrokenState& t) { t.at("Canvas/Character/Coafura").setActive(false); },
                 "hair layer \"Canvas/Character/Coafura\" is hidden"},
        Breakage{"HairstyleHighlightOverAnotherHairstyle",
                 "Dress1",
                 {"Canvas/PanelCoafuri/Item3"},
                 [](BrokenState&) { PersonajID::IDcoafura = 2; },
                 "highlights hairstyle 3 while PersonajID.IDcoafura is 2"},
        Breakage{"EarringsHighlightOverOtherEarrings",
                 "Dress1",
                 {"Canvas/PanelAccesorii/Earrings3"},
                 [](BrokenState&) { PersonajID::IDcercei = 1; },
                 "highlights earrings 3 but SelectedItemsAccesorii.SelectedID2 is 3 and PersonajID.IDcercei is 1"},
        Breakage{"SecondCharactersDressOverAnEmptySlot",
                 "Dress2",
                 {"Canvas/PanelJachete/Item2"},
                 [](BrokenState&) { PersonajID2::IDjacheta = 0; },
                 "(dress) is shown while PersonajID2.IDjacheta is 0"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- hidden images after a photo ------------------------------------------------------------

const char* kHiderScene = R"({ "objects": [ { "name": "Canvas", "stretch": true, "children": [
  { "name": "Hair", "rect": { "anchorLo": [0,0], "anchorHi": [0,0], "pivot": [0,0], "pos": [0,0], "size": [400,400] },
    "components": [ { "type": "Image" } ], "children": [ { "name": "Words", "components": [ { "type": "Text" } ] } ] },
  { "name": "Hidden", "rect": { "anchorLo": [0,0], "anchorHi": [0,0], "pivot": [0,0], "pos": [500,0], "size": [400,400] },
    "components": [ { "type": "Image", "enabled": false } ] },
  { "name": "Camera", "rect": { "anchorLo": [1,1], "anchorHi": [1,1], "pivot": [1,1], "pos": [-40,-40], "size": [200,200] },
    "components": [ { "type": "Image" }, { "type": "Button" }, { "type": "AudioSource" },
                    { "type": "ScreenShot", "hiders": ["Canvas/Hair", "Canvas/Hidden"] } ] } ] } ] })";

TEST(HiderCheck, AnImageOffLongerThanASecondIsReportedOneOffFromTheStartIsNot) {
    testsupport::TestGame g;
    g.addScene("Hiders", kHiderScene);
    g.load("Hiders");
    monkey::Invariants inv{{}};
    // Only the hider check is called, once a frame, since it has to notice when an image goes off
    // and for how long.
    auto check = [&] { return inv.checkHiders(g.world); };
    g.frame();
    // This first look finds the Hair image on and the Hidden one already off. That difference is
    // what later separates a reportable image from one that was never shown.
    EXPECT_TRUE(check().empty());
    auto& hair = g.obj("Canvas/Hair").require<rt::Image>();
    hair.setEnabled(false);
    for (int i = 0; i < 20; ++i) {  // 0.83 s: a photo's half second and some
        g.frame();
        ASSERT_TRUE(check().empty()) << joined(check());
    }
    // Back on before the limit, as after a normal photo, and nothing may be reported.
    hair.setEnabled(true);
    g.frame();
    EXPECT_TRUE(check().empty());
    hair.setEnabled(false);
    std::vector<std::string> found;
    // At 24 frames a second, 30 frames are 1.25 s, enough to pass the limit of one second.
    // Stopping at the first report keeps the time in the message at 1.0 and a little, which the
    // fragment below relies on.
    for (int i = 0; i < 30 && found.empty(); ++i) {
        g.frame();
        found = check();
    }
    // Exactly one report: Hidden has been off all along and must not be among them.
    ASSERT_EQ(found.size(), 1u) << joined(found);
    EXPECT_NE(found[0].find("hider image on \"Canvas/Hair\" has been off for 1.0"), std::string::npos) << found[0];
}

// The words on a hider go off with its image for a photo, and must come back as it does.
TEST(HiderCheck, TheWordsOnAHiderOffLongerThanASecondAreReported) {
    testsupport::TestGame g;
    g.addScene("Hiders", kHiderScene);
    g.load("Hiders");
    monkey::Invariants inv{{}};
    g.frame();
    // The words have to be seen on once before they go off, or they would count as off from the
    // start.
    EXPECT_TRUE(inv.checkHiders(g.world).empty());
    // The scene lists only "Canvas/Hair" as a hider, not the words below it. The image stays on
    // here, so the report can come only from following the text on its own.
    g.obj("Canvas/Hair/Words").require<rt::Text>().setEnabled(false);
    std::vector<std::string> found;
    for (int i = 0; i < 30 && found.empty(); ++i) {
        g.frame();
        found = inv.checkHiders(g.world);
    }
    ASSERT_EQ(found.size(), 1u) << joined(found);
    EXPECT_NE(found[0].find("hider text on \"Canvas/Hair/Words\" has been off for 1.0"), std::string::npos) << found[0];
}

// --- advert requests ------------------------------------------------------------------------

class AdRequestCheck : public adstest::AdsTest {
protected:
    monkey::Invariants inv{{}};
    std::vector<std::string> check() { return inv.checkAdRequests(*sdk); }
    // Loads an advert past the game's own code, so a test can send a request with a chosen part
    // missing.
    void requestDirectly(rt::AdRequest r) { sdk->createInterstitial(game::config::kTestInterstitialAdUnitId)->load(r); }
};

TEST_F(AdRequestCheck, TheGamesOwnRequestsPassForAChildAndForAnAdult) {
    startWithStoredAge(10);
    ASSERT_TRUE(game::AgeData::IsUnderage());
    // Without a request at the child's start, the empty result below would prove nothing.
    ASSERT_FALSE(sdk->requests().empty());
    EXPECT_TRUE(check().empty()) << joined(check());
    restart();
    // The restart replaces the world, so what the checker remembers of the old one is dropped
    // before the adult's game begins.
    inv.forgetWorld();
    startWithStoredAge(30);
    EXPECT_TRUE(check().empty()) << joined(check());
    // Guards against a pass in which no requests were looked at: the count has to reach two over
    // the two starts.
    EXPECT_GE(inv.adRequests(), 2);
}

TEST_F(AdRequestCheck, AChildsRequestWithoutTheNonPersonalisedFlagOrTheTagIsReported) {
    startWithStoredAge(10);
    // Takes in the requests the game made at the start. A check reports only what came after the
    // previous one, so each result below belongs to the request just sent.
    check();
    requestDirectly(rt::AdRequest{}.childDirectedTag(true).withExtra("max_ad_content_rating", "G"));
    auto found = check();
    ASSERT_EQ(found.size(), 1u) << joined(found);
    EXPECT_NE(found[0].find("for an underage player lacks \"npa\" = \"1\""), std::string::npos) << found[0];
    // The reverse of the first request: rating and "npa" are there and the tag is missing, so
    // again exactly one problem is due.
    requestDirectly(rt::AdRequest{}.withExtra("max_ad_content_rating", "G").withExtra("npa", "1"));
    found = check();
    ASSERT_EQ(found.size(), 1u) << joined(found);
    EXPECT_NE(found[0].find("has the child-directed tag unset while AgeData.IsUnderage is True"), std::string::npos)
        << found[0];
}

TEST_F(AdRequestCheck, AnAdultsRequestMarkedForChildrenOrWithoutTheRatingIsReported) {
    startWithStoredAge(30);
    check();
    requestDirectly(rt::AdRequest{}.childDirectedTag(true));
    auto found = check();
    // The tag and the missing rating make two problems, in that order. The request has no "npa"
    // either, and the count shows that this is not demanded for an adult.
    ASSERT_EQ(found.size(), 2u) << joined(found);
    EXPECT_NE(found[0].find("has the child-directed tag True while AgeData.IsUnderage is False"), std::string::npos);
    EXPECT_NE(found[1].find("lacks \"max_ad_content_rating\" = \"G\""), std::string::npos);
}

TEST_F(AdRequestCheck, TheSettingsOverlaysOpenFlagFollowsWhatIsShown) {
    startWithStoredAge(30);
    EXPECT_TRUE(inv.checkSettingsOverlay(g.world).empty());
    g.obj("Canvas/Settings").setActive(true);
    ASSERT_TRUE(game::SettingsMenu::IsOpen());
    EXPECT_TRUE(inv.checkSettingsOverlay(g.world).empty());
    // Puts the static fields of the game's classes back to their starting values while the scene's
    // objects stay. Other state is lost with the flag, so only the overlay check is asked
    // afterwards.
    rt::Registry::instance().resetClassFields();  // the flag lost while the overlay stays
    auto found = inv.checkSettingsOverlay(g.world);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], "the settings overlay \"Canvas/Settings\" is shown but SettingsMenu.IsOpen is False");
}

// --- the stored settings and the gallery on disk ------------------------------------------------

class DiskCheck : public ::testing::Test {
protected:
    // The process number keeps test processes running side by side out of each other's files. The
    // two paths below are built from this one, so it must be declared before them.
    fs::path dir = fs::temp_directory_path() / ("dressup-invariants-" + std::to_string(::getpid()));
    fs::path settings = dir / "data" / "settings.txt";
    fs::path gallery = dir / "gallery";
    void SetUp() override {
        // Clears what an interrupted run with the same process number may have left. The folders
        // are then made by hand, since opening a file for writing does not create them.
        fs::remove_all(dir);
        fs::create_directories(settings.parent_path());
        fs::create_directories(gallery);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The stream is a temporary, so the file is closed and complete when the statement ends. An
    // existing file is replaced, and binary mode keeps the PNG bytes unchanged.
    static void write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
    static std::string png() {
        rt::PixelBuffer pb;
        pb.width = pb.height = 4;
        pb.channels = 3;
        // 4 x 4 pixels of 3 channels need 48 bytes; the buffer's size has to agree with the width,
        // height and channels set above.
        pb.data.assign(48, 90);
        auto bytes = rt::png::encode(pb);
        return {bytes.begin(), bytes.end()};
    }
};

// Takes one file through its possible states: missing, whole, cut short, and whole again beside a
// damaged copy. A missing file is no problem, as a new player has none.
TEST_F(DiskCheck, AStoredSettingsFileThatDoesNotParseOrWasSetAsideIsReported) {
    monkey::Invariants::Config config;
    config.settingsFile = settings;
    monkey::Invariants inv(config);
    EXPECT_TRUE(inv.checkSettingsFile().empty());  // none yet
    write(settings, "Age = int:20\nMusicVolume = float:0.5\n");
    EXPECT_TRUE(inv.checkSettingsFile().empty());
    write(settings, "Age = int:20\nMusicVol");  // cut short
    auto found = inv.checkSettingsFile();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("does not parse"), std::string::npos) << found[0];
    // The settings are made whole again first, so the one problem found can come only from the
    // set-aside file next to them.
    write(settings, "Age = int:20\n");
    write(settings.string() + ".damaged", "junk");
    found = inv.checkSettingsFile();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("set aside as damaged"), std::string::npos) << found[0];
}

TEST_F(DiskCheck, WholePhotosAreCountedAndRemovedAPartialOneIsReported) {
    monkey::Invariants::Config config;
    config.galleryDir = gallery;
    monkey::Invariants inv(config);
    std::string whole = png();
    write(gallery / "photo-1.png", whole);
    // The name comes from the same helper that atomic writes use, so the checker can tell an
    // unfinished write from a finished photo. It is neither reported nor counted.
    write(rt::atomicTempPath(gallery / "photo-2.png"), whole.substr(0, 10));  // a write in progress
    EXPECT_TRUE(inv.checkGallery().empty());
    EXPECT_EQ(inv.photos(), 1);
    // A counted photo is deleted, so the next check does not count it twice and a long run does
    // not fill the disk.
    EXPECT_FALSE(fs::exists(gallery / "photo-1.png"));
    // Half a PNG under a final name, unlike the temporary one above, is a broken photo. It is
    // reported, and the count stays at 1.
    write(gallery / "photo-3.png", whole.substr(0, whole.size() / 2));
    auto found = inv.checkGallery();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("photo-3.png is not a whole PNG"), std::string::npos) << found[0];
    EXPECT_EQ(inv.photos(), 1);
}

}  // namespace
