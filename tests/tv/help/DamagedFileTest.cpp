// Any bytes at all as a help file: a damaged header or index gives a file without topics, a
// damaged topic is absent, and nothing is read past the end or allocated on a field's word.

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HelpTestSupport.h"
#include "tv/help/format/HelpFormat.h"
#include "tv/help/reader/HelpFile.h"
#include "tv/help/reader/MemoryStream.h"

namespace {

namespace hf = tv::helpformat;
using TBytes = std::vector<uint8_t>;

// Topic "a" (context 2): one wrapping paragraph "Hello world" with a reference on "world" to
// topic "b" (context 3), which follows it in the file.
TBytes Valid() { return helptest::Compile(".topic a 2\nHello {world|b}\n.topic b 3\nB.\n"); }

// Offsets of the fields that the cases below damage.
constexpr size_t IndexCount = 8, IndexOffset = 12;
// An index entry holds the context at 0, a reserved word at 2, the topic's file offset at 4 and
// its size at 8. The table writes at these distances from Entry0 (topic "a") and Entry1 (topic
// "b").
constexpr size_t Entry0 = hf::HeaderSize, Entry1 = Entry0 + hf::IndexEntrySize;
// Follows the offset stored in the first index entry, so it is right only while that entry is
// undamaged. A case that has already overwritten Entry0 + 4 must not call it, nor Para0 and Ref0,
// which build on it.
size_t Topic0(const TBytes& b) { return hf::GetU32(b.data() + Entry0 + 4); }
size_t Para0(const TBytes& b) { return Topic0(b) + hf::TopicHeadSize; }
// References follow the paragraph's text directly, and "Hello world" is 5 + 1 + 5 = 11 bytes. A
// change to the text in Valid must change this number too.
size_t Ref0(const TBytes& b) { return Para0(b) + hf::ParagraphHeadSize + 11; }

// Overwrites in place and does not grow the vector, so the field must already lie inside it.
void Put16(TBytes& b, size_t at, uint16_t v) { hf::PutU16(b.data() + at, v); }
void Put32(TBytes& b, size_t at, uint32_t v) { hf::PutU32(b.data() + at, v); }

// NoTopics means that the index is refused as a whole, topic "b" included. TopicAAbsent means that
// the index holds and only context 2 is lost.
enum class TOutcome { NoTopics, TopicAAbsent };

// One row of the table. Name becomes part of the test's name, so it must be unique and made of
// letters, digits and underscores. Apply edits the bytes of a valid file in place.
struct TDamage {
    const char* Name;
    std::function<void(TBytes&)> Apply;
    TOutcome Outcome;
};
// GoogleTest finds this by argument lookup and prints the case's name instead of a dump of the
// struct's bytes.
void PrintTo(const TDamage& c, std::ostream* os) { *os << c.Name; }

// Each row breaks one rule. TopicSizePastEnd grows topic "b", the last in the file, because topic
// "a" grown by one byte would still end inside it. ReferenceOffsetPastText gives 7 + 5 = 12, one
// more than the 11 bytes of text. The wrapping rows catch 32-bit sums: 0xFFFFFFFE + 5 comes out as
// 3, which would look in range. ContextsRepeat gives 2, 2 and ContextsDescend 9, 3, so contexts
// must rise strictly.
const TDamage Damages[] = {
    {"Empty", [](TBytes& b) { b.clear(); }, TOutcome::NoTopics},
    {"ShorterThanHeader", [](TBytes& b) { b.resize(hf::HeaderSize - 1); }, TOutcome::NoTopics},
    {"BadMagic", [](TBytes& b) { b[0] ^= 1; }, TOutcome::NoTopics},
    {"NewerVersion", [](TBytes& b) { Put16(b, 4, hf::Version + 1); }, TOutcome::NoTopics},
    {"HeaderReservedSet", [](TBytes& b) { Put16(b, 6, 1); }, TOutcome::NoTopics},
    {"IndexCountHuge", [](TBytes& b) { Put32(b, IndexCount, 0xFFFFFFFF); }, TOutcome::NoTopics},
    {"IndexCountJustOverTheLimit", [](TBytes& b) { Put32(b, IndexCount, hf::MaxTopics + 1); }, TOutcome::NoTopics},
    {"IndexOffsetAtEnd", [](TBytes& b) { Put32(b, IndexOffset, uint32_t(b.size())); }, TOutcome::NoTopics},
    {"IndexOffsetInHeader", [](TBytes& b) { Put32(b, IndexOffset, 4); }, TOutcome::NoTopics},
    {"IndexOffsetWrapsAround", [](TBytes& b) { Put32(b, IndexOffset, 0xFFFFFFF8); }, TOutcome::NoTopics},
    {"TopicOffsetAtEnd", [](TBytes& b) { Put32(b, Entry0 + 4, uint32_t(b.size())); }, TOutcome::NoTopics},
    {"TopicOffsetInHeader", [](TBytes& b) { Put32(b, Entry0 + 4, 0); }, TOutcome::NoTopics},
    {"TopicOffsetWrapsAround", [](TBytes& b) { Put32(b, Entry0 + 4, 0xFFFFFFF0); }, TOutcome::NoTopics},
    {"TopicSizePastEnd", [](TBytes& b) { Put32(b, Entry1 + 8, hf::GetU32(b.data() + Entry1 + 8) + 1); }, TOutcome::NoTopics},
    {"TopicSizeHuge", [](TBytes& b) { Put32(b, Entry0 + 8, 0xFFFFFFFF); }, TOutcome::NoTopics},
    {"TopicSizeBelowItsHead", [](TBytes& b) { Put32(b, Entry0 + 8, 2); }, TOutcome::NoTopics},
    {"ContextsRepeat", [](TBytes& b) { Put16(b, Entry1, 2); }, TOutcome::NoTopics},
    {"ContextsDescend", [](TBytes& b) { Put16(b, Entry0, 9); }, TOutcome::NoTopics},
    {"IndexReservedSet", [](TBytes& b) { Put16(b, Entry0 + 2, 1); }, TOutcome::NoTopics},
    // The index holds; topic "a" itself lies.
    {"TopicSizeLeavesBytesOver", [](TBytes& b) { Put32(b, Entry0 + 8, hf::GetU32(b.data() + Entry0 + 8) + 1); }, TOutcome::TopicAAbsent},
    {"TopicSizeCutsTheReference", [](TBytes& b) { Put32(b, Entry0 + 8, hf::GetU32(b.data() + Entry0 + 8) - 1); }, TOutcome::TopicAAbsent},
    {"ParagraphCountHuge", [](TBytes& b) { Put16(b, Topic0(b), 0xFFFF); }, TOutcome::TopicAAbsent},
    {"ParagraphCountZeroLeavesBytesOver", [](TBytes& b) { Put16(b, Topic0(b), 0); }, TOutcome::TopicAAbsent},
    {"ParagraphLengthHuge", [](TBytes& b) { Put16(b, Para0(b) + 2, 0xFFFF); }, TOutcome::TopicAAbsent},
    {"ParagraphUnknownFlag", [](TBytes& b) { b[Para0(b)] |= 0x80; }, TOutcome::TopicAAbsent},
    {"ParagraphReservedSet", [](TBytes& b) { b[Para0(b) + 1] = 1; }, TOutcome::TopicAAbsent},
    {"ReferenceCountHuge", [](TBytes& b) { Put16(b, Topic0(b) + 2, 0xFFFF); }, TOutcome::TopicAAbsent},
    {"ReferenceOffsetPastText", [](TBytes& b) { Put32(b, Ref0(b), 7); }, TOutcome::TopicAAbsent},
    {"ReferenceOffsetWrapsAround", [](TBytes& b) { Put32(b, Ref0(b), 0xFFFFFFFE); }, TOutcome::TopicAAbsent},
    {"ReferenceLengthHuge", [](TBytes& b) { Put16(b, Ref0(b) + 4, 0xFFFF); }, TOutcome::TopicAAbsent},
    {"ReferenceLengthZero", [](TBytes& b) { Put16(b, Ref0(b) + 4, 0); }, TOutcome::TopicAAbsent},
};

// Whatever a damaged file yields must still lay out safely.
void LayOutEveryTopic(tv::THelpFile& file) {
    // A context that is listed may still have no topic, because a topic's own bytes are judged
    // only when it is fetched.
    for (uint16_t c : file.Contexts()) {
        auto topic = file.GetTopic(c);
        if (!topic) continue;
        // Width 1 forces a break almost everywhere, 7 splits the short lines of these files, and
        // 46 is the viewer's width in its normal window.
        for (int width : {1, 7, 46}) {
            topic->SetWidth(width);
            for (int i = 0; i < topic->NumCrossRefs(); ++i) {
                tv::TPoint at;
                int length = 0;
                // An ASSERT here leaves only this helper, and the calling test goes on to its next
                // statement.
                ASSERT_TRUE(topic->GetCrossRef(i, at, length));
                // A reference placed at or below the last line would send the viewer to a row that
                // does not exist.
                ASSERT_LT(at.Y, topic->NumLines());
            }
        }
    }
}

class DamagedFile : public testing::TestWithParam<TDamage> {};

// Runs each row in a fixed order: check the layout, damage the bytes, then read. The layout check
// comes first because the helpers trust the offsets stored in the file.
TEST_P(DamagedFile, GivesNoTopicsOrLosesTheDamagedOne) {
    TBytes bytes = Valid();
    ASSERT_EQ(Topic0(bytes), hf::HeaderSize + 2 * hf::IndexEntrySize);  // the layout the cases assume
    GetParam().Apply(bytes);
    tv::THelpFile file(new tv::TMemoryStream(bytes));
    if (GetParam().Outcome == TOutcome::NoTopics) {
        EXPECT_TRUE(file.Contexts().empty());
        EXPECT_EQ(file.GetTopic(2), nullptr);
    } else {
        EXPECT_EQ(file.GetTopic(2), nullptr);
        // Topic "b" must survive, which shows that damage inside one topic does not spread to the
        // next.
        EXPECT_NE(file.GetTopic(3), nullptr);
    }
    EXPECT_EQ(file.Stream()->Status, tv::stOk);  // nothing was read past the end
    // With NoTopics there is nothing to walk. In the other rows this lays out topic "b" and skips
    // the absent "a".
    LayOutEveryTopic(file);
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedFile, testing::ValuesIn(Damages),
                         [](const auto& Case) { return std::string(Case.param.Name); });

// The control for the table: the same bytes undamaged give both topics, so a topic lost above is
// lost through the damage.
TEST(DamagedFileUndamaged, ReadsBothTopics) {
    TBytes bytes = Valid();
    tv::THelpFile file(new tv::TMemoryStream(bytes));
    auto a = file.GetTopic(2);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->NumCrossRefs(), 1);
    // "Hello " takes 6 bytes, so "world" starts at 6 and is 5 long.
    EXPECT_EQ(a->CrossRef(0).Offset, 6u);
    EXPECT_EQ(a->CrossRef(0).Length, 5u);
    EXPECT_NE(file.GetTopic(3), nullptr);
    // The reference ends exactly where topic "a" ends. The two rows that change the topic's size
    // by one rely on this: one more byte is left over, one fewer cuts the reference.
    EXPECT_EQ(Ref0(bytes) + hf::CrossRefSize, Topic0(bytes) + hf::GetU32(bytes.data() + Entry0 + 8));
}

