#include "pc/host/ChipZone.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

using pc::host::ReadChipZone;
using pc::host::TChipZone;

// hwclock's convention: the third line of /etc/adjtime; UTC when it says nothing else.
TEST(ChipZone, TheThirdLineOfAdjtimeDecides) {
    char templ[] = "/tmp/vtr-adjtime-XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    const std::string path = std::string(templ) + "/adjtime";
    const struct {
        const char* Text;
        TChipZone Zone;
    } cases[] = {
        {"0.000000 1766570400 0.000000\n1766570400\nLOCAL\n", TChipZone::Local},
        {"0.000000 1766570400 0.000000\n1766570400\nLOCAL", TChipZone::Local},
        {"0.000000 1766570400 0.000000\n1766570400\nUTC\n", TChipZone::Utc},
        {"0.000000 1766570400 0.000000\n1766570400\n", TChipZone::Utc},
        {"LOCAL\nLOCAL\nLOCALTIME\n", TChipZone::Utc},
        {"", TChipZone::Utc},
    };
    for (const auto& c : cases) {
        std::ofstream(path) << c.Text;
        EXPECT_EQ(ReadChipZone(path.c_str()), c.Zone) << c.Text;
    }
    unlink(path.c_str());
    EXPECT_EQ(ReadChipZone(path.c_str()), TChipZone::Utc) << "no file";
    rmdir(templ);
}
