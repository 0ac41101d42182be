// The command tail as DOS gives it, through the palette rule the Linux argv goes through.

#include <gtest/gtest.h>

#include "app/PaletteChoice.h"
#include "app/dos/CommandWords.h"

namespace {
uint16_t PaletteOfTail(const char* tail) {
    const std::vector<std::string> words = app::CommandWords(tail);
    const std::vector<const char*> argv = app::ArgvOf("VANTORO1", words);
    return app::PaletteModeOf(int(argv.size()) - 1, argv.data());
}
} // namespace

TEST(CommandWords, SplitAtBlanksOnly) {
    const struct {
        const char* tail;
        std::vector<std::string> words;
    } cases[] = {
        {"", {}},
        {" ", {}},
        {" M", {"M"}},
        {"  \tB  x ", {"B", "x"}},
        {" /M", {"/M"}},
        {" M,B", {"M,B"}},
        {" Mono b", {"Mono", "b"}},
    };
    for (const auto& c : cases) EXPECT_EQ(app::CommandWords(c.tail), c.words) << '"' << c.tail << '"';
    EXPECT_TRUE(app::CommandWords(nullptr).empty());
}

TEST(CommandWords, PaletteFromTheTail) {
    const struct {
        const char* tail;
        uint16_t palette;
    } cases[] = {
        {"", app::PaletteColor},         {" M", app::PaletteMonochrome}, {" B", app::PaletteBlackWhite},
        {" m", app::PaletteColor},       {" b", app::PaletteColor},      {" /M", app::PaletteColor},
        {" MONO", app::PaletteColor},    {" M B", app::PaletteMonochrome}, {" x M", app::PaletteColor},
        {"\tB\t", app::PaletteBlackWhite}, {"   M   ", app::PaletteMonochrome},
    };
    for (const auto& c : cases) EXPECT_EQ(PaletteOfTail(c.tail), c.palette) << '"' << c.tail << '"';
}

TEST(CommandWords, ArgvEndsWithANullPointer) {
    const std::vector<std::string> words = {"M", "x"};
    const std::vector<const char*> argv = app::ArgvOf("P", words);
    ASSERT_EQ(argv.size(), 4u);
    EXPECT_STREQ(argv[0], "P");
    EXPECT_STREQ(argv[2], "x");
    EXPECT_EQ(argv[3], nullptr);
}