// Stops one short of the full size, which would be valid. Even the loss of the last byte leaves
// topic "b" running past the end, and that refuses the whole index. The status must stay stOk, so
// the reader has to compare sizes before it reads instead of reading and failing.
TEST(DamagedFileTruncated, AtEveryLengthHasNoTopics) {
    const TBytes bytes = Valid();
    for (size_t n = 0; n < bytes.size(); ++n) {
        tv::THelpFile file(new tv::TMemoryStream(TBytes(bytes.begin(), bytes.begin() + long(n))));
        EXPECT_TRUE(file.Contexts().empty()) << "cut at " << n;
        EXPECT_EQ(file.Stream()->Status, tv::stOk) << "cut at " << n;
    }
}

TEST(DamagedFileRandom, RandomBytesHaveNoTopics) {
    // The standard fixes the output of mt19937, so this seed gives the same 300 files in every run
    // and a failure can be repeated.
    std::mt19937 rng(1999);
    for (int i = 0; i < 300; ++i) {
        // Sizes run from 0 to 399, so empty files and files shorter than the header can occur.
        TBytes bytes(rng() % 400);
        for (auto& b : bytes) b = uint8_t(rng());
        tv::THelpFile file(new tv::TMemoryStream(bytes));
        EXPECT_TRUE(file.Contexts().empty());
    }
}

