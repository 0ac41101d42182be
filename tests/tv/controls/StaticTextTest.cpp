// Static text: placement, wrapping, centring, colour and the overridable text.

#include "ControlsFixture.h"

#include "tv/core/StaticText.h"

using namespace tv;

class StaticTexts : public ControlsFixture {};

TEST_F(StaticTexts, LayoutOfTheText) {
    // Each expected row is as long as its view is wide, so the padding is compared too. From x 1
    // to 8 the width is 7: "one two" fills a row exactly, and centred "abc" leaves 4 blanks, 2 on
    // each side. For "ab" 5 are left: 2 go before the text and 3 after it.
    struct {
        const char* name;
        TRect bounds;
        const char* text;
        std::vector<std::string> rows;
    } cases[] = {
        {"from the left edge, rest blank", {1, 1, 11, 2}, "DOS  Date", {"DOS  Date "}},
        {"one row cuts, never wraps", {1, 1, 9, 2}, "  abcdefghij", {"  abcdef"}},
        {"wraps at blanks", {1, 1, 8, 4}, "one two three", {"one two", "three  ", "       "}},
        {"a word longer than the width is cut", {1, 1, 6, 3}, "abcdefgh", {"abcde", "fgh  "}},
        {"line breaks", {1, 1, 7, 3}, "ab\ncd", {"ab    ", "cd    "}},
        {"centred line", {1, 1, 8, 2}, "\x03" "abc", {"  abc  "}},
        {"centred second line", {1, 1, 8, 3}, "x\n\x03" "ab", {"x      ", "  ab   "}},
        {"empty", {1, 1, 5, 2}, "", {"    "}},
    };
    for (const auto& c : cases) {
        auto* t = Add(new TStaticText(c.bounds, c.text));
        for (size_t y = 0; y < c.rows.size(); ++y)
            EXPECT_EQ(Text(t, 0, int(y), int(c.rows[y].size())), c.rows[y]) << c.name << ", row " << y;
        Dialog->Delete(t);
        delete t;
    }
}

TEST_F(StaticTexts, WholeRowInTheStaticTextColour) {
    auto* t = Add(new TStaticText(TRect(1, 1, 12, 2), "Hi"));
    // The view is 11 cells wide: "Hi" covers columns 0 and 1, while 5 and 10, the last one, are
    // blanks that must have the same attribute.
    for (int x : {0, 1, 5, 10}) EXPECT_EQ(Cell(t, x, 0).Attr, 0x1E) << x;
}

namespace {
// Shows a text of its own instead of Text, as the clock's value fields do.
class TOwnText : public TStaticText {
public:
    TOwnText(const TRect& r) : TStaticText(r, "ignored") {}
    // The result points into Shown, so it holds only while this object lives and Shown is not
    // changed.
    std::string_view GetTextView() const override { return Shown; }
    std::string Shown = "mine";
};
} // namespace

TEST_F(StaticTexts, DrawAndGetTextFollowTheOverride) {
    auto* t = Add(new TOwnText(TRect(1, 1, 9, 2)));
    EXPECT_EQ(Text(t, 0, 0, 8), "mine    ");
    std::string s;
    t->GetText(s);
    EXPECT_EQ(s, "mine");
    // This one has no owner, and s still holds "mine": GetText must replace the string, not append
    // to it.
    TStaticText plain(TRect(0, 0, 5, 1), "plain");
    plain.GetText(s);
    EXPECT_EQ(s, "plain");
}
