/*
 * Checks how the clock chip's zone, local time or UTC, is read from an adjtime file. Each case
 * puts something at one path in a temporary directory, calls ReadChipZone on it, and compares both
 * the zone and the sentence left in why. An empty sentence means there was nothing to report; UTC
 * is the answer in doubt.
 */
#include "machine/linux/ChipZone.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "TempDir.h"

using pc::host::ReadChipZone;
using pc::host::TChipZone;

namespace {
struct ChipZone : testing::Test {
    hosttest::TTempDir Dir{"vtr-adjtime"};
    std::string Path = Dir.In("adjtime");
    // Without a directory the path would point elsewhere, so the test stops before it writes.
    void SetUp() override { ASSERT_FALSE(Dir.Name().empty()); }
};
} // namespace

// hwclock's convention: the third line of /etc/adjtime, whatever the length of the lines before
// it; UTC when it says nothing else.
TEST_F(ChipZone, TheThirdLineOfAdjtimeDecides) {
    // The third line must be LOCAL exactly, with or without a newline after it: LOCALTIME counts
    // as UTC. The long first and second lines guard against a line being cut and counted twice.
    const struct {
        std::string Text;
        TChipZone Zone;
    } cases[] = {
        {"0.000000 1766570400 0.000000\n1766570400\nLOCAL\n", TChipZone::Local},
        {"0.000000 1766570400 0.000000\n1766570400\nLOCAL", TChipZone::Local},
        {"0.000000 1766570400 0.000000\n1766570400\nUTC\n", TChipZone::Utc},
        {"0.000000 1766570400 0.000000\n1766570400\n", TChipZone::Utc},
        {"LOCAL\nLOCAL\nLOCALTIME\n", TChipZone::Utc},
        {"", TChipZone::Utc},
        {std::string(200, '0') + "\n1766570400\nLOCAL\n", TChipZone::Local},
        {std::string(200, '0') + "\n1766570400\nUTC\n", TChipZone::Utc},
        {"0 0 0\n" + std::string(3000, '1') + "\nLOCAL\n", TChipZone::Local},
    };
    for (const auto& c : cases) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before it
        // is read; opening it also empties the file of the previous case.
        std::ofstream(Path) << c.Text;
        std::string why;
        EXPECT_EQ(ReadChipZone(why, Path.c_str()), c.Zone) << c.Text;
        EXPECT_EQ(why, "") << c.Text;
    }
    unlink(Path.c_str());
    std::string why;
    EXPECT_EQ(ReadChipZone(why, Path.c_str()), TChipZone::Utc) << "no file";
    EXPECT_EQ(why, "") << "a missing file is hwclock's UTC, nothing to say";
}

// Something else at the path neither blocks the start nor is read: one sentence, and UTC.
TEST_F(ChipZone, AnythingButASmallRegularFileIsNotReadAndSaysSo) {
    const struct {
        const char* Name;
        bool (*Make)(const std::string& Path);
        std::string Why;
    } cases[] = {
        {"a FIFO", [](const std::string& P) { return mkfifo(P.c_str(), 0644) == 0; }, "is a FIFO, not a regular file"},
        {"a directory", [](const std::string& P) { return mkdir(P.c_str(), 0755) == 0; }, "is a directory, not a regular file"},
        {"a device", [](const std::string& P) { return symlink("/dev/zero", P.c_str()) == 0; }, "is a device node, not a regular file"},
        {"a large file",
         [](const std::string& P) {
             // 14 bytes of text and 5000 newlines make the 5014 in the message. The third line
             // says LOCAL, so the answer UTC shows it was not used.
             std::ofstream(P) << "0 0 0\n0\nLOCAL\n" << std::string(5000, '\n');
             return true;
         },
         "is 5014 bytes, more than 4096"},
    };
    for (const auto& c : cases) {
        std::error_code ignored;
        // Clears what the previous case made, since mkfifo, mkdir and symlink fail on a path that
        // exists. For the device only the link goes.
        std::filesystem::remove_all(Path, ignored);
        ASSERT_TRUE(c.Make(Path)) << c.Name;
        std::string why;
        EXPECT_EQ(ReadChipZone(why, Path.c_str()), TChipZone::Utc) << c.Name;
        EXPECT_EQ(why, Path + " " + c.Why + ": not read, the clock chip is taken to keep UTC") << c.Name;
    }
}
