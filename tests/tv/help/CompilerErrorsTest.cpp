// Bad help source stops the compiler with the file, the line and the reason.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "programs/vtrhelpc/HelpCompiler.h"

namespace {

// A source with one mistake, the line it must be reported on, and the words that must appear in
// the message.
struct TErrorCase {
    const char* Name;
    const char* Source;
    int Line;
    const char* Reason;  // a part of the reason that must be there
};
// GoogleTest finds this by the argument's type and prints the case's name in place of its raw
// bytes.
void PrintTo(const TErrorCase& c, std::ostream* os) { *os << c.Name; }

const TErrorCase ErrorCases[] = {
    {"UnknownReference", ".topic a 2\nSee {this|nowhere}.\n", 2, "reference to unknown topic 'nowhere'"},
    {"DuplicateContext", ".topic a 2\nA.\n.topic b 2\nB.\n", 3, "duplicate context 2 (topic 'a' at t.txt:1)"},
    {"DuplicateName", ".topic a 2\nA.\n.topic a 3\nB.\n", 3, "duplicate topic name 'a'"},
    {"UnclosedReference", ".topic a 2\nok\nSee {this|a and more\n", 3, "unclosed reference"},
    {"BraceOutsideReference", ".topic a 2\nok\nx } y\n", 3, "'}' outside a reference"},
    {"ReferenceWithoutTarget", ".topic a 2\nok\nSee {this}.\n", 3, "reference without a target"},
    {"ReferenceWithoutText", ".topic a 2\nok\nSee { |a}.\n", 3, "reference with no text"},
    {"ReferenceBadName", ".topic a 2\nok\nSee {x|}.\n", 3, "bad topic name '' in reference"},
    {"NestedBrace", ".topic a 2\nok\nSee {x{y|a}.\n", 3, "'{' inside a reference"},
    {"TextBeforeTopic", "; fine\nstray text\n.topic a 2\nA.\n", 2, "text before the first .topic"},
    {"TopicWithoutText", ".topic a 2\n\n; only a comment\n.topic b 3\nB.\n", 1, "topic 'a' has no text"},
    {"ContextZero", ".topic a 0\nA.\n", 1, "context '0' is not a number from 1 to 65535"},
    {"ContextTooLarge", ".topic a 65536\nA.\n", 1, "context '65536' is not a number"},
    {"ContextNotNumber", ".topic a 2x\nA.\n", 1, "context '2x' is not a number"},
    {"TopicLineShort", ".topic a\nA.\n", 1, "expected '.topic NAME NUMBER'"},
    {"TopicBadName", ".topic 9a 2\nA.\n", 1, "bad topic name '9a'"},
    {"UnknownDirective", ".topic a 2\nok\n.title x\n", 3, "unknown directive '.title'"},
    {"Tab", ".topic a 2\nok\n\tindented\n", 3, "tab character"},
    {"NotAscii", ".topic a 2\nok\ncaf\xc3\xa9\n", 3, "character 0xC3 is not printable ASCII"},
    {"NoTopics", "; nothing here\n", 1, "no .topic in the sources"},
};

class CompilerErrors : public testing::TestWithParam<TErrorCase> {};

TEST_P(CompilerErrors, ReportsFileLineAndReasonAndWritesNothing) {
    const TErrorCase& c = GetParam();
    helpc::TCompileResult r = helpc::CompileHelp({{"t.txt", c.Source}});
    // The message is built only when the count is wrong. A list that is neither empty nor of size
    // 1 has at least two errors, so index 1 exists, and it shows the first unexpected one.
    ASSERT_EQ(r.Errors.size(), 1u) << (r.Errors.empty() ? "no error" : r.Errors[1].Format());
    EXPECT_EQ(r.Errors[0].File, "t.txt");
    EXPECT_EQ(r.Errors[0].Line, c.Line);
    // Only a part is looked for, so the hint at the end of a message may change without breaking
    // these cases.
    EXPECT_NE(r.Errors[0].Reason.find(c.Reason), std::string::npos) << r.Errors[0].Format();
    // An error leaves no partial help file behind in the result.
    EXPECT_TRUE(r.Bytes.empty());
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, CompilerErrors, testing::ValuesIn(ErrorCases),
                         [](const auto& Case) { return std::string(Case.param.Name); });

// A bad line that is all a topic holds leaves the topic without text; that is the bad line's
// doing, so it is the one error.
struct TOnlyLineCase {
    const char* Name;
    // A std::string, not a pointer as above, because the long sources are put together when the
    // table is built.
    std::string Source;
    const char* Error;  // the whole and only error line
};
void PrintTo(const TOnlyLineCase& c, std::ostream* os) { *os << c.Name; }

const TOnlyLineCase OnlyLineCases[] = {
    {"UnclosedReference", ".topic a 2\nSee {this|a\n", "t.txt:2: unclosed reference (no '}' on this line)"},
    {"BraceOutsideReference", ".topic a 2\nx } y\n", "t.txt:2: '}' outside a reference (write '}}' for a brace)"},
    {"ReferenceWithoutTarget", ".topic a 2\nSee {this}.\n", "t.txt:2: reference without a target (write {text|topic})"},
    {"ReferenceWithoutText", ".topic a 2\nSee { |a}.\n", "t.txt:2: reference with no text"},
    {"ReferenceBadName", ".topic a 2\nSee {x|9}.\n", "t.txt:2: bad topic name '9' in reference"},
    {"NestedBrace", ".topic a 2\nSee {x{y|a}.\n", "t.txt:2: '{' inside a reference"},
    {"Tab", ".topic a 2\n\tindented\n", "t.txt:2: tab character (indent with blanks)"},
    {"NotAscii", ".topic a 2\ncaf\xc3\xa9\n", "t.txt:2: character 0xC3 is not printable ASCII"},
    {"ControlCharacter", ".topic a 2\nbell\a\n", "t.txt:2: character 0x07 is not printable ASCII"},
    {"UnknownDirective", ".topic a 2\n.title x\n", "t.txt:2: unknown directive '.title'"},
    {"VerbatimBadLine", ".topic a 2\n  {x\n", "t.txt:2: unclosed reference (no '}' on this line)"},
    {"BadLineAfterBlankAndComment", ".topic a 2\n\n; note\n{x\n", "t.txt:4: unclosed reference (no '}' on this line)"},
    {"BadLineThenNextTopic", ".topic a 2\n{x\n.topic b 3\nB.\n", "t.txt:2: unclosed reference (no '}' on this line)"},
    {"LineTooLong", ".topic a 2\n" + std::string(65536, 'x') + "\n", "t.txt:2: line longer than 65535 characters"},
    {"LineTooLongWithoutEnd", ".topic a 2\n" + std::string(70000, 'x'), "t.txt:2: line longer than 65535 characters"},
    {"ParagraphTooLong", ".topic a 2\n" + std::string(40000, 'x') + "\n" + std::string(40000, 'y') + "\n",
     "t.txt:3: paragraph longer than 65535 characters"},
};

class OneBadLineOneError : public testing::TestWithParam<TOnlyLineCase> {};

TEST_P(OneBadLineOneError, AndNoTopicWithoutText) {
    const TOnlyLineCase& c = GetParam();
    helpc::TCompileResult r = helpc::CompileHelp({{"t.txt", c.Source}});
    // The whole list is compared as text, so a failure prints each surplus error with its line and
    // reason.
    std::vector<std::string> lines;
    for (const auto& e : r.Errors) lines.push_back(e.Format());
    EXPECT_EQ(lines, std::vector<std::string>{c.Error});
    EXPECT_TRUE(r.Bytes.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, OneBadLineOneError, testing::ValuesIn(OnlyLineCases),
                         [](const auto& Case) { return std::string(Case.param.Name); });

// Unlike a bad line inside a topic, a bad .topic line does not excuse the empty topic before it:
// it ends topic a, which then really has no text.
TEST(CompilerErrorsAcrossFiles, AnEmptyTopicBeforeABadTopicLineIsItsOwnError) {
    helpc::TCompileResult r = helpc::CompileHelp({{"t.txt", ".topic a 2\n.topic 9b 3\nB.\n"}});
    ASSERT_EQ(r.Errors.size(), 2u);
    EXPECT_EQ(r.Errors[0].Format(), "t.txt:1: topic 'a' has no text");
    EXPECT_EQ(r.Errors[1].Format(), "t.txt:2: bad topic name '9b' (a letter, then letters, digits, '_' or '-')");
}

TEST(CompilerErrorsAcrossFiles, NameTheFileWhereEachErrorIs) {
    helpc::TCompileResult r = helpc::CompileHelp({
        {"one.txt", ".topic a 2\nSee {b|b} and {c|c}.\n"},
        {"two.txt", ".topic b 3\nB.\n.topic dup 2\nD.\n"},
    });
    // The reference to b is no error although b comes only in the second file, so names are looked
    // up over all the files together. Only c is unknown.
    ASSERT_EQ(r.Errors.size(), 2u);
    EXPECT_EQ(r.Errors[0].Format(), "one.txt:2: reference to unknown topic 'c'");
    // The context was first taken in the other file, so the message has to name that file as well
    // as its own.
    EXPECT_EQ(r.Errors[1].Format(), "two.txt:3: duplicate context 2 (topic 'a' at one.txt:1)");
}

TEST(CompilerErrorsAcrossFiles, ReportEveryErrorInLineOrder) {
    // Whether nope exists is known only when all topics have been read, while the other two
    // mistakes show in their own lines. The unknown reference must still come out first.
    helpc::TCompileResult r = helpc::CompileHelp({{"t.txt", ".topic a 2\n{x|nope}\n.bad\n{unclosed\n"}});
    ASSERT_EQ(r.Errors.size(), 3u);
    EXPECT_EQ(r.Errors[0].Line, 2);
    EXPECT_EQ(r.Errors[1].Line, 3);
    EXPECT_EQ(r.Errors[2].Line, 4);
}

TEST(CompilerErrorsLimits, ParagraphLongerThanTheFormatHolds) {
    std::string source = ".topic a 2\n";
    const std::string line(1000, 'x');
    // Lines of a paragraph are joined by one blank, so 70 lines give 70 * 1000 + 69 characters.
    for (int i = 0; i < 70; ++i) source += line + "\n";  // one wrapping paragraph of 70,069 characters
    helpc::TCompileResult r = helpc::CompileHelp({{"t.txt", source}});
    // The paragraph goes on for four lines after it has become too long, and they must not be
    // reported again.
    ASSERT_EQ(r.Errors.size(), 1u);
    EXPECT_EQ(r.Errors[0].Line, 67);  // the line that goes past 65535
    EXPECT_NE(r.Errors[0].Reason.find("paragraph longer than 65535"), std::string::npos);
}

} // namespace
