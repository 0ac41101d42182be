// One instance at a time: the lock names its holder, and goes with the process however it ends.
#include "pc/host/InstanceLock.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

using pc::host::TInstanceLock;

TEST(InstanceLock, ASecondTakerLearnsTheHoldersIdUntilItIsKilled) {
    char templ[] = "/tmp/vtr-lock-XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    const std::string path = std::string(templ) + "/lock";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        TInstanceLock lock(path);
        const char taken = lock.Take() == 0 ? 'y' : 'n';
        if (write(ready[1], &taken, 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    char taken = 0;
    ASSERT_EQ(read(ready[0], &taken, 1), 1);
    ASSERT_EQ(taken, 'y');
    {
        TInstanceLock second(path);
        EXPECT_EQ(second.Take(), EWOULDBLOCK);
        EXPECT_EQ(second.Holder(), long(holder));
    }
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    TInstanceLock next(path);
    EXPECT_EQ(next.Take(), 0);
    EXPECT_EQ(next.Take(), 0) << "taken once, held";
    close(ready[0]);
    close(ready[1]);
    std::filesystem::remove_all(templ);
}

TEST(InstanceLock, NoFileNoLock) {
    TInstanceLock lock("/nonexistent-dir/lock");
    EXPECT_EQ(lock.Take(), ENOENT);
}
