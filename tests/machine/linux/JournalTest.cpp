/*
 * Checks the journal file that carries the clock state of a run: a version line, then one key and
 * its value per line. Tests either let TJournalFile write the file or plant a text with Put, set
 * its mode and see what Read makes of it. Read tells a good journal from a missing one, a damaged
 * one and a directory, and gives a reason in words for what it finds wrong at the path. Order
 * matters: Write refuses a path that is taken, so a Remove has to come before the next Write. A
 * TJournalFile that has written or read a journal keeps hold of that very file, and Remove and
 * MarkDone then act on it rather than on whatever the path leads to.
 */
#include "machine/linux/Journal.h"

#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "FakeHostOs.h"

using pc::host::TChipZone;
using pc::host::TJournal;
using pc::host::TJournalFile;

namespace {

// Every test gets a folder of its own, so the fixed names used through In ("j", "j.new", "other")
// cannot meet those of another test or of a parallel run.
struct Journal : testing::Test {
    std::string Dir;
    void SetUp() override {
        // mkdtemp writes the chosen name over the six X's, so this has to be a writable array, not
        // a pointer to a literal.
        char templ[] = "/tmp/vtr-journal-XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        Dir = templ;
    }
    void TearDown() override {
        // With an error_code remove_all reports a failure instead of throwing, so cleaning up
        // cannot fail a test that passed.
        std::error_code ignored;
        std::filesystem::remove_all(Dir, ignored);
    }
    std::string In(const char* Name) const { return Dir + "/" + Name; }
    // A file that cannot be opened reads as an empty text here, so a caller that must tell missing
    // from empty has to check that itself.
    static std::string Contents(const std::string& Path) {
        std::ifstream f(Path);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next call looks at it. A new file gets its mode from the umask, commonly 0644, which
    // Read refuses; that is why callers follow with chmod 0600.
    static void Put(const std::string& Path, const std::string& Text) { std::ofstream(Path) << Text; }
};

} // namespace

TEST_F(Journal, WrittenPrivateAndReadBackInEachZone) {
    TJournalFile file(In("j"));
    // The offset is negative and has 19 digits, close to the 64-bit limit of about 9.22e18, so a
    // detour through a narrower type or a double would show in the comparison below.
    TJournal local = hosttest::UtcJournal("0f1e2d3c-aaaa-bbbb-cccc-0123456789ab", -1'234'567'890'123'456'789, -3600);
    local.ChipZone = TChipZone::Local;
    local.TzSet = true;
    local.Tz = "CET-1CEST,M3.5.0,M10.5.0/3";
    TJournal unsetTz = local;
    unsetTz.TzSet = false;
    unsetTz.Tz.clear();
    const TJournal utc = hosttest::UtcJournal("id", 42, 7);
    for (const TJournal& j : {local, unsetTz, utc}) {
        ASSERT_EQ(file.Write(j), 0);
        struct stat st {};
        // lstat looks at the path itself; stat would follow a link and report its target as a
        // regular file.
        ASSERT_EQ(lstat(file.PathName().c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(st.st_nlink, 1u);
        EXPECT_NE(access(In("j.new").c_str(), F_OK), 0); // no temporary left

        TJournal back;
        std::string why;
        ASSERT_EQ(file.Read(back, why), TJournalFile::TRead::Read) << why;
        EXPECT_EQ(back.BootId, j.BootId);
        EXPECT_EQ(back.RealMinusBoottimeNs, j.RealMinusBoottimeNs);
        EXPECT_EQ(back.ChipZone, j.ChipZone);
        EXPECT_TRUE(back.ZoneRecorded);
        EXPECT_EQ(back.TzSet, j.TzSet);
        EXPECT_EQ(back.Tz, j.Tz);
        EXPECT_EQ(back.ChipErrorS, j.ChipErrorS);

        // Also clears the path for the next journal of the loop, which Write would otherwise
        // refuse with EEXIST.
        EXPECT_EQ(file.Remove(), 0);
        EXPECT_EQ(file.Read(back, why), TJournalFile::TRead::Missing);
        EXPECT_EQ(file.Remove(), ENOENT);
    }
}

TEST_F(Journal, AJournalThereIsNeverWrittenOver) {
    TJournalFile file(In("j"));
    ASSERT_EQ(file.Write(hosttest::UtcJournal("first", 1, 0)), 0);
    EXPECT_EQ(file.Write(hosttest::UtcJournal("second", 2, 0)), EEXIST);
    TJournal back;
    std::string why;
    ASSERT_EQ(file.Read(back, why), TJournalFile::TRead::Read);
    EXPECT_EQ(back.BootId, "first");
    // The refused write has to clean up too: its temporary must not stay behind.
    EXPECT_NE(access(In("j.new").c_str(), F_OK), 0);
}

TEST_F(Journal, TheEarlierVersionIsReadAsItWasWritten) {
    Put(In("j"), "vantoro1-host journal 1\nboot_id abc\nreal_minus_boottime_ns 1766570400000000000\nchip_minus_local_s -3600\n");
    chmod(In("j").c_str(), 0600);
    TJournal back;
    std::string why;
    ASSERT_EQ(TJournalFile(In("j")).Read(back, why), TJournalFile::TRead::Read) << why;
    EXPECT_EQ(back.BootId, "abc");
    EXPECT_EQ(back.RealMinusBoottimeNs, 1766570400000000000);
    // Version 1 kept the chip's offset from the local time of whatever zone was in effect.
    EXPECT_EQ(back.ChipZone, TChipZone::Local);
    // This flag is what tells such a journal from a local one whose TZ was recorded as unset: both
    // are Local, but here the zone at the start is unknown.
    EXPECT_FALSE(back.ZoneRecorded);
    EXPECT_EQ(back.ChipErrorS, -3600);
}

TEST_F(Journal, LinksAreReplacedNeverFollowed) {
    Put(In("victim"), "keep me");
    ASSERT_EQ(symlink(In("victim").c_str(), In("j").c_str()), 0);
    // A second link waits where Write puts its temporary; opening that name without care would
    // empty the victim.
    ASSERT_EQ(symlink(In("victim").c_str(), In("j.new").c_str()), 0);
    TJournalFile file(In("j"));
    TJournal j;
    std::string why;
    EXPECT_EQ(file.Read(j, why), TJournalFile::TRead::Damaged); // a link is not read through
    EXPECT_EQ(why, "a symbolic link");
    // The failed Read leaves no journal held, so this takes the link off the path, and the link's
    // target stays.
    ASSERT_EQ(file.Remove(), 0);
    ASSERT_EQ(file.Write(hosttest::UtcJournal("id", 1, 0)), 0);
    EXPECT_EQ(Contents(In("victim")), "keep me");
    struct stat st {};
    ASSERT_EQ(lstat(In("j").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
}

TEST_F(Journal, DamagedContentsAreNotTaken) {
    TJournalFile file(In("j"));
    const std::string head = "vantoro1-host journal 2\nboot_id x\nreal_minus_boottime_ns 1\n";
    // Each text differs from a readable journal in a way Read must notice. The last one, with 200
    // letters of zone, comes to 59 + 16 + 204 + 15 = 294 bytes, under the 512 allowed for a file,
    // so it is the zone's length that is refused and not the file's size.
    for (const std::string& text : std::vector<std::string>{std::string(), std::string("garbage\n"), std::string("vantoro1-host journal 1\nboot_id x\n"),
          std::string("vantoro1-host journal 4\nboot_id x\nreal_minus_boottime_ns 1\nchip_zone utc\nchip_error_s 0\n"),
          "vantoro1-host journal 1\nboot_id x\nreal_minus_boottime_ns zz\nchip_minus_local_s 0\n",
          // A number past 64 bits, in either version.
          "vantoro1-host journal 1\nboot_id x\nreal_minus_boottime_ns 99999999999999999999\nchip_minus_local_s 0\n",
          head + "chip_zone utc\nchip_error_s -99999999999999999999\n",
          head + "chip_zone utc\nchip_error_s 5x\n",
          head + "chip_zone mars\nchip_error_s 0\n",
          head + "chip_zone utc\ntz UTC0\nchip_error_s 0\n",        // a zone for a chip on UTC
          head + "chip_zone utc\nchip_error_s 0\nchip_error_s 1\n",  // a key twice
          head + "chip_zone utc\nchip_error_s 0\nextra 1\n",
          head + "chip_zone utc\nchip_error_s 0",                     // no last newline
          head + "chip_zone local\ntz " + std::string(200, 'A') + "\nchip_error_s 0\n"}) {
        Put(In("j"), text);
        chmod(In("j").c_str(), 0600);
        TJournal j;
        std::string why;
        EXPECT_EQ(file.Read(j, why), TJournalFile::TRead::Damaged) << text;
    }
}

// What stands at the path is judged before its contents: only a private regular file of this
// user, with one name, of a journal's size, is read. The contents here are a good journal.
TEST_F(Journal, OnlyAPrivateSmallFileOfThisUserIsTrusted) {
    TJournalFile file(In("j"));
    // These are 88 bytes, so the case that appends 1 << 20 newlines expects "1048664 bytes, more
    // than 512".
    const std::string good = "vantoro1-host journal 2\nboot_id x\nreal_minus_boottime_ns 1\nchip_zone utc\nchip_error_s 0\n";
    const struct {
        const char* Name;
        std::function<bool()> Make;  // false: this machine cannot make it
        std::string Why;
    } cases[] = {
        {"mode 0666", [&] { Put(In("j"), good); return chmod(In("j").c_str(), 0666) == 0; }, "mode 0666, not 0600"},
        {"mode 0644", [&] { Put(In("j"), good); return chmod(In("j").c_str(), 0644) == 0; }, "mode 0644, not 0600"},
        {"two links", [&] { Put(In("j"), good); chmod(In("j").c_str(), 0600); return link(In("j").c_str(), In("other").c_str()) == 0; },
         "2 links, not 1"},
        {"too large", [&] { Put(In("j"), good + std::string(1 << 20, '\n')); return chmod(In("j").c_str(), 0600) == 0; },
         std::to_string(good.size() + (1 << 20)) + " bytes, more than 512"},
        {"a FIFO", [&] { return mkfifo(In("j").c_str(), 0600) == 0; }, "a FIFO"},
        {"a device node", [&] { return mknod(In("j").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; }, "a device node"},
        {"a link to a device", [&] { return symlink("/dev/null", In("j").c_str()) == 0; }, "a symbolic link"},
    };
    for (const auto& c : cases) {
        // Whatever the last case left must go first: link, symlink, mkfifo and mknod fail on a
        // name that exists, and the case would then be skipped without a word. remove_all takes a
        // link itself, so /dev/null is not touched.
        std::filesystem::remove_all(In("j"));
        std::filesystem::remove_all(In("other"));
        // Making a device node, for one, usually needs root; elsewhere that case is passed over.
        if (!c.Make()) continue;
        TJournal j;
        std::string why;
        EXPECT_EQ(file.Read(j, why), TJournalFile::TRead::Damaged) << c.Name;
        EXPECT_EQ(why, c.Why) << c.Name;
    }
    // Another owner: only root can give a file away, so the check is seen from the file's side.
    if (geteuid() == 0) {
        std::filesystem::remove_all(In("j"));
        Put(In("j"), good);
        chmod(In("j").c_str(), 0600);
        // The mode stays 0600 and root could read the file anyway, so only the check of the owner
        // can refuse it.
        ASSERT_EQ(chown(In("j").c_str(), 65534, 65534), 0);
        TJournal j;
        std::string why;
        EXPECT_EQ(file.Read(j, why), TJournalFile::TRead::Damaged);
        EXPECT_EQ(why, "owned by user 65534, not 0");
    }
    std::filesystem::remove_all(In("j"));
    std::filesystem::remove_all(In("other"));
    // A directory has a result of its own, apart from Damaged, even when it is private to this
    // user.
    ASSERT_EQ(mkdir(In("j").c_str(), 0700), 0);
    TJournal j;
    std::string why;
    EXPECT_EQ(file.Read(j, why), TJournalFile::TRead::Directory);
}

// Write does not make the folder that is to hold the journal; the error of the system comes back
// as it is.
TEST_F(Journal, WriteFailsWhereNoFileCanBe) {
    TJournalFile file(In("missing-dir/j"));
    EXPECT_EQ(file.Write(hosttest::UtcJournal("id", 1, 0)), ENOENT);
}

// The id goes into the journal as one line's value, so a newline kept at its end would break the
// line format.
TEST_F(Journal, BootIdWithoutItsNewline) {
    Put(In("boot_id"), "6a0b1c2d-1111-2222-3333-444455556666\n");
    EXPECT_EQ(TJournalFile::ReadBootId(In("boot_id").c_str()), "6a0b1c2d-1111-2222-3333-444455556666");
    EXPECT_EQ(TJournalFile::ReadBootId(In("none").c_str()), "");
}

TEST_F(Journal, TheRegistersOfAProgramThatGivesThemBackAreRecorded) {
    TJournalFile file(In("j"));
    TJournal j = hosttest::UtcJournal("id", 42, 7);
    j.RegistersRecorded = true;
    j.Registers = pc::host::TChipRegisters{0x26, 0x06, 0x33, 0x44, 0x15};
    ASSERT_EQ(file.Write(j), 0);
    // Two hex digits per register, without a prefix and with the leading zero: 0x06 becomes "06".
    // The newlines around the text make sure it is a whole line.
    EXPECT_NE(Contents(In("j")).find("\nchip_registers 26 06 33 44 15\n"), std::string::npos) << Contents(In("j"));
    TJournal back;
    std::string why;
    ASSERT_EQ(TJournalFile(In("j")).Read(back, why), TJournalFile::TRead::Read) << why;
    EXPECT_TRUE(back.RegistersRecorded);
    EXPECT_EQ(back.Registers, j.Registers);
    EXPECT_FALSE(back.Done);
    // Written by a program that leaves them alone: no line, none recorded.
    ASSERT_EQ(file.Remove(), 0);
    ASSERT_EQ(file.Write(hosttest::UtcJournal("id", 42, 7)), 0);
    EXPECT_EQ(Contents(In("j")).find("chip_registers"), std::string::npos);
    // back still holds the registers of the first read, so this also shows that Read clears what
    // the file does not mention.
    ASSERT_EQ(TJournalFile(In("j")).Read(back, why), TJournalFile::TRead::Read) << why;
    EXPECT_FALSE(back.RegistersRecorded);
}

TEST_F(Journal, RegistersOrAStateOtherThanAJournalWritesAreDamage) {
    TJournalFile file(In("j"));
    const std::string head = "vantoro1-host journal 3\nboot_id x\nreal_minus_boottime_ns 1\nchip_zone utc\nchip_error_s 0\n";
    // Exactly five registers of two digits are taken. "126 02 00 00 0" is as long as a good value,
    // 14 characters, so a check of the length alone would let it through. A state line can only
    // say done, and stands without other keys.
    for (const std::string& text : std::vector<std::string>{head + "chip_registers 26 02 00 00\n", head + "chip_registers 26 02 00 00 zz\n",
                                    head + "chip_registers 26 02 00 00 00 00\n", head + "chip_registers 126 02 00 00 0\n",
                                    std::string("vantoro1-host journal 3\nstate open\n"),
                                    std::string("vantoro1-host journal 3\nstate done\nboot_id x\n"),
                                    // Version 2 knew neither.
                                    std::string("vantoro1-host journal 2\nstate done\n"),
                                    "vantoro1-host journal 2\nboot_id x\nreal_minus_boottime_ns 1\nchip_zone utc\n"
                                    "chip_error_s 0\nchip_registers 26 02 00 00 00\n"}) {
        Put(In("j"), text);
        chmod(In("j").c_str(), 0600);
        TJournal j;
        std::string why;
        EXPECT_EQ(file.Read(j, why), TJournalFile::TRead::Damaged) << text;
    }
}

// A finished run that cannot remove its journal marks it done through the descriptor it holds:
// wherever the file is found afterwards, it stands for no unfinished run.
TEST_F(Journal, MarkedDoneThroughItsDescriptorWhereverItIsFound) {
    // Both ways of coming to hold a journal are tried, as Write and Read each have to keep the
    // descriptor that MarkDone needs.
    for (const bool written : {true, false}) {
        std::filesystem::remove_all(In("j"));
        std::filesystem::remove_all(In("elsewhere"));
        TJournalFile file(In("j"));
        if (written) {
            ASSERT_EQ(file.Write(hosttest::UtcJournal("id", 1)), 0);
        } else {
            // A journal of an earlier version, read at the start.
            Put(In("j"), "vantoro1-host journal 1\nboot_id abc\nreal_minus_boottime_ns 1\nchip_minus_local_s 0\n");
            chmod(In("j").c_str(), 0600);
            TJournal j;
            std::string why;
            ASSERT_EQ(file.Read(j, why), TJournalFile::TRead::Read) << why;
        }
        // The path no longer leads to it (as with a file system mounted over its folder).
        ASSERT_EQ(rename(In("j").c_str(), In("elsewhere").c_str()), 0);
        // This answer must not let go of the journal, since MarkDone still works through it on the
        // next line.
        EXPECT_EQ(file.Remove(), TJournalFile::NotAtPath) << written;
        EXPECT_EQ(file.MarkDone(), 0) << written;
        TJournal back;
        std::string why;
        ASSERT_EQ(TJournalFile(In("elsewhere")).Read(back, why), TJournalFile::TRead::Read) << why;
        EXPECT_TRUE(back.Done) << written;
        // The whole text is replaced, also in a version 1 file. Were the old, longer text not cut
        // off, its remaining lines would make the file damaged instead of done.
        EXPECT_EQ(Contents(In("elsewhere")), "vantoro1-host journal 3\nstate done\n");
    }
}

// The journal held is the one removed: another file put at its path stays.
TEST_F(Journal, OnlyTheJournalHeldIsRemoved) {
    TJournalFile file(In("j"));
    ASSERT_EQ(file.Write(hosttest::UtcJournal("id", 1)), 0);
    ASSERT_EQ(rename(In("j").c_str(), In("mine").c_str()), 0);
    Put(In("j"), "someone else's");
    EXPECT_EQ(file.Remove(), TJournalFile::NotAtPath);
    EXPECT_EQ(Contents(In("j")), "someone else's");
    // Gone by someone else's hand: removed all the same.
    ASSERT_EQ(unlink(In("mine").c_str()), 0);
    EXPECT_EQ(file.Remove(), 0);
    EXPECT_EQ(Contents(In("j")), "someone else's");
    // None held: whatever is at the path.
    TJournalFile plain(In("j"));
    // This object has neither written nor read, so it holds no descriptor; MarkDone does not fall
    // back on the path, as Remove does.
    EXPECT_EQ(plain.MarkDone(), EBADF);
    EXPECT_EQ(plain.Remove(), 0);
    EXPECT_EQ(plain.Remove(), ENOENT);
}
