#include "pc/host/Journal.h"

#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using pc::host::TJournal;
using pc::host::TJournalFile;

namespace {

struct Journal : testing::Test {
    std::string Dir;
    void SetUp() override {
        char templ[] = "/tmp/vtr-journal-XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        Dir = templ;
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(Dir, ignored);
    }
    std::string In(const char* Name) const { return Dir + "/" + Name; }
    static std::string Contents(const std::string& Path) {
        std::ifstream f(Path);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    static void Put(const std::string& Path, const std::string& Text) { std::ofstream(Path) << Text; }
};

} // namespace

TEST_F(Journal, WrittenPrivateAndReadBack) {
    const TJournalFile file(In("j"));
    const TJournal j{"0f1e2d3c-aaaa-bbbb-cccc-0123456789ab", -1'234'567'890'123'456'789, -3600};
    ASSERT_EQ(file.Write(j), 0);
    struct stat st {};
    ASSERT_EQ(lstat(file.PathName().c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_NE(access(In("j.new").c_str(), F_OK), 0); // no temporary left

    TJournal back;
    ASSERT_EQ(file.Read(back), TJournalFile::TRead::Read);
    EXPECT_EQ(back.BootId, j.BootId);
    EXPECT_EQ(back.RealMinusBoottimeNs, j.RealMinusBoottimeNs);
    EXPECT_EQ(back.ChipMinusLocalS, j.ChipMinusLocalS);

    EXPECT_EQ(file.Remove(), 0);
    EXPECT_EQ(file.Read(back), TJournalFile::TRead::Missing);
    EXPECT_EQ(file.Remove(), ENOENT);
}

TEST_F(Journal, LinksAreReplacedNeverFollowed) {
    Put(In("victim"), "keep me");
    ASSERT_EQ(symlink(In("victim").c_str(), In("j").c_str()), 0);
    ASSERT_EQ(symlink(In("victim").c_str(), In("j.new").c_str()), 0);
    const TJournalFile file(In("j"));
    TJournal j;
    EXPECT_EQ(file.Read(j), TJournalFile::TRead::Damaged); // a link is not read through
    ASSERT_EQ(file.Write(TJournal{"id", 1, 0}), 0);
    EXPECT_EQ(Contents(In("victim")), "keep me");
    struct stat st {};
    ASSERT_EQ(lstat(In("j").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
}

TEST_F(Journal, DamagedContentsAreNotTaken) {
    const TJournalFile file(In("j"));
    for (const char* text : {"", "garbage\n", "vantoro1-host journal 1\nboot_id x\n",
                             "vantoro1-host journal 2\nboot_id x\nreal_minus_boottime_ns 1\nchip_minus_local_s 0\n",
                             "vantoro1-host journal 1\nboot_id x\nreal_minus_boottime_ns zz\nchip_minus_local_s 0\n"}) {
        Put(In("j"), text);
        TJournal j;
        EXPECT_EQ(file.Read(j), TJournalFile::TRead::Damaged) << text;
    }
}

TEST_F(Journal, WriteFailsWhereNoFileCanBe) {
    const TJournalFile file(In("missing-dir/j"));
    EXPECT_EQ(file.Write(TJournal{"id", 1, 0}), ENOENT);
}

TEST_F(Journal, BootIdWithoutItsNewline) {
    Put(In("boot_id"), "6a0b1c2d-1111-2222-3333-444455556666\n");
    EXPECT_EQ(TJournalFile::ReadBootId(In("boot_id").c_str()), "6a0b1c2d-1111-2222-3333-444455556666");
    EXPECT_EQ(TJournalFile::ReadBootId(In("none").c_str()), "");
}
