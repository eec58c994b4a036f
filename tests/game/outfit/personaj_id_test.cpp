/*
 * Checks the class-wide outfit state of the two characters through the setter operations and
 * through the registry that looks the same names up as text. The fields are static, so the tests
 * call operations on a fixture object but read the results from the class itself. Snapshots of one
 * class, taken around a change to the other, show that the two outfits stay apart. Because the
 * state outlives the objects, tests depend on a new TestGame or on ResetOutfit for a known start.
 * The last test compares the registered names of five pairs of classes with fixed lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/outfit/personaj_id.h"
#include "game/outfit/personaj_id2.h"
#include "rt/registry.h"
#include "support/test_game.h"

namespace {

using game::PersonajID;
using game::PersonajID2;

// Every class-wide field of both classes, so a test can see what an operation left alone.
struct Snapshot {
    // Values are matched by position, in the order one() or two() lists them. The lengths differ,
    // nine against five, so a snapshot of one class can't equal a snapshot of the other.
    std::vector<int> ints;
    std::vector<bool> flags;
    // Copies the values as they are at the call, so later changes to the class leave the snapshot
    // as it was.
    static Snapshot one() {
        using P = PersonajID;
        return {{P::IDcoafura, P::IDmakeup, P::IDfusta, P::IDbluza, P::IDcorset, P::IDjacheta, P::IDhusa, P::IDcercei,
                 P::IDcolier},
                {P::IDcoafuraEF, P::IDcoafuraES, P::Extensii}};
    }
    // The second character has no skirt, blouse, corset or overlay field, hence five numbers, but
    // the same three flags.
    static Snapshot two() {
        using P = PersonajID2;
        return {{P::IDcoafura, P::IDmakeup, P::IDjacheta, P::IDcercei, P::IDcolier},
                {P::IDcoafuraEF, P::IDcoafuraES, P::Extensii}};
    }
    bool operator==(const Snapshot&) const = default;
};

// The test framework builds this anew for each test. Members are constructed in the order they are
// declared, so g exists before one and two.
class PersonajIDTest : public ::testing::Test {
protected:
    testsupport::TestGame g;  // fresh class-wide state
    PersonajID one;
    PersonajID2 two;
};

// The rows use values such as 12 and -7 to show that nothing is clamped or rejected.
// ChangeCuafuraID is left out because it can also change the extension flags.
TEST_F(PersonajIDTest, PlainChangesStoreTheirArgumentUnchecked) {
    struct Case {
        void (PersonajID::*op)(int);
        // The fields are static, so the address of one is a plain int pointer and needs no object
        // to read through.
        int* field;
        int value;
    };
    const Case cases[] = {
        {&PersonajID::ChangeMakeupID, &PersonajID::IDmakeup, 2},
        {&PersonajID::ChangeFustaID, &PersonajID::IDfusta, 12},
        {&PersonajID::ChangeBluzaID, &PersonajID::IDbluza, 3},
        {&PersonajID::ChanngeCorsetID, &PersonajID::IDcorset, 1},
        {&PersonajID::ChanngeJachetaID, &PersonajID::IDjacheta, 4},
        {&PersonajID::HusaID, &PersonajID::IDhusa, 6},
        {&PersonajID::ColierID, &PersonajID::IDcolier, 5},
        {&PersonajID::CerceiID, &PersonajID::IDcercei, -7},
    };
    for (const auto& c : cases) {
        // Taken again for each row, so a failure points to the operation of that row.
        Snapshot twoBefore = Snapshot::two();
        (one.*c.op)(c.value);
        EXPECT_EQ(*c.field, c.value);
        EXPECT_EQ(Snapshot::two(), twoBefore) << "a PersonajID change touched PersonajID2";
    }
    // None of the eight operations above may count as touching an extension.
    EXPECT_FALSE(PersonajID::Extensii);
}

TEST_F(PersonajIDTest, SecondCharacterChangesLeaveTheMainOutfitAlone) {
    struct Case {
        void (PersonajID2::*op)(int);
        int* field;
        int value;
    };
    const Case cases[] = {{&PersonajID2::ChangeMakeupID, &PersonajID2::IDmakeup, 2},
                          {&PersonajID2::ChanngeJachetaID, &PersonajID2::IDjacheta, 3},
                          {&PersonajID2::ColierID, &PersonajID2::IDcolier, 1},
                          {&PersonajID2::CerceiID, &PersonajID2::IDcercei, 4},
                          {&PersonajID2::ChangeCuafuraID, &PersonajID2::IDcoafura, 2}};
    for (const auto& c : cases) {
        Snapshot oneBefore = Snapshot::one();
        (two.*c.op)(c.value);
        EXPECT_EQ(*c.field, c.value);
        EXPECT_EQ(Snapshot::one(), oneBefore) << "a PersonajID2 change touched PersonajID";
    }
    // The extension setter also turns on Extensii of its own class, so both flags of the main
    // character are checked below.
    two.ChangeCoafuraEFId(true);
    EXPECT_TRUE(PersonajID2::IDcoafuraEF);
    EXPECT_FALSE(PersonajID::IDcoafuraEF);
    EXPECT_FALSE(PersonajID::Extensii);
}

// Until an extension is touched, a hairstyle change takes both extensions off; afterwards it
// leaves them as they are, whatever the extension was set to.
TEST_F(PersonajIDTest, HairstyleChangeAndTheExtensionsRule) {
    struct Case {
        const char* what;
        // The lambdas capture nothing, so they convert to this plain function pointer, and the
        // object is passed in as an argument.
        void (*before)(PersonajID&);
        int hairstyle;
        // The values expected after the hairstyle change, not before it.
        bool front, back, extensii;
    };
    const Case cases[] = {
        {"flags set directly, never touched",
         [](PersonajID&) {
             // Writing the fields directly bypasses the setters, so Extensii stays false and the
             // change to hairstyle 4 clears both flags.
             PersonajID::IDcoafuraEF = true;
             PersonajID::IDcoafuraES = true;
         },
         4, false, false, false},
        {"front extension put on", [](PersonajID& p) { p.ChangeCoafuraEFId(true); }, 2, true, false, true},
        {"back extension put on", [](PersonajID& p) { p.ChangeCoafuraESId(true); }, 3, false, true, true},
        {"back extension turned off on a fresh state",
         [](PersonajID& p) {
             // Turning an extension off counts as touching it: Extensii becomes true, so the front
             // flag set directly on the next line survives the change to hairstyle 1.
             p.ChangeCoafuraESId(false);
             PersonajID::IDcoafuraEF = true;
         },
         1, true, false, true},
        {"default hairstyle", [](PersonajID&) {}, 0, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the rows would leak into each other: the fourth leaves Extensii true, while
        // the last expects false.
        PersonajID::ResetOutfit();
        c.before(one);
        one.ChangeCuafuraID(c.hairstyle);
        EXPECT_EQ(PersonajID::IDcoafura, c.hairstyle);
        EXPECT_EQ(PersonajID::IDcoafuraEF, c.front);
        EXPECT_EQ(PersonajID::IDcoafuraES, c.back);
        EXPECT_EQ(PersonajID::Extensii, c.extensii);
    }
}

TEST_F(PersonajIDTest, SecondCharacterHasItsOwnExtensionsRule) {
    two.ChangeCoafuraESId(true);
    one.IDcoafuraES = true;  // the main character's flag set, its rule untouched
    // Both classes now have the back flag set, but only PersonajID2 has Extensii on. The same
    // hairstyle change therefore clears the flag here and keeps it in the next call.
    one.ChangeCuafuraID(2);
    two.ChangeCuafuraID(2);
    EXPECT_FALSE(PersonajID::IDcoafuraES);
    EXPECT_TRUE(PersonajID2::IDcoafuraES);
    EXPECT_TRUE(PersonajID2::Extensii);
    EXPECT_FALSE(PersonajID::Extensii);
}

TEST_F(PersonajIDTest, ResetEmptiesBothOutfitsExtensiiIncluded) {
    one.ChangeCuafuraID(3);
    one.ChangeCoafuraEFId(true);
    one.ChangeFustaID(2);
    one.HusaID(1);
    one.CerceiID(4);
    two.ChangeCoafuraESId(true);
    two.ChanngeJachetaID(3);
    PersonajID::ResetOutfit();
    PersonajID2::ResetOutfit();
    // The parentheses in (9, 0) make nine zeros, where braces would make the two elements 9 and 0.
    // The outer pair keeps the macro from splitting its argument at the commas inside the braces.
    EXPECT_EQ(Snapshot::one(), (Snapshot{std::vector<int>(9, 0), {false, false, false}}));
    EXPECT_EQ(Snapshot::two(), (Snapshot{std::vector<int>(5, 0), {false, false, false}}));
}

TEST_F(PersonajIDTest, ClassWideFieldsAreReadableByScriptedPlay) {
    one.ChangeFustaID(3);
    two.ChangeCoafuraEFId(true);
    std::string v;
    // The result tells whether the name was found, and the text of the value arrives in v.
    ASSERT_TRUE(rt::Registry::instance().readClassField("PersonajID.IDfusta", v));
    EXPECT_EQ(v, "3");
    ASSERT_TRUE(rt::Registry::instance().readClassField("PersonajID2.IDcoafuraEF", v));
    EXPECT_EQ(v, "True");
    ASSERT_TRUE(rt::Registry::instance().readClassField("PersonajID2.Extensii", v));
    EXPECT_EQ(v, "True");
    // With the three names read above, these cover all twenty class-wide fields. Only the lookup
    // is checked here, not the value.
    for (const char* name : {"PersonajID.IDcoafura", "PersonajID.IDmakeup", "PersonajID.IDbluza", "PersonajID.IDcorset",
                             "PersonajID.IDjacheta", "PersonajID.IDhusa", "PersonajID.IDcercei", "PersonajID.IDcolier",
                             "PersonajID.IDcoafuraEF", "PersonajID.IDcoafuraES", "PersonajID.Extensii",
                             "PersonajID2.IDcoafura", "PersonajID2.IDmakeup", "PersonajID2.IDjacheta",
                             "PersonajID2.IDcercei", "PersonajID2.IDcolier", "PersonajID2.IDcoafuraES"})
        EXPECT_TRUE(rt::Registry::instance().readClassField(name, v)) << name;
}

// The pairs share their code, but scene files and play scripts address each class by its own
// names: neither class of a pair may gain or lose a field, class-wide field or operation.
TEST(PairedClasses, EachRegistersExactlyItsOwnNames) {
    testsupport::TestGame g;  // registers the game's classes
    using Names = std::vector<std::string>;
    struct Case {
        const char* cls;
        Names fields, classFields, ops;
    };
    const Names hairOps{"SetSelectedId1", "SetSelectedId2", "UpdateCoafura"};
    const Names hairFields{"Coafura", "ExtensiiS", "ExtensiiF"};
    const Names carouselClass{"IDActiv", "IDActiv2"};
    const std::vector<Case> cases{
        {"PersonajID",
         {},
         {"IDcoafura", "IDmakeup", "IDfusta", "IDbluza", "IDcorset", "IDjacheta", "IDhusa", "IDcercei", "IDcolier",
          "IDcoafuraEF", "IDcoafuraES", "Extensii"},
         {"ChangeCuafuraID", "ChangeCoafuraEFId", "ChangeCoafuraESId", "ChangeMakeupID", "ChangeFustaID",
          "ChangeBluzaID", "ChanngeCorsetID", "ChanngeJachetaID", "HusaID", "ColierID", "CerceiID"}},
        {"PersonajID2",
         {},
         {"IDcoafura", "IDmakeup", "IDjacheta", "IDcercei", "IDcolier", "IDcoafuraEF", "IDcoafuraES", "Extensii"},
         {"ChangeCuafuraID", "ChangeCoafuraEFId", "ChangeCoafuraESId", "ChangeMakeupID", "ChanngeJachetaID", "ColierID",
          "CerceiID"}},
        {"UpdateHaine",
         {"Coafura", "ExtensiiS", "ExtensiiF", "Makeup", "Fusta", "Bluza", "Corset", "Jacheta", "Husa", "Cercei",
          "Colier", "HusaBack"},
         {},
         {"UpdateAll", "UpdateCoafura", "UpdateMakeup", "UpdateFusta", "UpdateBluza", "UpdateCorset", "UpdateJacheta",
          "UpdateHusa", "UpdateHuse", "UpdateColier", "UpdateCercei"}},
        {"UpdateHaine2",
         {"Coafura", "ExtensiiS", "ExtensiiF", "Makeup", "Jacheta", "Cercei", "Colier"},
         {},
         {"UpdateAll", "UpdateCoafura", "UpdateMakeup", "UpdateJacheta", "UpdateColier", "UpdateCercei"}},
        {"SelectItemCoafuri", hairFields, {"SelectedID1"}, hairOps},
        {"SelectItemsCuafuri2", hairFields, {"SelectedID1"}, hairOps},
        {"Controler", {"LeftArrow", "RightArrow", "G1", "G2", "G3", "G4", "G5", "G6", "G7", "G8"}, carouselClass, {}},
        {"Controler2", {"LeftArrow", "RightArrow", "G1", "G2", "G3", "G4"}, carouselClass, {}},
        {"Dontdestroy", {"created"}, {}, {}},
        {"DontDestroy2", {"created"}, {}, {}},
    };
    // Takes its list by value and sorts that copy. Order of registration then doesn't matter, but
    // a name registered twice still shows as a difference.
    auto sorted = [](Names n) {
        std::sort(n.begin(), n.end());
        return n;
    };
    // Generic, so it accepts the fields, class fields and operations alike, as long as each entry
    // has a name.
    auto names = [&](const auto& infos) {
        Names n;
        for (auto& i : infos) n.push_back(i.name);
        return sorted(n);
    };
    for (const Case& c : cases) {
        const rt::ClassInfo* info = rt::Registry::instance().find(c.cls);
        // Stops the test before info is dereferenced, so the classes after a missing one are not
        // checked.
        ASSERT_NE(info, nullptr) << c.cls;
        // Whole lists are compared, so an extra name fails just as a missing one does.
        EXPECT_EQ(names(info->fields), sorted(c.fields)) << c.cls;
        EXPECT_EQ(names(info->classFields), sorted(c.classFields)) << c.cls;
        EXPECT_EQ(names(info->ops), sorted(c.ops)) << c.cls;
    }
}

}  // namespace
