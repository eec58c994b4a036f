// The quick tools and the closet in the real dress-ups, driven by clicks on their buttons:
// random looks that keep every garment rule, undo and redo that give back exactly what was
// worn, and saved looks that outlive the process and a damaged record.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/looks/closet.h"
#include "game/looks/look.h"
#include "game/looks/quick_tools.h"
#include "game/outfit/dyes.h"
#include "game/outfit/personaj_id.h"
#include "game/outfit/personaj_id2.h"
#include "game/outfit/select_item_coafuri.h"
#include "game/outfit/select_iteme.h"
#include "game/outfit/select_items_cuafuri2.h"
#include "game/outfit/selected_items_accesorii.h"
#include "game_tooling/invariants.h"
#include "real_game.h"
#include "rt/app.h"
#include "rt/controls.h"
#include "rt/platform_services.h"
#include "rt/screen.h"
#include "rt/services.h"
#include "rt/settings.h"
#include "rt/ui_events.h"
#include "rt/ui_services.h"
#include "rt/visual.h"

namespace game {
// gtest finds this printer by argument-dependent lookup, so it has to stay in Look's own
// namespace. It adds the extensii flag to the text, so a failed comparison shows that flag too.
inline void PrintTo(const Look& l, std::ostream* os) { *os << l.text() << (l.extensii ? " (touched)" : ""); }
}  // namespace game

namespace reliability {
namespace {

using game::Look;

// One dress-up scene as the tests drive it. The character number goes to Look and Dyes and into
// the picture names (look1-03.png), who is the object whose children are her layers, and the pages
// are paths below Canvas/Wardrobe.
struct Dressup {
    const char* scene;
    int character;
    const char* who;
    // The undo test moves an index through this list in step with ArrowRight, so an entry out of
    // place would make it click on a page that is not in view. Entry 0 has to be the hair page,
    // where that test also clicks the extension buttons.
    std::vector<const char*> pages;  // in the carousel's order, each with its panel
};
// The dresses of DressUp2 hang in a panel called PanelJachete, so expectedHighlights() looks for
// them in the Jacheta slot.
const Dressup kDressups[] = {
    {"DressUp1",
     1,
     "Canvas/Character",
     {"PageHair/PanelCoafuri", "PageMakeup/PanelMakeup", "PageSkirts/PanelFuste", "PageOverlays/PanelHuse",
      "PageBlouses/PanelBluze", "PageCorsets/PanelCorset", "PageJackets/PanelJachete",
      "PageAccessories/PanelAccesorii"}},
    {"DressUp2",
     2,
     "Canvas/Character2",
     {"PageHair/PanelCoafuri2", "PageMakeup/PanelMakeup", "PageDresses/PanelJachete",
      "PageAccessories/PanelAccesorii"}},
};

// What the player sees of her: the look, each panel's highlighted children and each layer.
struct Seen {
    Look look;
    // One list per entry of Dressup::pages, in that order, holding the indices of the panel's
    // children whose outline is on, ascending.
    std::vector<std::vector<int>> highlights;
    std::vector<std::string> layers;
    friend bool operator==(const Seen&, const Seen&) = default;
};

// Starts the game on a scene and compares three views of her: the look the game reports, the
// outlines in the panels and the sprites on her layers. seen() reads what is there,
// expectedHighlights() works out the outlines from a look alone, and problemsSeen() asks the
// shared invariants.
class Looks : public RealGame {
protected:
    void startOn(const std::string& scene, rt::Size size = {1920, 1080}) {
        storeAge(20);
        start([&](rt::EngineOptions& o) {
            o.scene = scene;
            o.size = size;
            o.ads = rt::AdsMode::Offline;
        });
        play("wait 1.5");
    }
    // A new process over the same folders: the class-wide outfit, dyes and history are gone.
    void restart(const std::string& scene) {
        // The engine goes first, while the state it may still use is there. The dyes and the
        // history are reached through static calls and live in this test process, not in the
        // engine, so they need clearing by hand or the next start would find them.
        stop();
        game::Dyes::clear(1);
        game::Dyes::clear(2);
        game::QuickTools::forgetHistory();
        startOn(scene);
    }
    // Tests run in one binary share the static dyes and history, so each test clears what the one
    // before it may have left.
    void SetUp() override {
        RealGame::SetUp();
        game::QuickTools::forgetHistory();
        game::Dyes::clear(1);
        game::Dyes::clear(2);
    }
    rt::World& world() { return engine->world(); }
    // Throws with the path in the message, so a renamed or missing object fails the test by name
    // instead of being dereferenced as null.
    rt::SceneObject& at(const std::string& path) {
        rt::SceneObject* o = world().findPath(path);
        if (!o) throw std::runtime_error("no " + path);
        return *o;
    }
    game::QuickTools& tools() { return at("Canvas/QuickTools").require<game::QuickTools>(); }

