// The help file the build made from help/topics: the nine contexts the tool asks for, the topics
// of a real PC beside them, every topic readable in the help window, and the index leading to
// every other topic.

#include <algorithm>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "tv/help/reader/DosStream.h"
#include "tv/help/reader/HelpFile.h"

namespace {

const std::vector<uint16_t> ToolContexts = {2, 6, 11, 12, 13, 15, 16, 17, 18};
// Reached by references only: a real PC's clocks under Linux, the confirmation, the journal, the
// signals; and DOS's.
const std::vector<uint16_t> RealPcContexts = {30, 31, 32, 33, 34};

TEST(BuiltHelpFile, HoldsTheToolsContextsAndTheRealPcs) {
    tv::THelpFile file(new tv::TDosStream(VTR_HELP_FILE, tv::stOpenRead));
    ASSERT_EQ(file.Stream()->Status, tv::stOk) << VTR_HELP_FILE;
    std::vector<uint16_t> expected = ToolContexts;
    expected.insert(expected.end(), RealPcContexts.begin(), RealPcContexts.end());
    EXPECT_EQ(file.Contexts(), expected);
}

TEST(BuiltHelpFile, EveryTopicReadsAndFitsTheHelpWindow) {
    tv::THelpFile file(new tv::TDosStream(VTR_HELP_FILE, tv::stOpenRead));
    for (uint16_t c : file.Contexts()) {
        auto topic = file.GetTopic(c);
        ASSERT_NE(topic, nullptr) << c;
        topic->SetWidth(46);
        EXPECT_GT(topic->NumLines(), 3) << c;
        EXPECT_LE(topic->MaxLineWidth(), 46) << c;  // verbatim lines too: no sideways scrolling needed
        for (int i = 0; i < topic->NumCrossRefs(); ++i)
            EXPECT_TRUE(file.Has(topic->CrossRef(i).Ref)) << c << " ref " << i;
    }
}

TEST(BuiltHelpFile, IndexLeadsToEveryOtherTopic) {
    tv::THelpFile file(new tv::TDosStream(VTR_HELP_FILE, tv::stOpenRead));
    auto index = file.GetTopic(2);
    ASSERT_NE(index, nullptr);
    std::set<uint16_t> targets;
    for (int i = 0; i < index->NumCrossRefs(); ++i) targets.insert(index->CrossRef(i).Ref);
    for (uint16_t c : file.Contexts()) {
        if (c == 2) continue;
        EXPECT_TRUE(targets.count(c)) << "index has no reference to " << c;
    }
}

} // namespace
