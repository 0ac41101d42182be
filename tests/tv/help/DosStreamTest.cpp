// TDosStream opens for reading only; what cannot be opened shows in Status, and THelpFile keeps
// that status for its caller to see.

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "HelpTestSupport.h"
#include "tv/help/reader/DosStream.h"
#include "tv/help/reader/HelpFile.h"

namespace {

// The stream is closed on return, so the bytes are on disk before a test opens the file. An
// existing file is replaced, and an empty vector gives an empty file.
void WriteFile(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// One way for opening to fail. Prepare sets the scene in the scratch folder and returns the name
// to open, which need not exist.
struct TOpenFailure {
    const char* Name;
    std::function<std::string(const helptest::TScratchDir&)> Prepare;  // gives the name to open
};
void PrintTo(const TOpenFailure& c, std::ostream* os) { *os << c.Name; }

// The first and last rows name nothing that exists. The middle two name something that exists but
// is no regular file, so a successful open call would not be enough to accept it.
const TOpenFailure OpenFailures[] = {
    {"MissingFile", [](const helptest::TScratchDir& d) { return (d / "vtrhelp.hlp").string(); }},
    {"Directory", [](const helptest::TScratchDir& d) {
         std::filesystem::create_directory(d / "vtrhelp.hlp");
         return (d / "vtrhelp.hlp").string();
     }},
    {"Fifo", [](const helptest::TScratchDir& d) {  // must not hang waiting for a writer
         ::mkfifo((d / "vtrhelp.hlp").c_str(), 0600);
         return (d / "vtrhelp.hlp").string();
     }},
    {"EmptyName", [](const helptest::TScratchDir&) { return std::string(); }},
};

class DosStreamOpenFailure : public testing::TestWithParam<TOpenFailure> {};

TEST_P(DosStreamOpenFailure, GivesInitErrorAndAHelpFileWithoutTopics) {
    // Declared first and so destroyed last: the help file and its stream are gone before the
    // folder is removed.
    helptest::TScratchDir dir;
    const std::string name = GetParam().Prepare(dir);
    // Taken after Prepare and before the open: false for the missing file and the empty name, true
    // for the directory and the FIFO. The last check compares against it.
    const bool existed = std::filesystem::exists(name);
    // THelpFile takes the stream over below, so the test must not delete it. The pointer is kept
    // to read the status.
    auto* stream = new tv::TDosStream(name.c_str(), tv::stOpenRead);
    EXPECT_EQ(stream->Status, tv::stInitError);
    tv::THelpFile file(stream);
    // Read again because building the help file must neither clear the error nor replace it with
    // another.
    EXPECT_EQ(stream->Status, tv::stInitError);
    EXPECT_TRUE(file.Contexts().empty());
    EXPECT_EQ(file.GetTopic(2), nullptr);
    EXPECT_EQ(std::filesystem::exists(name), existed);  // never created
}

INSTANTIATE_TEST_SUITE_P(Table, DosStreamOpenFailure, testing::ValuesIn(OpenFailures),
                         [](const auto& Case) { return std::string(Case.param.Name); });

TEST(DosStream, UnreadableFileGivesInitError) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads a file whatever its mode";
    helptest::TScratchDir dir;
    WriteFile(dir / "locked", {1, 2, 3});
    // With no permission bits even the owner cannot open the file. It can still be removed, since
    // that depends on the folder's permissions.
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::none);
    tv::TDosStream stream((dir / "locked").c_str(), tv::stOpenRead);
    EXPECT_EQ(stream.Status, tv::stInitError);
}

TEST(DosStream, ModeOtherThanOpenReadIsRefused) {
    helptest::TScratchDir dir;
    WriteFile(dir / "f", {1});
    // The file exists and is readable, so only the mode can cause the refusal. The casts give the
    // list a single element type.
    for (uint16_t mode : {uint16_t(0x3C00), uint16_t(0x3D01), uint16_t(0x3D02), uint16_t(0)}) {
        tv::TDosStream stream((dir / "f").c_str(), mode);
        EXPECT_EQ(stream.Status, tv::stInitError) << std::hex << mode;
    }
}

