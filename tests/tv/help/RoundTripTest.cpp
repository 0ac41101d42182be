// What the compiler writes, the reader reads back: contexts, paragraphs and references.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HelpTestSupport.h"
#include "tv/help/reader/HelpFile.h"
#include "tv/help/reader/MemoryStream.h"

namespace {

// The first group of tests compiles the help text below in memory and opens the resulting bytes
// with the reader, so each test checks compiler and reader together and needs no file on disk. The
// text sets up two topics, numbered 2 and 300, that refer to each other, and mixes wrapped,
// verbatim and blank lines. Each test compiles it afresh, so no state passes between them; the
// last test uses two small sources of its own.
const char* Source =
    "; a comment line\n"
    ".topic index 2\n"
    "\n"
    "Title\n"
    "\n"
    "\n"
    "First   wrapping\n"
    "paragraph with {a   reference|second} in it.\n"
    " verbatim  one\n"
    "   verbatim {two|index}\n"
    "Braces {{kept}} here.\n"
    "\n"
    ".topic second 300\n"
    "Back to {the index|index}.\n"
    "\n";

TEST(RoundTrip, ContextsComeBackAscending) {
    tv::THelpFile file(new tv::TMemoryStream(helptest::Compile(Source)));
    EXPECT_EQ(file.Contexts(), (std::vector<uint16_t>{2, 300}));
    EXPECT_TRUE(file.Has(300));
    EXPECT_FALSE(file.Has(3));
    EXPECT_EQ(file.GetTopic(3), nullptr);
    // Asking for an absent topic gives null but is not a stream error, so the file stays usable.
    EXPECT_EQ(file.Stream()->Status, tv::stOk);
}

TEST(RoundTrip, ParagraphsKeepTheirKindAndText) {
    tv::THelpFile file(new tv::TMemoryStream(helptest::Compile(Source)));
    auto topic = file.GetTopic(2);
    ASSERT_NE(topic, nullptr);
    struct TExpected { const char* Text; bool Wrap; };
    const TExpected expected[] = {
        {"Title", true},
        {"", false},  // each blank line between paragraphs is an empty line
        {"", false},
        {"First wrapping paragraph with a reference in it.", true},
        {" verbatim  one\n   verbatim two", false},
        {"Braces {kept} here.", true},
    };
    const auto& paras = topic->Paragraphs();
    // This must stop the test on a mismatch, because the loop below indexes expected by the size
    // of paras.
    ASSERT_EQ(paras.size(), std::size(expected));
    for (size_t i = 0; i < paras.size(); ++i) {
        EXPECT_EQ(paras[i].Text, expected[i].Text) << "paragraph " << i;
        EXPECT_EQ(paras[i].Wrap, expected[i].Wrap) << "paragraph " << i;
    }
}

TEST(RoundTrip, ReferencesPointAtTheirTextAndTarget) {
    tv::THelpFile file(new tv::TMemoryStream(helptest::Compile(Source)));
    auto topic = file.GetTopic(2);
    ASSERT_NE(topic, nullptr);
    std::string all;
    // Offsets count through all paragraphs joined without a separator, while a newline inside a
    // verbatim paragraph counts as one character. "a reference" thus starts at 5 + 0 + 0 + 30 =
    // 35.
    for (const auto& p : topic->Paragraphs()) all += p.Text;
    ASSERT_EQ(topic->NumCrossRefs(), 2);
    EXPECT_EQ(all.substr(topic->CrossRef(0).Offset, topic->CrossRef(0).Length), "a reference");
    EXPECT_EQ(topic->CrossRef(0).Ref, 300);
    EXPECT_EQ(all.substr(topic->CrossRef(1).Offset, topic->CrossRef(1).Length), "two");
    EXPECT_EQ(topic->CrossRef(1).Ref, 2);

    auto second = file.GetTopic(300);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->NumCrossRefs(), 1);
    EXPECT_EQ(second->CrossRef(0).Ref, 2);
    EXPECT_EQ(second->Paragraphs().size(), 1u);  // the trailing blank line is dropped
}

// Each file refers to a topic defined in the other, so a.txt needs a name that appears only later.
// Contexts are sorted by number, not by file order: 20 is compiled first but listed after 10.
TEST(RoundTrip, TopicsFromSeveralFilesShareOneIndex) {
    helpc::TCompileResult r = helpc::CompileHelp({
        {"a.txt", ".topic a 20\nSee {b|b}.\n"},
        {"b.txt", ".topic b 10\nSee {a|a}.\n"},
    });
    ASSERT_TRUE(r.Errors.empty());
    tv::THelpFile file(new tv::TMemoryStream(r.Bytes));
    EXPECT_EQ(file.Contexts(), (std::vector<uint16_t>{10, 20}));
    auto a = file.GetTopic(20);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->NumCrossRefs(), 1);
    EXPECT_EQ(a->CrossRef(0).Ref, 10);
}

} // namespace