    // Takes a snapshot to compare later. The look comes from the outfit's own state while
    // highlights and layers are read from the scene, so a screen that lags behind the outfit shows
    // up as a difference between them.
    Seen seen(const Dressup& d) {
        Seen s{Look::worn(d.character), {}, {}};
        for (const char* p : d.pages) {
            std::vector<int> on;
            rt::SceneObject& panel = at(std::string("Canvas/Wardrobe/") + p);
            for (int i = 0; i < panel.childCount(); ++i)
                if (auto* o = panel.child(i).get<rt::Outline>(); o && o->enabled()) on.push_back(i);
            s.highlights.push_back(on);
        }
        for (auto& layer : at(d.who).children()) {
            if (layer->name() == "Sparkle") continue;  // a moment's twinkle, not what she wears
            auto* image = layer->get<rt::Image>();
            // A hidden layer may keep an old sprite, a shown one may have none: only what
            // shows counts.
            bool shows = layer->active() && image && image->sprite();
            // A shown layer is recorded as its name and sprite path, any other as its name and
            // "off", so swapping a sprite and hiding a layer both change the string.
            s.layers.push_back(layer->name() + (shows ? " " + image->sprite()->path() : " off"));
        }
        return s;
    }
    // The highlights the outfit calls for, and none else (no stale one left behind).
    std::vector<std::vector<int>> expectedHighlights(const Dressup& d, const Look& l) {
        // Item ids count from 1 with 0 for nothing worn, while panel children count from 0: id 2
        // gives {1} and id 0 gives an empty list.
        auto one = [](int id, int offset = -1) { return id ? std::vector<int>{id + offset} : std::vector<int>{}; };
        std::vector<std::vector<int>> out;
        for (const char* p : d.pages) {
            // Pages are told apart by a part of their path, so "PageHair/PanelCoafuri2" matches
            // "Coafuri" as well. Whatever matches none of the names is taken for the accessories
            // page, so a new kind of page needs its own branch.
            std::string page = p;
            if (page.find("Coafuri") != std::string::npos) out.push_back(one(l.items[Look::Coafura]));
            else if (page.find("Makeup") != std::string::npos) out.push_back(one(l.items[Look::Makeup]));
            else if (page.find("Fuste") != std::string::npos) out.push_back(one(l.items[Look::Fusta]));
            else if (page.find("Huse") != std::string::npos) out.push_back(one(l.items[Look::Husa]));
            else if (page.find("Bluze") != std::string::npos) out.push_back(one(l.items[Look::Bluza]));
            else if (page.find("Corset") != std::string::npos) out.push_back(one(l.items[Look::Corset]));
            else if (page.find("Jachete") != std::string::npos) out.push_back(one(l.items[Look::Jacheta]));
            else {
                // Two slots share this panel, with the cercei starting at child 6: colier 2 and
                // cercei 1 give {1, 6}. The colier goes in first because seen() lists the children
                // in ascending order.
                auto acc = one(l.items[Look::Colier]);
                for (int e : one(l.items[Look::Cercei], 5)) acc.push_back(e);
                out.push_back(acc);
            }
        }
        return out;
    }
    std::vector<std::string> problemsSeen() {
        // A new checker for each call, so nothing it might remember passes from one check to the
        // next.
        monkey::Invariants inv{{}};
        auto p = inv.checkPanels(world());
        for (auto& l : inv.checkLayers(world())) p.push_back(l);
        return p;
    }
};

// An empty list gives an empty string, so comparing the result with "" both checks that there are
// no problems and prints them when there are some.
std::string join(const std::vector<std::string>& v) {
    std::string s;
    for (auto& x : v) s += x + "; ";
    return s;
}

// Eighty seeded taps on Random for each dress-up, every result checked against the garment rules,
// the look before it and the panels. The last seed is then replayed to show that it decides the
// look.
TEST_F(Looks, RandomLooksKeepEveryGarmentRuleAndDifferAtEachTap) {
    for (const Dressup& d : kDressups) {
        SCOPED_TRACE(d.scene);
        startOn(d.scene);
        Look previous = Look::worn(d.character);
        std::set<std::string> looks;
        bool dyed = false;
        for (int seed = 1; seed <= 80; ++seed) {
            rt::seedRandom(seed);
            play("click Canvas/QuickTools/Random");
            Look l = Look::worn(d.character);
            SCOPED_TRACE("seed " + std::to_string(seed) + ": " + l.text());
            EXPECT_EQ(join(l.problems()), "");
            // Compared with the look worn just before the tap; for seed 1 that is the one the
            // scene opened with.
            EXPECT_NE(l, previous);
            EXPECT_EQ(join(problemsSeen()), "");
            EXPECT_EQ(seen(d).highlights, expectedHighlights(d, l));
            for (int dye : l.dyes) dyed |= dye != 0;
            EXPECT_EQ(l.dyes[Look::Makeup], 0);  // no palette for makeup: it would turn the blush green
            looks.insert(l.text());
            previous = l;
        }
        EXPECT_TRUE(dyed);
        // Counts distinct texts: with 80 taps at least 71 must differ, so up to nine may repeat an
        // earlier look.
        EXPECT_GT(looks.size(), 70u);
        // The same seed gives the same look: tests and the soak can replay it.
        game::PersonajID::ResetOutfit();
        game::PersonajID2::ResetOutfit();
        // The look of seed 80 is still on at this point, and a tap has to change what is worn.
        // Replayed over itself, the seed could not give the same look again, so she is undressed
        // first.
        play("click Canvas/QuickTools/TakeOff");
        rt::seedRandom(80);
        play("click Canvas/QuickTools/Random");
        EXPECT_EQ(Look::worn(d.character), previous);
    }
}

// Plays a random sequence and keeps a snapshot after every change of look, then walks the whole
// list back with Undo and forward with Redo. It works only while the game's history and the list
// here count the same changes.
TEST_F(Looks, UndoAndRedoGiveBackExactlyWhatWasWornOverRandomSequences) {
    for (const Dressup& d : kDressups) {
        {
            // The character's number is the seed, so a failing sequence can be run again and the
            // two scenes get different ones.
            const unsigned seed = static_cast<unsigned>(d.character);
            SCOPED_TRACE(std::string(d.scene) + " sequence " + std::to_string(seed));
            startOn(d.scene);
            std::mt19937 rng(seed);
            // The standard fixes the numbers mt19937 gives, and a plain remainder keeps them the
            // same with every library, which uniform_int_distribution does not promise. n must not
            // be 0.
            auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
            // The opening look is states[0], so 61 states stand for 60 changes.
            std::vector<Seen> states{seen(d)};
            int page = 0;
            // Counts changes, not clicks: an action that leaves the look as it was adds no state
            // and the loop goes on.
            while (states.size() < 61) {
                int what = pick(10);
                if (what < 5) {  // an item (or an extension button) of the page in view
                    std::string base = std::string("Canvas/Wardrobe/") + d.pages[page];
                    rt::SceneObject& panel = at(base);
                    // On the hair page about one item click in three goes to an extension button
                    // instead, since those buttons are outside the panel.
                    if (page == 0 && pick(3) == 0) {
                        const char* ext[] = {"FrontOn", "FrontOff", "BackOn", "BackOff"};
                        play(std::string("click Canvas/Wardrobe/PageHair/") + ext[pick(4)]);
                    } else {
                        play("click " + base + "/" + panel.child(pick(panel.childCount())).name());
                    }
                } else if (what < 7) {  // the next page
                    play("click Canvas/Wardrobe/ArrowRight\nwait 0.8");
                    // Mirrors the carousel, which comes round to its first page after the last; if
                    // the two fell out of step the item clicks would miss.
                    page = (page + 1) % static_cast<int>(d.pages.size());
                } else if (what == 7) {  // a dye on a worn item, as the palette gives it
                    Look l = Look::worn(d.character);
                    std::vector<int> worn;
                    for (int s = 0; s < Look::kSlots; ++s)
                        if (l.items[s]) worn.push_back(s);
                    // With nothing worn there is nothing to dye, and pick(0) would divide by zero.
                    if (!worn.empty()) {
                        int s = worn[pick(static_cast<int>(worn.size()))];
                        // Set directly rather than by a click, so a frame is run afterwards to let
                        // the game take notice. The draw can hit the dye already there, and then
                        // no state is added.
                        game::Dyes::set(d.character, Look::slotName(s), l.items[s], pick(game::Dyes::kColourways));
                        play("frames 1");
                    }
                } else if (what == 8) {
                    play("click Canvas/QuickTools/Random");
                } else {
                    play("click Canvas/QuickTools/TakeOff");
                }
                Seen now = seen(d);
                // The same rule has to hold in the game's history: if a click without effect made
                // an undo step, the walk back would fall behind this list.
                if (now.look != states.back().look) states.push_back(now);
                ASSERT_EQ(join(problemsSeen()), "");
            }
            // Sixty changes back, one click each, then all of them forward again.
            ASSERT_GE(tools().undoSteps(), 60u);
            // Tests i before lowering it, which keeps the unsigned index from wrapping below 0.
            // With 61 states the body sees 59 down to 0, one Undo for each.
            for (size_t i = states.size() - 1; i-- > 0;) {
                play("click Canvas/QuickTools/Undo");
                Seen now = seen(d);
                SCOPED_TRACE("undo to step " + std::to_string(i) + ": " + states[i].look.text());
                EXPECT_EQ(now.look, states[i].look);
                EXPECT_EQ(now.layers, states[i].layers);
                // Checked against what the look calls for rather than the recorded highlights, so
                // a stale outline already there when the state was recorded cannot pass as right.
                EXPECT_EQ(now.highlights, expectedHighlights(d, states[i].look));
                EXPECT_EQ(join(problemsSeen()), "");
            }
            // The count above only had to be at least the number of changes; a disabled button
            // after the last undo shows that there was no step more.
            EXPECT_FALSE(at("Canvas/QuickTools/Undo").require<rt::Button>().interactable());
            for (size_t i = 1; i < states.size(); ++i) {
                play("click Canvas/QuickTools/Redo");
                SCOPED_TRACE("redo to step " + std::to_string(i) + ": " + states[i].look.text());
                Seen now = seen(d);
                EXPECT_EQ(now.look, states[i].look);
                EXPECT_EQ(now.layers, states[i].layers);
                EXPECT_EQ(now.highlights, expectedHighlights(d, states[i].look));
            }
            EXPECT_FALSE(at("Canvas/QuickTools/Redo").require<rt::Button>().interactable());
            // Take all off is the first start's look, the extensions' memory too, and undoable.
            play("click Canvas/QuickTools/Random");
            Look before = Look::worn(d.character);
            play("click Canvas/QuickTools/TakeOff");
            EXPECT_EQ(Look::worn(d.character), Look::bare(d.character));
            EXPECT_EQ(seen(d).layers, states.front().layers);
            play("click Canvas/QuickTools/Undo");
            EXPECT_EQ(Look::worn(d.character), before);
            // A change after an undo starts a new branch: nothing is left to redo.
            play("click Canvas/QuickTools/Undo\nclick Canvas/QuickTools/Random");
            // Two steps were waiting for Redo here, the undone TakeOff and the undone Random
            // before it, and the new look has to drop both.
            EXPECT_EQ(tools().redoSteps(), 0u);
        }
    }
}

// Follows one look through its life: saved, still there after a restart and a new game, put on
// again, kept when the delete is declined and gone when it is confirmed.
TEST_F(Looks, SavedLooksOutliveTheProcessAndANewGameAndGoOnlyWhenTheDeleteIsConfirmed) {
    for (const Dressup& d : kDressups) {
        SCOPED_TRACE(d.scene);
        // Both dress-ups run in one test over the same folder, so it is emptied for each round.
        fs::remove_all(data);
        fs::create_directories(data);
        startOn(d.scene);
        rt::seedRandom(5);
        play("click Canvas/QuickTools/Random\nclick Canvas/QuickTools/Closet\nclick Canvas/Closet/Look3");
        // A click on an empty slot saves what she wears and leaves it on her, so the look can be
        // read after the click.
        Look saved = Look::worn(d.character);
        play(
            "expect-active Canvas/Closet/Look3/Thumb\nexpect-inactive Canvas/Closet/Look3/Delete\n"
            "expect-inactive Canvas/Closet/Look3/Empty\nexpect-active Canvas/Closet/Look1/Empty");
        // Her picture: 140 x 200, she is in it (not clear all over), clear around her.
        fs::path thumb = data / "looks" / ("look" + std::to_string(d.character) + "-03.png");
        rt::PixelBuffer px = rt::png::decodeFile(thumb.string());
        ASSERT_EQ(px.width, 140);
        ASSERT_EQ(px.height, 200);
        ASSERT_EQ(px.channels, 4);
        int opaque = 0;
        // Steps through the alpha bytes at 3, 7, 11 and so on. The check below wants more than
        // 3500 of the 28000 pixels nearly solid, and the one after it wants the first pixel fully
        // clear.
        for (size_t i = 3; i < px.data.size(); i += 4) opaque += px.data[i] > 200;
        EXPECT_GT(opaque, 140 * 200 / 8);
        EXPECT_EQ(px.data[3], 0);

        // A new process, then a new game from the menu: the outfit goes, the closet stays.
        restart("MainMenu");
        play("click Canvas/Menu/Play\nwait 3");
        restart(d.scene);
        EXPECT_EQ(Look::worn(d.character), Look::bare(d.character));
        // The same click that filled the empty slot now puts its look on, because the slot is
        // taken.
        play("click Canvas/QuickTools/Closet\nexpect-active Canvas/Closet/Look3/Thumb\nclick Canvas/Closet/Look3");
        EXPECT_EQ(Look::worn(d.character), saved) << Look::worn(d.character).text() << " / " << saved.text();
        EXPECT_EQ(join(problemsSeen()), "");
        // Putting on a saved look is a single undo step, however many garments it changes.
        play("click Canvas/QuickTools/Undo");
        EXPECT_EQ(Look::worn(d.character), Look::bare(d.character));

        // Delete asks; "Keep" keeps it, "Delete" deletes it, also on disk.
        play(
            "click Canvas/Closet/Bin\nexpect-active Canvas/Closet/Look3/Delete\nclick Canvas/Closet/Look3\n"
            "expect-active Canvas/ClosetConfirm\n"
            "click Canvas/ClosetConfirm/Box/No\nexpect-inactive Canvas/ClosetConfirm\n"
            "expect-active Canvas/Closet/Look3/Thumb");
        EXPECT_TRUE(fs::exists(thumb));
        play(
            "click Canvas/Closet/Bin\nclick Canvas/Closet/Look3\nclick Canvas/ClosetConfirm/Box/Yes\n"
            "expect-inactive Canvas/ClosetConfirm\nexpect-active Canvas/Closet/Look3/Empty");
        EXPECT_FALSE(fs::exists(thumb));
        // Starting again shows that the delete reached the record on disk and not just the slot on
        // screen.
        restart(d.scene);
        play(
            "click Canvas/QuickTools/Closet\nexpect-active Canvas/Closet/Look3/Empty\n"
            "expect-inactive Canvas/Closet/Look3/Delete");
    }
}

// Each of the six lines is of a different kind: a good look, an item that is no number, items that
// do not fit the wardrobe, no setting at all, a value of the wrong type, and a pair that breaks a
// garment rule. Just the first and the third can be put on.
TEST_F(Looks, ADamagedRecordLosesOnlyItselfAndAMissingItemOnlyItself) {
    std::ofstream(data / "looks.txt") << "Look1.01 = string:\"coafura=4/1 fusta=2 bluza=3/2 front=1 back=0\"\n"
                                         "Look1.02 = string:\"fusta=banana front=0 back=0\"\n"
                                         "Look1.03 = string:\"coafura=2 fusta=42 husa=1/3 colier=2 front=0 back=0\"\n"
                                         "Look1.04 = ???\n"
                                         "Look1.05 = int:3\n"
                                         "Look1.06 = string:\"bluza=1 corset=1 front=0 back=0\"\n";
    startOn("DressUp1");
    // Read when the closet opens; the line that is no setting at all is dropped by the
    // settings file (which keeps the damaged file aside), the rest each by itself.
    play(
        "click Canvas/QuickTools/Closet\nexpect-active Canvas/Closet/Look1/Thumb\n"
        "expect-active Canvas/Closet/Look2/Empty\nexpect-active Canvas/Closet/Look3/Thumb\n"
        "expect-active Canvas/Closet/Look4/Empty\nexpect-active Canvas/Closet/Look5/Empty");
    EXPECT_TRUE(fs::exists(data / "looks.txt.damaged"));
    EXPECT_EQ(count("Closet: look 2 of character 1 in " + (data / "looks.txt").string() +
                    " is damaged (fusta is \"banana\", not ITEM or ITEM/DYE); that slot is empty"),
              1u)
        << logText();
    EXPECT_EQ(count("Closet: look 5 of character 1 in " + (data / "looks.txt").string() +
                    " is damaged (it is not a string); that slot is empty"),
              1u);
    EXPECT_EQ(count("Closet: look 6 of character 1 in " + (data / "looks.txt").string() +
                    " is damaged (a blouse and a corset together); that slot is empty"),
              1u);
    play("click Canvas/Closet/Look3");
    Look l = Look::worn(1);
    // One item can take another with it: fusta 42 is beyond the 8 there are and is dropped, and
    // husa 1 then has no skirt to lie over and goes too. The rest of the look stays.
    EXPECT_EQ(l.text(), "coafura=2 colier=2 front=0 back=0");
    EXPECT_EQ(count("Closet: look 3 of character 1: fusta 42 is not in this wardrobe (it has 8); put on without it"),
              1u)
        << logText();
    EXPECT_EQ(count("Closet: look 3 of character 1: husa 1 has no skirt under it; put on without it"), 1u);
    play("click Canvas/Closet/Look1");
    EXPECT_EQ(Look::worn(1).text(), "coafura=4/1 fusta=2 bluza=3/2 front=1 back=0");
    EXPECT_EQ(join(problemsSeen()), "");
    // Saving into a damaged slot replaces it; the good records are written back as they were.
    play("click Canvas/Closet/Look2");
    // Read as plain text and not through the settings parser, so the line is compared exactly as
    // written.
    std::ifstream in(data / "looks.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Look1.01 = string:\"coafura=4/1 fusta=2 bluza=3/2 front=1 back=0\""), std::string::npos)
        << text;
    // Slot 2 holds the same text as slot 1 because the look she wore when it was saved had just
    // been put on from slot 1.
    EXPECT_NE(text.find("Look1.02 = string:\"coafura=4/1 fusta=2 bluza=3/2 front=1 back=0\""), std::string::npos);
}

// The row of quick tools keeps to the top edge, clear of the hint, the page, the arrows, Next
// and the camera and above the tallest hairstyle; the closet lies exactly over the page.
TEST_F(Looks, TheToolsAndTheClosetClashWithNothingOnEveryScreen) {
    // All 1080 high, from 4:3 (1440) over 16:9 (1920) to 21:9 (2520), since it is the width that
    // moves things apart or together.
    const rt::Size screens[] = {{1440, 1080}, {1920, 1080}, {2340, 1080}, {2520, 1080}};
    for (const Dressup& d : kDressups) {
        for (rt::Size screen : screens) {
            SCOPED_TRACE(std::string(d.scene) + " " + std::to_string(screen.w) + "x" + std::to_string(screen.h));
            startOn(d.scene, screen);
            auto rect = [&](const std::string& p) { return rt::ui::screenRect(at(p)); };
            rt::Rect row = rect("Canvas/QuickTools");
            EXPECT_GE(row.x, 0);
            EXPECT_GE(row.y, 0);
            EXPECT_LE(row.x + row.w, screen.w / 2.0f);  // left of centre
            for (const char* other : {"Canvas/Message", "Canvas/Camera", "Canvas/Wardrobe/PageHair",
                                      "Canvas/Wardrobe/ArrowLeft", "Canvas/Wardrobe/ArrowRight", "Canvas/Next"}) {
                rt::Rect o = rect(other);
                // Two rectangles are apart when one ends before the other begins, across or down;
                // edges that just touch still count as apart.
                bool apart = row.x + row.w <= o.x || o.x + o.w <= row.x || row.y + row.h <= o.y || o.y + o.h <= row.y;
                EXPECT_TRUE(apart) << other;
            }
            // Each button ends above the hair under it, whatever hairstyle she wears.
            rt::Rect who = rect(d.who);
            for (int n = 0; n <= 8; ++n) {
                auto sprite = rt::resources().sprite("Sprites/Personaj/Coafura/E-coafura" + std::to_string(n));
                ASSERT_TRUE(sprite);
                const rt::PixelBuffer& px = sprite->pixels();
                for (const char* b : {"Random", "Undo", "Redo", "TakeOff", "Closet"}) {
                    rt::Rect r = rect(std::string("Canvas/QuickTools/") + b);
                    // Turns the button's edges into columns of the sprite, taken as stretched over
                    // her whole rectangle. A button starting 100 pixels in on a figure 500 wide
                    // falls on column 200 of a sprite 1000 wide. Both ends are clamped, as a
                    // button can reach past her, and the extra 1 takes in the column it covers
                    // partly.
                    int x0 = std::max(0, int((r.x - who.x) / who.w * px.width));
                    int x1 = std::min(px.width, int((r.x + r.w - who.x) / who.w * px.width) + 1);
                    int top = px.height;
                    // Finds the highest row with a clearly visible pixel under the button and then
                    // stops both loops. If there is none, top stays at the sprite's height and the
                    // button merely has to end above her lower edge.
                    for (int y = 0; y < px.height && top == px.height; ++y)
                        for (int x = x0; x < x1; ++x)
                            if (px.data[(size_t(y) * px.width + x) * 4 + 3] > 32) {
                                top = y;
                                break;
                            }
                    // Scales the row back to the screen: row 200 of 2000 on a figure 1000 pixels
                    // high lies 100 below her top edge.
                    EXPECT_LE(r.y + r.h, who.y + who.h * top / px.height) << b << " over hairstyle " << n;
                }
            }
            play("click Canvas/QuickTools/Closet");
            rt::Rect closet = rect("Canvas/Closet");
            rt::Rect page = rect("Canvas/Wardrobe/PageHair");
            EXPECT_NEAR(closet.x, page.x, 1);
            EXPECT_NEAR(closet.y, page.y, 1);
            EXPECT_NEAR(closet.w, page.w, 1);
            EXPECT_NEAR(closet.h, page.h, 1);
        }
    }
}

// The records on disk, as a new start would read them.
std::map<std::string, rt::Settings::Value> storedLooks(const fs::path& data) {
    // If there is no file yet the stream yields nothing and an empty text is parsed, so this can
    // also be called after a save that failed.
    std::ifstream in(data / "looks.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return rt::Settings::parse(text);
}

// Declared ahead because Retry's callback takes the fixture while the fixture is itself
// parameterised by Retry.
class LookOnAFullDisk;
struct Retry {
    // Also becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores, as gtest requires.
    const char* what;
    // When false, the disk is still full while the scene is being left, so a write tried there
    // fails too and the look has to wait for the callback.
    bool freedBeforeLeaving;  // the disk has room again before the closet goes
    std::function<void(LookOnAFullDisk&)> then;  // what gives the waiting look its next write
};

void PrintTo(const Retry& r, std::ostream* os) { *os << r.what; }

// The public methods let the callbacks, which are not members, use the fixture's play and stop.
class LookOnAFullDisk : public Looks, public ::testing::WithParamInterface<Retry> {
public:
    void playScript(const std::string& s) { play(s); }
    void quitGame() { stop(); }
};

// Saved on a full disk, shown as saved, and written at the first chance once there is room.
TEST_P(LookOnAFullDisk, IsWrittenAtTheNextChanceOnceThereIsRoom) {
    const Retry& r = GetParam();
    startOn("DressUp1");
    play("click Canvas/QuickTools/Random\nclick Canvas/QuickTools/Closet");
    // Shared with the hook, which the stored file keeps and which may be called after this
    // function has returned.
    auto full = std::make_shared<bool>(true);
    // Fails just the write step, and on looks.txt alone, so the picture still goes through and the
    // record is what has to wait. The hook works only if the closet writes through this same
    // stored file.
    rt::openStoredFile(data / "looks.txt")->setFaultHook([full](rt::FileStep step) {
        return *full && step == rt::FileStep::Write ? ENOSPC : 0;
    });
    const Look saved = Look::worn(1);
    play("click Canvas/Closet/Look2\nexpect-active Canvas/Closet/Look2/Thumb");
    EXPECT_EQ(count("Closet: look 2 of character 1 is kept until the next save goes through"), 1u) << logText();
    EXPECT_EQ(storedLooks(data).count("Look1.02"), 0u);
    if (r.freedBeforeLeaving) *full = false;
    play("scene MainMenu\nwait 1");  // the closet and its scene go
    *full = false;
    r.then(*this);
    // Read before the restart below, because stopping the game is itself one of the chances to
    // write and would hide a callback that did nothing.
    auto stored = storedLooks(data);
    ASSERT_EQ(stored.count("Look1.02"), 1u) << r.what;
    EXPECT_EQ(std::get<std::string>(stored["Look1.02"]), saved.text());
    restart("DressUp1");
    play("click Canvas/QuickTools/Closet\nexpect-active Canvas/Closet/Look2/Thumb");
}

// LeavingTheScene has an empty callback because its write is due when the closet goes; the others
// each supply a later chance.
INSTANTIATE_TEST_SUITE_P(
    Retries, LookOnAFullDisk,
    ::testing::Values(Retry{"LeavingTheScene", true, [](LookOnAFullDisk&) {}},
                      Retry{"TheNextSave", false,
                            [](LookOnAFullDisk& t) {
                                // The reopened closet must show look 2 although the disk does not
                                // have it yet, and saving look 5 has to carry it along.
                                t.playScript(
                                    "scene DressUp1\nwait 1.5\nclick Canvas/QuickTools/Closet\n"
                                    "expect-active Canvas/Closet/Look2/Thumb\nclick Canvas/Closet/Look5");
                            }},
                      Retry{"FocusLost", false, [](LookOnAFullDisk&) { rt::app().leftForeground(); }},
                      Retry{"Quit", false, [](LookOnAFullDisk& t) { t.quitGame(); }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Looks, ALookWhosePictureCannotBeWrittenIsNotSaved) {
    // A plain file under the folder's name makes every picture write fail. The stream is a
    // temporary and is closed at the end of this statement, before the game starts.
    std::ofstream(data / "looks") << "a file where the pictures' folder should be";
    startOn("DressUp1");
    play("click Canvas/QuickTools/Random\nclick Canvas/QuickTools/Closet\nclick Canvas/Closet/Look2");
    EXPECT_EQ(countStarting("Closet: look 2 of character 1 is not saved: its picture could not be written to " +
                            (data / "looks" / "look1-02.png").string()),
              1u)
        << logText();
    EXPECT_EQ(countStarting("Closet: saved look 2"), 0u);
    play("expect-active Canvas/Closet/Look2/Empty\nexpect-inactive Canvas/Closet/Look2/Thumb");
    // Unlike a record that cannot be written, a failed picture means that nothing is kept for
    // later: there is no record, and after the restart no complaint about a look without its
    // picture.
    EXPECT_EQ(storedLooks(data).count("Look1.02"), 0u);
    restart("DressUp1");
    play("click Canvas/QuickTools/Closet\nexpect-active Canvas/Closet/Look2/Empty");
    EXPECT_EQ(countStarting("Closet: look 2 of character 1 has no picture"), 0u);
}

struct HugeFile {
    const char* what;
    // 1000 of them make a file of under 40 KB, 50000 one of nearly 2 MB.
    size_t strangers;  // lines that are no look, each ~40 bytes
    bool setAside;  // over the limit
};

void PrintTo(const HugeFile& h, std::ostream* os) { *os << h.what; }

class LooksFile : public Looks, public ::testing::WithParamInterface<HugeFile> {};

// A file swollen with keys that are no look: one log line, nothing of them carried forward.
TEST_P(LooksFile, KeysThatAreNoLookCostOneLogLineAndAreNotWrittenBack) {
    const HugeFile& h = GetParam();
    {
        // The inner block closes the stream, so the whole file is on disk before the game reads
        // it.
        std::ofstream out(data / "looks.txt");
        out << "Look1.01 = string:\"coafura=4/1 fusta=2 front=0 back=0\"\n";
        for (size_t i = 0; i < h.strangers; ++i) out << "NoLook" << i << " = string:\"padding padding\"\n";
    }
    const std::string file = (data / "looks.txt").string();
    startOn("DressUp1");
    play("click Canvas/QuickTools/Closet");
    size_t lines = 0;
    // Counts every log line that names the file, so a message for each unknown key would fail the
    // test, as would silence.
    for (auto& l : log->lines()) lines += l.find(file) != std::string::npos;
    EXPECT_EQ(lines, 1u) << logText().substr(0, 2000);
    EXPECT_EQ(fs::exists(data / "looks.txt.damaged"), h.setAside);
    // A file over the limit is set aside whole, and the good look in its first line goes with it;
    // below the limit that look is still offered.
    play(std::string(h.setAside ? "expect-active" : "expect-inactive") + " Canvas/Closet/Look1/Empty");
    play("click Canvas/Closet/Look2");
    auto stored = storedLooks(data);
    // Saving look 2 writes the file anew: it stands alone after a file was set aside, and next to
    // look 1 otherwise.
    EXPECT_EQ(stored.size(), h.setAside ? 1u : 2u);
    EXPECT_EQ(stored.count("Look1.02"), 1u);
    // Two records take well under 200 bytes, so a file this small cannot still hold the padding
    // lines.
    EXPECT_LT(fs::file_size(data / "looks.txt"), 1024u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LooksFile,
                         ::testing::Values(HugeFile{"UnderTheLimit", 1000, false},
                                           HugeFile{"OverTheLimit", 50000, true}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace reliability
