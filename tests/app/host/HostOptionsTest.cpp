// vantoro1-host's only options are the exact words --help and --version; every other word is
// the palette argument's, as for vantoro1.

#include <gtest/gtest.h>

#include <vector>

#include "app/PaletteChoice.h"
#include "app/host/HostOptions.h"
#include "vtr/Version.h"

namespace {

std::optional<std::string> Answer(std::vector<const char*> words) {
    words.insert(words.begin(), "vantoro1-host");
    return app::HostOptionAnswer(int(words.size()), words.data());
}

const std::string Usage = "usage: vantoro1-host [--help] [--version] [M|B]";

TEST(HostOptions, TheExactWordsAnswer) {
    EXPECT_EQ(Answer({"--help"}), Usage);
    EXPECT_EQ(Answer({"--version"}), "vantoro1-host (vantoro1) " VTR_VERSION);
    EXPECT_EQ(Answer({"--version", "--help"}), Usage);
    EXPECT_EQ(Answer({"M", "--help"}), Usage);
}

TEST(HostOptions, EveryOtherWordIsLeftToThePaletteRule) {
    const std::vector<std::vector<const char*>> lines = {
        {}, {"M"}, {"B"}, {"-h"}, {"-x"}, {"--Help"}, {"--help=1"}, {"--versions"}, {"-"}, {""}, {"--"},
    };
    for (const auto& words : lines) EXPECT_EQ(Answer(words), std::nullopt) << (words.empty() ? "" : words[0]);
    // Refused options are palette words like any other: they give the colour palette.
    const char* argv[] = {"vantoro1-host", "-x"};
    EXPECT_EQ(app::PaletteModeOf(2, argv), app::PaletteColor);
}

} // namespace
