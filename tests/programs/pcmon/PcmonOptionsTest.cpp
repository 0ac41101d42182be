// pcmon's command line: the table's options, one script file, and refusals.

#include <gtest/gtest.h>

#include <vector>

#include "programs/pcmon/PcmonOptions.h"

namespace {

// Puts the program's name in front, as main's argv has it, so the cases list only what the user
// types. No null pointer follows the last word here, so the count alone bounds the parse.
pc::TPcmonCommandLine Parse(std::vector<const char*> words) {
    words.insert(words.begin(), "pcmon");
    return pc::ParsePcmonCommandLine(int(words.size()), words.data());
}

// Options may stand before or after the script. The first "--" ends them, so in "-- --help" the
// second word is a file name and Help stays false.
TEST(PcmonOptions, SortsWordsIntoOptionsAndTheScript) {
    struct {
        std::vector<const char*> words;
        bool help, version, host, keep;
        // Null when the words name no script; ScriptPath must then be unset.
        const char* script;
    } cases[] = {
        {{}, false, false, false, false, nullptr},
        {{"a.pcm"}, false, false, false, false, "a.pcm"},
        {{"--help"}, true, false, false, false, nullptr},
        {{"--version"}, false, true, false, false, nullptr},
        {{"--version", "a.pcm", "--help"}, true, true, false, false, "a.pcm"},
        {{"--", "-a.pcm"}, false, false, false, false, "-a.pcm"},
        {{"--", "--help"}, false, false, false, false, "--help"},
        {{"--host", "a.pcm"}, false, false, true, false, "a.pcm"},
        {{"a.pcm", "--keep", "--host"}, false, false, true, true, "a.pcm"},
        {{"--host", "--", "--keep"}, false, false, true, false, "--keep"},
    };
    for (const auto& c : cases) {
        const pc::TPcmonCommandLine line = Parse(c.words);
        // The row with no words has no front() to take.
        const std::string name = c.words.empty() ? "(none)" : c.words.front();
        EXPECT_EQ(line.Error, "") << name;
        EXPECT_EQ(line.Options.Help, c.help) << name;
        EXPECT_EQ(line.Options.Version, c.version) << name;
        EXPECT_EQ(line.Options.Host, c.host) << name;
        EXPECT_EQ(line.Options.Keep, c.keep) << name;
        EXPECT_EQ(line.Options.ScriptPath.has_value(), c.script != nullptr) << name;
        if (c.script != nullptr) {
            EXPECT_EQ(line.Options.ScriptPath.value_or(""), c.script) << name;
        }
    }
}

// The pair rule for --keep cannot depend on order: "a.pcm --keep --host" is accepted above, while
// --keep without --host is refused here. In "-- a.pcm --" the first "--" ends the options, so the
// last one counts as a second script.
TEST(PcmonOptions, RefusesUnknownOptionsAndASecondScript) {
    struct {
        std::vector<const char*> words;
        const char* error;
    } cases[] = {
        {{"-h"}, "unknown option '-h' (pcmon --help shows the usage)"},
        {{"-"}, "unknown option '-' (pcmon --help shows the usage)"},
        {{"--Help"}, "unknown option '--Help' (pcmon --help shows the usage)"},
        {{"--help=yes"}, "unknown option '--help=yes' (pcmon --help shows the usage)"},
        {{"a.pcm", "--hosts"}, "unknown option '--hosts' (pcmon --help shows the usage)"},
        {{"--keep", "a.pcm"}, "--keep goes with --host (the emulated PC's clocks end with the run)"},
        {{"a.pcm", "b.pcm"}, "one script file at most, 'b.pcm' is a second"},
        {{"--", "a.pcm", "--"}, "one script file at most, '--' is a second"},
    };
    for (const auto& c : cases) EXPECT_EQ(Parse(c.words).Error, c.error) << c.words.back();
}

// The path must be present but empty, which differs from the unset path that no words give.
TEST(PcmonOptions, AnEmptyWordIsAScriptNameNotStandardInput) {
    const pc::TPcmonCommandLine line = Parse({""});
    EXPECT_EQ(line.Error, "");
    EXPECT_EQ(line.Options.ScriptPath, std::optional<std::string>(""));
}

TEST(PcmonOptions, UsageListsEveryOptionOfTheTable) {
    EXPECT_EQ(pc::PcmonUsage(), "usage: pcmon [--help] [--version] [--host] [--keep] [FILE]");
}

} // namespace