// Seek(3) and two bytes reach position 5, the exact end of the file. That is still a good read, so
// the status stays stOk.
TEST(DosStream, ReadsSeeksAndReportsTheSize) {
    helptest::TScratchDir dir;
    WriteFile(dir / "f", {10, 11, 12, 13, 14});
    tv::TDosStream stream((dir / "f").c_str(), tv::stOpenRead);
    ASSERT_EQ(stream.Status, tv::stOk);
    EXPECT_EQ(stream.GetSize(), 5);
    uint8_t buf[2] = {};
    stream.Seek(3);
    stream.Read(buf, 2);
    EXPECT_EQ(buf[0], 13);
    EXPECT_EQ(buf[1], 14);
    EXPECT_EQ(stream.GetPos(), 5);
    EXPECT_EQ(stream.Status, tv::stOk);
}

TEST(DosStream, ReadPastTheEndFailsZeroFillsAndSticks) {
    helptest::TScratchDir dir;
    WriteFile(dir / "f", {10, 11});
    tv::TDosStream stream((dir / "f").c_str(), tv::stOpenRead);
    uint8_t buf[4];
    // Filled with a value other than zero, so that the zeros found later must have been written by
    // Read.
    std::memset(buf, 0xAA, sizeof buf);
    stream.Seek(1);
    // Only one byte is left after position 1. It arrives as buf[0] = 11, and the other three are
    // zeroed.
    stream.Read(buf, 4);
    EXPECT_EQ(stream.Status, tv::stReadError);
    EXPECT_EQ(buf[0], 11);
    EXPECT_EQ(buf[1], 0);
    EXPECT_EQ(buf[3], 0);
    stream.Seek(0);
    stream.Read(buf, 1);  // a failed stream stays failed
    // The buffer held 11 before this call, so the 0 shows that a read on a failed stream clears
    // the buffer and takes nothing from the file.
    EXPECT_EQ(buf[0], 0);
    EXPECT_EQ(stream.Status, tv::stReadError);
    // Reset makes the stream usable again, and the next read gets the real first byte, 10.
    stream.Reset();
    stream.Seek(0);
    stream.Read(buf, 1);
    EXPECT_EQ(buf[0], 10);
}

TEST(DosStream, FileThatIsNoHelpFileOpensWithoutTopics) {
    helptest::TScratchDir dir;
    // An empty file and eight bytes of plain text. Opening succeeds for both, so the status says
    // nothing about the contents; only the empty list of contexts does.
    for (const auto& bytes : {std::vector<uint8_t>{}, std::vector<uint8_t>{'n', 'o', 't', ' ', 'h', 'e', 'l', 'p'}}) {
        WriteFile(dir / "vtrhelp.hlp", bytes);
        auto* stream = new tv::TDosStream((dir / "vtrhelp.hlp").c_str(), tv::stOpenRead);
        tv::THelpFile file(stream);
        EXPECT_EQ(stream->Status, tv::stOk);  // the caller opens the window, which says "no help"
        EXPECT_TRUE(file.Contexts().empty());
    }
}

TEST(DosStream, HelpFileReadsFromDisk) {
    helptest::TScratchDir dir;
    WriteFile(dir / "vtrhelp.hlp", helptest::Compile(".topic a 2\nHello.\n"));
    tv::THelpFile file(new tv::TDosStream((dir / "vtrhelp.hlp").c_str(), tv::stOpenRead));
    auto topic = file.GetTopic(2);
    ASSERT_NE(topic, nullptr);
    EXPECT_EQ(topic->GetLine(0), "Hello.");
}

TEST(DosStream, FileShrunkAfterOpeningLosesItsTopics) {
    helptest::TScratchDir dir;
    WriteFile(dir / "vtrhelp.hlp", helptest::Compile(".topic a 2\nHello.\n"));
    tv::THelpFile file(new tv::TDosStream((dir / "vtrhelp.hlp").c_str(), tv::stOpenRead));
    // Makes sure that the file was accepted before it is cut, or the check at the end would prove
    // nothing.
    ASSERT_EQ(file.Contexts().size(), 1u);
    // Cuts the same file that the stream holds open. Twenty bytes are fewer than the header and
    // one index entry, at least 16 + 12 by the field offsets in DamagedFileTest, so nothing of the
    // topic is left. GetTopic must therefore notice a failed read even though the index was good.
    std::filesystem::resize_file(dir / "vtrhelp.hlp", 20);
    EXPECT_EQ(file.GetTopic(2), nullptr);
}

} // namespace
