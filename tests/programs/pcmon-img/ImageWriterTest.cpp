/*
 * Checks the bytes of the floppy image that BuildImage puts together from a boot sector, an
 * interpreter and named scripts. The parts follow one another in whole sectors: boot sector first,
 * then interpreter, directory and scripts. The tests copy the directory back out of the image and
 * compare it with what went in. A refusal shows as an empty image plus a text in error, so
 * emptiness or size is checked before bytes are read.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ImageLayout.h"
#include "ImageWriter.h"

namespace {

using pcimg::SectorSize;

const std::vector<uint8_t> Sector(SectorSize, 0xB5);
// Two sectors and a bit, so the directory lands at sector 4.
const std::vector<uint8_t> Interpreter(2 * SectorSize + 7, 0x1E);

// At is a sector number, not a byte offset. The image must reach past that sector's directory, so
// callers assert on the image first.
pcimg::TDirectory DirectoryOf(const std::vector<uint8_t>& Image, uint32_t At) {
    pcimg::TDirectory d;
    std::memcpy(&d, Image.data() + size_t(At) * SectorSize, sizeof d);
    return d;
}

TEST(ImageWriter, LaysOutBootSectorInterpreterDirectoryAndScripts) {
    const std::string big(SectorSize + 1, 'x'); // two sectors: the next script starts a sector later
    std::string error;
    const auto image = pcimg::BuildImage(Sector, Interpreter, {{"a.pcm", big}, {"b.pcm", "cmos 09\n"}}, false, error);
    ASSERT_EQ(image.size(), size_t(pcimg::FloppySectors) * SectorSize) << error;
    EXPECT_EQ(image[0], 0xB5);
    // The count is stored low byte first; 2 * SectorSize + 7 bytes round up to 3 sectors.
    EXPECT_EQ(image[pcimg::InterpreterSectorsAt] | image[pcimg::InterpreterSectorsAt + 1] << 8, 3);
    EXPECT_EQ(image[SectorSize], 0x1E);
    EXPECT_EQ(image[SectorSize + Interpreter.size()], 0); // the rest of its last sector is clear
    const pcimg::TDirectory d = DirectoryOf(image, 4);
    EXPECT_EQ(std::memcmp(d.Magic, pcimg::Magic, sizeof d.Magic), 0);
    EXPECT_EQ(d.Version, pcimg::Version);
    EXPECT_EQ(d.Keep, 0);
    ASSERT_EQ(d.Count, 2);
    EXPECT_STREQ(d.Cases[0].Name, "a.pcm");
    // The interpreter fills sectors 1 to 3 and the directory is in 4, so scripts start at 5. The
    // first, one byte over a sector, takes 5 and 6, which puts the second at 7.
    EXPECT_EQ(d.Cases[0].FirstSector, 5u);
    EXPECT_EQ(d.Cases[0].Length, big.size());
    EXPECT_EQ(d.Cases[1].FirstSector, 7u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.data()) + 7 * SectorSize, 8), "cmos 09\n");
}

TEST(ImageWriter, KeepIsWrittenIntoTheDirectory) {
    std::string error;
    const auto image = pcimg::BuildImage(Sector, Interpreter, {{"k.pcm", "boot 1999-12-31 23:59:58\n"}}, true, error);
    ASSERT_FALSE(image.empty()) << error;
    EXPECT_EQ(DirectoryOf(image, 4).Keep, 1);
}

TEST(ImageWriter, RefusesWhatTheImageCannotHold) {
    struct TCaseRow {
        const char* What;
        std::vector<uint8_t> Boot;
        std::vector<pcimg::TScript> Scripts;
        const char* Error;
    };
    const std::vector<pcimg::TScript> eleven(pcimg::MaxCases + 1, pcimg::TScript{"c.pcm", "cmos 09\n"});
    // As long as the whole floppy, so the sectors ahead of the scripts already make it too big.
    const std::string huge(size_t(pcimg::FloppySectors) * SectorSize, '#');
    const TCaseRow rows[] = {
        {"a boot sector of the wrong size", std::vector<uint8_t>(100), {{"a", ""}}, "the boot sector is not one sector"},
        {"more cases than the directory holds", Sector, eleven, "at most 10 scripts fit the directory"},
        {"an empty name", Sector, {{"", "cmos 09\n"}}, "the case name '' must have 1 to 39 characters"},
        {"a name of 40 characters", Sector, {{std::string(40, 'n'), ""}},
         "the case name 'nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn' must have 1 to 39 characters"},
        {"more than a floppy", Sector, {{"big.pcm", huge}}, "the scripts do not fit a 1.44 MB floppy"},
    };
    for (const TCaseRow& row : rows) {
        std::string error;
        EXPECT_TRUE(pcimg::BuildImage(row.Boot, Interpreter, row.Scripts, false, error).empty()) << row.What;
        EXPECT_EQ(error, row.Error) << row.What;
    }
}

TEST(ImageWriter, ANameOf39CharactersAndAnEmptyScriptFit) {
    std::string error;
    const auto image = pcimg::BuildImage(Sector, Interpreter, {{std::string(39, 'n'), ""}}, false, error);
    ASSERT_FALSE(image.empty()) << error;
    EXPECT_EQ(DirectoryOf(image, 4).Cases[0].Name, std::string(39, 'n'));
}

} // namespace
