// One instance at a time: the lock lives in a folder only its user can enter, names its holder
// (from the kernel's table of locks, whatever the file says), and goes with the process however it
// ends. A folder or a file there that is not the program's alone is refused.
#include "machine/linux/InstanceLock.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "TempDir.h"

using pc::host::TInstanceLock;

namespace {

struct InstanceLock : testing::Test {
    hosttest::TTempDir Dir{"vtr-lock"};
    std::string Folder = Dir.In("vantoro1-host");
    void SetUp() override { ASSERT_FALSE(Dir.Name().empty()); }
    std::string LockFile() const { return Folder + "/lock"; }

    // A child that holds an flock on the lock file until it is killed; Note goes into the file.
    pid_t Holder(const std::function<bool()>& Take) {
        int ready[2];
        if (pipe(ready) != 0) return -1;
        const pid_t pid = fork();
        if (pid == 0) {
            const char taken = Take() ? 'y' : 'n';
            if (write(ready[1], &taken, 1) != 1) _exit(1);
            pause();
            _exit(0);
        }
        char taken = 0;
        const bool held = read(ready[0], &taken, 1) == 1 && taken == 'y';
        close(ready[0]);
        close(ready[1]);
        return held ? pid : -1;
    }
    static void End(pid_t Pid) {
        kill(Pid, SIGKILL);
        waitpid(Pid, nullptr, 0);
    }
};

} // namespace

TEST_F(InstanceLock, ASecondTakerLearnsTheHolderUntilItIsKilled) {
    const pid_t holder = Holder([this] {
        static TInstanceLock lock(Folder);
        return lock.Take() == 0;
    });
    ASSERT_GT(holder, 0);
    struct stat st {};
    ASSERT_EQ(stat(Folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0700u) << "only its user may enter";
    ASSERT_EQ(stat(LockFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    {
        TInstanceLock second(Folder);
        EXPECT_EQ(second.Take(), EWOULDBLOCK);
        EXPECT_EQ(second.Holder().Pid, long(holder));
        EXPECT_FALSE(second.Holder().Program.empty());
        EXPECT_FALSE(second.Holder().User.empty());
    }
    End(holder);
    TInstanceLock next(Folder);
    EXPECT_EQ(next.Take(), 0);
    EXPECT_EQ(next.Take(), 0) << "taken once, held";
}

// The file still names a process long gone (the holder did not write it): the kernel's table says
// who really holds the lock.
TEST_F(InstanceLock, AStaleNoteInTheFileDoesNotNameTheHolder) {
    ASSERT_EQ(mkdir(Folder.c_str(), 0700), 0);
    const pid_t holder = Holder([this] {
        const int fd = open(LockFile().c_str(), O_RDWR | O_CREAT, 0600);
        return fd >= 0 && write(fd, "999999\n", 7) == 7 && flock(fd, LOCK_EX) == 0;
    });
    ASSERT_GT(holder, 0);
    TInstanceLock second(Folder);
    EXPECT_EQ(second.Take(), EWOULDBLOCK);
    EXPECT_EQ(second.Holder().Pid, long(holder));
    End(holder);
}

TEST_F(InstanceLock, NoFolderToMakeItInNoLock) {
    TInstanceLock lock("/nonexistent-dir/vantoro1-host");
    EXPECT_EQ(lock.Take(), ENOENT);
}

// What stands at the folder's or the file's place decides before any lock is taken.
TEST_F(InstanceLock, AFolderOrFileNotItsOwnAloneIsRefused) {
    const bool root = geteuid() == 0;
    const struct {
        const char* Name;
        std::function<bool(const std::string& Folder)> Make;  // false: this machine cannot make it
        std::string Why;                                       // after the path
        bool FileAtFault;
    } cases[] = {
        {"folder open to others", [](const std::string& F) { return mkdir(F.c_str(), 0755) == 0 && chmod(F.c_str(), 0755) == 0; },
         "is open to others (mode 0755)", false},
        {"folder of another user",
         [root](const std::string& F) { return root && mkdir(F.c_str(), 0700) == 0 && chown(F.c_str(), 65534, 65534) == 0; },
         "is owned by user 65534, not 0", false},
        {"folder a link", [](const std::string& F) { return mkdir((F + ".real").c_str(), 0700) == 0 && symlink((F + ".real").c_str(), F.c_str()) == 0; },
         "is a symbolic link", false},
        {"folder a file", [](const std::string& F) { return creat(F.c_str(), 0600) >= 0; }, "is not a folder", false},
        {"lock open to others",
         [](const std::string& F) { return mkdir(F.c_str(), 0700) == 0 && creat((F + "/lock").c_str(), 0600) >= 0 && chmod((F + "/lock").c_str(), 0666) == 0; },
         "is open to others (mode 0666)", true},
        {"lock of another user",
         [root](const std::string& F) {
             return root && mkdir(F.c_str(), 0700) == 0 && creat((F + "/lock").c_str(), 0600) >= 0 &&
                    chown((F + "/lock").c_str(), 65534, 65534) == 0;
         },
         "is owned by user 65534, not 0", true},
        {"lock a FIFO", [](const std::string& F) { return mkdir(F.c_str(), 0700) == 0 && mkfifo((F + "/lock").c_str(), 0600) == 0; },
         "is not a regular file", true},
        {"lock a link", [](const std::string& F) { return mkdir(F.c_str(), 0700) == 0 && symlink("/etc/passwd", (F + "/lock").c_str()) == 0; },
         "is a symbolic link", true},
        {"lock a folder", [](const std::string& F) { return mkdir(F.c_str(), 0700) == 0 && mkdir((F + "/lock").c_str(), 0700) == 0; },
         "is not a regular file", true},
    };
    for (const auto& c : cases) {
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
        std::filesystem::remove_all(Folder + ".real", ignored);
        if (!c.Make(Folder)) continue;
        TInstanceLock lock(Folder);
        EXPECT_EQ(lock.Take(), EPERM) << c.Name;
        const std::string path = c.FileAtFault ? LockFile() : Folder;
        EXPECT_EQ(lock.Distrust(), std::string(c.FileAtFault ? "the lock " : "the lock's folder ") + path + " " + c.Why) << c.Name;
        EXPECT_EQ(lock.Untrusted(), path) << c.Name;
        EXPECT_EQ(lock.Removal(), (c.FileAtFault ? "rm " : "rm -r ") + path) << c.Name;
    }
    std::error_code ignored;
    std::filesystem::remove_all(Folder, ignored);
    std::filesystem::remove_all(Folder + ".real", ignored);
}
