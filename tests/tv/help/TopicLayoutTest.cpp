// A topic laid out in lines: wrapping at blanks, cutting only over-long words, verbatim lines
// kept, and references found where the layout put them.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tv/help/reader/HelpTopic.h"

namespace {

// These tests build topics directly from paragraphs and references, set a width, and compare the
// resulting lines. A table covers wrapping of single paragraphs; the separate tests cover several
// paragraphs, changes of width and references. References are given as offset, length and target
// in the unwrapped text, and the layout turns them into line positions, so SetWidth comes before
// the position checks.
std::vector<std::string> Lines(const tv::THelpTopic& t) {
    std::vector<std::string> out;
    for (int i = 0; i < t.NumLines(); ++i) out.emplace_back(t.GetLine(i));
    return out;
}

struct TWrapCase {
    const char* Name;
    const char* Text;
    bool Wrap;
    int Width;
    std::vector<std::string> Expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TWrapCase; a failure then shows the case name.
void PrintTo(const TWrapCase& c, std::ostream* os) { *os << c.Name; }

// In the over-long word case at width 4, "ab" ends at its blank, the ten letters are cut 4 + 4 +
// 2, and "cd" gets its own line because "ij cd" would need 5 columns.
const TWrapCase WrapCases[] = {
    {"FitsAsIs", "short line", true, 20, {"short line"}},
    {"BreaksAtTheLastBlankThatFits", "the quick brown fox", true, 10, {"the quick", "brown fox"}},
    {"ExactWidthNeedsNoBreak", "abcde fghij", true, 11, {"abcde fghij"}},
    {"BlankJustPastTheWidth", "abcde fghij", true, 5, {"abcde", "fghij"}},
    {"CutsOnlyAWordLongerThanTheWidth", "ab abcdefghij cd", true, 4, {"ab", "abcd", "efgh", "ij", "cd"}},
    {"RunOfBlanksAtABreakIsDropped", "abc    def", true, 5, {"abc", "def"}},
    {"IndentBeforeALongWordIsKept", "  abcdefgh", true, 4, {"  ab", "cdef", "gh"}},
    {"WidthOne", "a bc", true, 1, {"a", "b", "c"}},
    {"WidthBelowOneActsAsOne", "ab", true, 0, {"a", "b"}},
    {"EmptyParagraphIsOneEmptyLine", "", true, 10, {""}},
    {"NewlineEndsALineInAWrappingParagraph", "one two\nthree", true, 20, {"one two", "three"}},
    {"VerbatimLinesAreNeverWrapped", " a long verbatim line\nnext", false, 5, {" a long verbatim line", "next"}},
    {"VerbatimKeepsInnerBlanks", "a    b", false, 80, {"a    b"}},
};

class TopicWrap : public testing::TestWithParam<TWrapCase> {};

TEST_P(TopicWrap, LinesAtWidth) {
    const TWrapCase& c = GetParam();
    tv::THelpTopic topic({{c.Text, c.Wrap}}, {});
    topic.SetWidth(c.Width);
    EXPECT_EQ(Lines(topic), c.Expected);
}

// The names become part of the test names, so each must be unique and hold only characters
// GoogleTest accepts there, with no spaces.
INSTANTIATE_TEST_SUITE_P(Table, TopicWrap, testing::ValuesIn(WrapCases),
                         [](const auto& Case) { return std::string(Case.param.Name); });

TEST(TopicLayout, ParagraphsFollowEachOtherAndWidthCanChange) {
    tv::THelpTopic topic({{"Title", true}, {"", false}, {"one two three four", true}}, {});
    topic.SetWidth(9);
    // "three four" needs 10 columns, one more than the width, so it is split as well.
    EXPECT_EQ(Lines(topic), (std::vector<std::string>{"Title", "", "one two", "three", "four"}));
    // This is the longest line actually laid out, "one two", not the width that was set.
    EXPECT_EQ(topic.MaxLineWidth(), 7);
    topic.SetWidth(40);
    EXPECT_EQ(Lines(topic), (std::vector<std::string>{"Title", "", "one two three four"}));
    // A line number out of range at either end gives empty text; 3 is one past the last line.
    EXPECT_EQ(topic.GetLine(-1), "");
    EXPECT_EQ(topic.GetLine(3), "");
}

TEST(TopicLayout, ReferenceIsFoundOnTheLineTheLayoutPutItOn) {
    // "see the keys here": the reference "the keys" at offset 4, length 8.
    tv::THelpTopic topic({{"see the keys here", true}}, {{4, 8, 7}});
    topic.SetWidth(7);  // "see the" / "keys" / "here"
    ASSERT_EQ(Lines(topic), (std::vector<std::string>{"see the", "keys", "here"}));
    tv::TPoint at;
    int length = 0;
    ASSERT_TRUE(topic.GetCrossRef(0, at, length));
    // The point holds column then line, while CrossRefAt below takes line then column.
    EXPECT_EQ(at, (tv::TPoint{4, 0}));
    EXPECT_EQ(length, 3);  // "the"; the rest is on the next line
    EXPECT_EQ(topic.CrossRefAt(0, 4), 0);
    EXPECT_EQ(topic.CrossRefAt(1, 3), 0);  // "keys" belongs to it too
    EXPECT_EQ(topic.CrossRefAt(0, 3), -1);
    EXPECT_EQ(topic.CrossRefAt(2, 0), -1);
    EXPECT_FALSE(topic.GetCrossRef(1, at, length));
}

TEST(TopicLayout, ReferenceStartingOnADroppedBlankShowsOnTheNextLine) {
    tv::THelpTopic topic({{"abcd efgh", true}}, {{4, 5, 1}});  // " efgh"
    topic.SetWidth(4);
    tv::TPoint at;
    int length = 0;
    ASSERT_TRUE(topic.GetCrossRef(0, at, length));
    EXPECT_EQ(at, (tv::TPoint{0, 1}));
    EXPECT_EQ(length, 4);
}

// Dropped entries do not count in the overlap check: {4, 2, 5} survives although it follows
// entries at offsets 5 and 8, since the last one kept ends at 2. The survivors are renumbered
// without gaps, so target 5 is found at index 1.
TEST(TopicLayout, ReferencesThatCannotBeTrustedAreDropped) {
    tv::THelpTopic topic({{"0123456789", true}},
                         {{0, 2, 1}, {1, 2, 2} /* overlaps */, {5, 0, 3} /* empty */, {8, 3, 4} /* past the end */,
                          {4, 2, 5}});
    ASSERT_EQ(topic.NumCrossRefs(), 2);
    EXPECT_EQ(topic.CrossRef(0).Ref, 1);
    EXPECT_EQ(topic.CrossRef(1).Ref, 5);
}

} // namespace
