// The files read at the start: small regular files only, /proc's of size 0 included; and no file
// the program opens lands on a closed standard descriptor.
#include "machine/linux/StartFile.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "machine/linux/StandardDescriptors.h"

using pc::host::ReadStartFile;
using pc::host::TStartFile;

TEST(StartFile, ASmallRegularFileIsReadWhateverSizeProcReports) {
    const hosttest::TTempDir temp("vtr-start");
    ASSERT_FALSE(temp.Name().empty());
    const std::string& dir = temp.Name();
    std::ofstream(dir + "/small") << "one\ntwo\n";
    std::ofstream(dir + "/large") << std::string(65, 'x');
    const struct {
        std::string Path;
        TStartFile::TState State;
        std::string Text, Why;
    } cases[] = {
        {dir + "/small", TStartFile::TState::Read, "one\ntwo\n", ""},
        {dir + "/large", TStartFile::TState::Odd, "", "is 65 bytes, more than 64"},
        {dir + "/none", TStartFile::TState::Missing, "", ""},
        {dir, TStartFile::TState::Odd, "", "is a directory, not a regular file"},
        {"/dev/null", TStartFile::TState::Odd, "", "is a device node, not a regular file"},
    };
    for (const auto& c : cases) {
        const TStartFile f = ReadStartFile(c.Path.c_str(), 64);
        EXPECT_EQ(f.State, c.State) << c.Path;
        EXPECT_EQ(f.Text, c.Text) << c.Path;
        EXPECT_EQ(f.Why, c.Why) << c.Path;
    }
    // A file of /proc says it has no bytes and gives them all the same.
    const TStartFile proc = ReadStartFile("/proc/self/stat", 4096);
    ASSERT_EQ(proc.State, TStartFile::TState::Read) << proc.Why;
    EXPECT_EQ(proc.Text.substr(0, std::to_string(getpid()).size() + 1), std::to_string(getpid()) + " ");
}

// In a child, with the given standard descriptors closed: each is /dev/null afterwards, and a file
// opened then lands above them.
TEST(StandardDescriptors, ClosedOnesGetDevNullSoNothingElseLandsThere) {
    for (const std::vector<int>& closed : {std::vector<int>{2}, std::vector<int>{0, 1, 2}, std::vector<int>{1}, std::vector<int>{}}) {
        const pid_t pid = fork();
        if (pid == 0) {
            for (const int fd : closed) close(fd);
            if (!pc::host::FillStandardDescriptors()) _exit(2);
            for (int fd = 0; fd <= 2; ++fd)
                if (fcntl(fd, F_GETFD) == -1) _exit(3);
            for (const int fd : closed) {
                char target[64] = {};
                const std::string link = "/proc/self/fd/" + std::to_string(fd);
                if (readlink(link.c_str(), target, sizeof target - 1) <= 0 || std::string(target) != "/dev/null") _exit(4);
            }
            const int opened = open("/proc/self/stat", O_RDONLY);
            _exit(opened >= 3 ? 0 : 5);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << closed.size() << " closed: " << status;
    }
}