// Random entries may happen to form a valid index, so no number of topics is expected. What counts
// is that everything offered can be laid out and that no read fails.
TEST(DamagedFileRandom, ValidHeaderOverRandomBytesIsReadSafely) {
    std::mt19937 rng(2000);
    for (int i = 0; i < 300; ++i) {
        // At least HeaderSize bytes, so that the header fields written below fit.
        TBytes bytes(hf::HeaderSize + rng() % 400);
        for (auto& b : bytes) b = uint8_t(rng() % 4 == 0 ? rng() : rng() % 8);  // small numbers lie better
        // The header goes in after the random fill, which would otherwise overwrite it.
        Put32(bytes, 0, hf::Magic);
        Put16(bytes, 4, hf::Version);
        Put16(bytes, 6, 0);
        // From 0 to 3 entries, placed right behind the header. With a short body the index itself
        // can run past the end.
        Put32(bytes, IndexCount, rng() % 4);
        Put32(bytes, IndexOffset, hf::HeaderSize);
        tv::THelpFile file(new tv::TMemoryStream(bytes));
        LayOutEveryTopic(file);
        EXPECT_EQ(file.Stream()->Status, tv::stOk);
    }
}

TEST(DamagedFileStream, NullOrFailedStreamHasNoTopics) {
    tv::THelpFile none(nullptr);
    EXPECT_TRUE(none.Contexts().empty());
    EXPECT_EQ(none.GetTopic(2), nullptr);

    // The file owns the stream, but this pointer stays good while the file lives, so the status
    // can be read at the end.
    auto* failed = new tv::TMemoryStream(Valid());
    failed->Seek(-1);  // any error will do
    tv::THelpFile file(failed);
    EXPECT_TRUE(file.Contexts().empty());
    EXPECT_EQ(failed->Status, tv::stError);  // the reader leaves the status as it found it
}

} // namespace
