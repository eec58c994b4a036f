// Rich-text tags, the link list, and finding the link under a point by its glyph boxes.
#include <gtest/gtest.h>

#include "rt/text.h"
#include "rt/ui_events.h"
#include "support/test_game.h"

using testsupport::TestGame;

namespace {

class RichTextLinks : public ::testing::Test {
protected:
    // With anchors and pivot at zero, the label's top left corner is at 100, 100, so by default it
    // spans x 100 to 1300 and y 100 to 500. The points in the tests are worked out from this.
    rt::RichText& label(const std::string& text, float w = 1200, float h = 400, int size = 40) {
        auto& o = g.world.createObject("Label");
        o.editRect().anchorLo = o.editRect().anchorHi = {0, 0};
        o.editRect().pivot = {0, 0};
        o.editRect().pos = {100, 100};
        o.editRect().size = {w, h};
        auto& t = o.add<rt::RichText>();
        t.setFontSize(size);
        t.setText(text);
        return t;
    }
    // The links met walking along a horizontal line, in order, each once.
    std::vector<int> linksAlong(const rt::RichText& t, float y, float x0 = 100, float x1 = 1300) {
        std::vector<int> seen;
        for (float x = x0; x < x1; x += 2) {
            int i = t.linkAt({x, y});
            // Only a change is recorded, with -1 for no link, so -1 comes back after each gap and
            // a link left and met again would be listed again. The walk steps 2 pixels and can
            // miss a narrower gap.
            if (seen.empty() || seen.back() != i) seen.push_back(i);
        }
        return seen;
    }
    TestGame g;
};

TEST_F(RichTextLinks, TagsAreParsedAndLinksListedInOrder) {
    // The first link sits inside a colour tag, has an italic tag within it and a quoted id; the
    // second id has no quotes. The link's text must come out without the inner tags.
    auto& t = label(
        R"(<b>Read</b> the <color=#2f6fe4><link="https://a.example/privacy">privacy <i>policy</i></link></color> and <link=terms>terms</link>.)");
    ASSERT_EQ(t.links().size(), 2u);
    EXPECT_EQ(t.links()[0].id, "https://a.example/privacy");
    EXPECT_EQ(t.links()[0].text, "privacy policy");
    EXPECT_EQ(t.links()[1].id, "terms");
    EXPECT_EQ(t.plainText(), "Read the privacy policy and terms.");
}

TEST_F(RichTextLinks, UnknownAndBrokenTagsStayAsText) {
    struct Case {
        const char* text;
        const char* plain;
    };
    // A tag that is unknown, has a bad value or is never closed by a bracket stays in the plain
    // text letter for letter. The last two cases are valid tags for contrast: they vanish, or
    // become a line break.
    const Case cases[] = {
        {"a <blink>b</blink>", "a <blink>b</blink>"},
        {"a <color=#zzzzzz>b", "a <color=#zzzzzz>b"},
        {"a <size=big>b", "a <size=big>b"},
        {"less < than", "less < than"},
        {"open <b", "open <b"},
        {"<size=50%>half</size><color=red>red</color>", "halfred"},
        {"line<br>break", "line\nbreak"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(label(c.text).plainText(), c.plain);
    }
}

TEST_F(RichTextLinks, ThePointOnALinksGlyphsFindsItAndAPointBesideFindsNone) {
    auto& t = label(R"(Go <link="one">first</link> then <link="two">second</link> done)");
    float y = 100 + 20;  // inside the first line
    // In order: "Go", the first link, "then", the second link, then "done" together with the empty
    // rest of the line.
    EXPECT_EQ(linksAlong(t, y), (std::vector<int>{-1, 0, -1, 1, -1}));
    EXPECT_EQ(t.linkAt({105, y}), -1);  // "Go"
    EXPECT_EQ(t.linkAt({400, 300}), -1);  // below the text, inside the label
}

TEST_F(RichTextLinks, ALinkWrappedOntoTheNextLineIsFoundThere) {
    // A narrow label: the words wrap, and the link lands on a later line.
    auto& t = label(R"(Some words before the <link="late">link text</link>)", 300, 600);
    int firstRow = -1;
    // Goes down 4 pixels at a time to the first row that meets the link. If none does, firstRow
    // stays -1 and the check below fails.
    for (float y = 100; y < 700 && firstRow < 0; y += 4) {
        auto hits = linksAlong(t, y, 100, 400);
        if (std::find(hits.begin(), hits.end(), 0) != hits.end()) firstRow = int(y);
    }
    EXPECT_GT(firstRow, 100 + 40) << "the link should have wrapped below the first line";
    for (float x = 100; x < 400; x += 5) EXPECT_EQ(t.linkAt({x, 110}), -1) << "first line at x " << x;
}

TEST_F(RichTextLinks, TheLinkIsFoundWhereTheLabelIsDrawnAfterAnAnimationMovedIt) {
    auto& t = label(R"(<link="x">xxxxxxxx</link>)");
    EXPECT_EQ(t.linkAt({120, 120}), 0);
    // No frame is run after the move, so linkAt has to take the offset into account at once: the
    // point at y 120 is now at 620.
    t.object().editRect().animOffset = {0, 500};
    EXPECT_EQ(t.linkAt({120, 120}), -1);
    EXPECT_EQ(t.linkAt({120, 620}), 0);
}

TEST_F(RichTextLinks, AlignmentMovesTheLinkBoxes) {
    auto& t = label(R"(<link="x">word</link>)");
    EXPECT_EQ(t.linkAt({110, 120}), 0);
    t.setAlignment(rt::TextAlign::TopRight);
    EXPECT_EQ(t.linkAt({110, 120}), -1);
    EXPECT_EQ(t.linkAt({1290, 120}), 0);
    t.setAlignment(rt::TextAlign::Bottom);
    // Bottom also centres the line across the label: its middle is (100 + 1300) / 2 = 700, and y
    // 490 is 10 pixels above the lower edge at 500.
    EXPECT_EQ(t.linkAt({700, 490}), 0);
}

}  // namespace
