#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <string>
#include <utility>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tv/term/SignalGuard.h"

namespace {

TEST(WithoutPadding, DropsDelaysAndKeepsTheRest) {
    EXPECT_EQ(tv::WithoutPadding("\033[?25h"), "\033[?25h");
    EXPECT_EQ(tv::WithoutPadding("\033[H$<5>\033[J$<2*/>"), "\033[H\033[J");
    EXPECT_EQ(tv::WithoutPadding("cost $5"), "cost $5");
    EXPECT_EQ(tv::WithoutPadding("open $<5"), "open $<5");
    EXPECT_EQ(tv::WithoutPadding(nullptr), "");
    EXPECT_EQ(tv::WithoutPadding(reinterpret_cast<const char*>(-1)), "");
}

} // namespace

namespace {

// A child process arms a guard whose restore bytes go into a pipe, then meets the signal; the
// parent sees how the child ended and what it wrote.
struct TChildEnd {
    bool Signalled = false;
    int Signal = 0;
    int Status = -1;
    std::string Written;
};

template <typename TBody>
TChildEnd RunChild(TBody body) {
    int out[2];
    if (pipe(out) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        struct rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
        tv::TSignalGuard guard(-1, out[1], nullptr);
        guard.Arm("[reset]");
        _exit(body(guard));
    }
    close(out[1]);
    TChildEnd end;
    int status = 0;
    waitpid(pid, &status, 0);
    end.Signalled = WIFSIGNALED(status);
    end.Signal = end.Signalled ? WTERMSIG(status) : 0;
    end.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    char buf[64];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0) end.Written.append(buf, size_t(n));
    close(out[0]);
    return end;
}

TEST(SignalGuard, EndingSignalsRestoreThenEndTheProcessAsTheSignalWould) {
    for (int sig : {SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF, SIGXFSZ, SIGSEGV, SIGBUS,
                    SIGILL, SIGFPE, SIGABRT, SIGSYS, SIGRTMIN, SIGRTMAX}) {
        const TChildEnd end = RunChild([sig](tv::TSignalGuard&) {
            raise(sig);
            return 0;
        });
        EXPECT_TRUE(end.Signalled) << strsignal(sig) << ": exit status " << end.Status;
        EXPECT_EQ(end.Signal, sig) << strsignal(sig);
        EXPECT_EQ(end.Written, "[reset]") << strsignal(sig);
    }
}

TEST(SignalGuard, TerminationRequestsGoThroughThePipeOnce) {
    for (int sig : {SIGTERM, SIGHUP, SIGQUIT, SIGINT}) {
        const TChildEnd end = RunChild([sig](tv::TSignalGuard& guard) {
            raise(sig);
            pollfd p{guard.PollFd(), POLLIN, 0};
            if (poll(&p, 1, 5000) != 1) return 2;
            if (!guard.TakeSignals().Terminate) return 3;
            // Taken once: the next look finds nothing new.
            return guard.TakeSignals().Terminate ? 4 : 0;
        });
        EXPECT_FALSE(end.Signalled) << strsignal(sig);
        EXPECT_EQ(end.Status, 0) << strsignal(sig);
        EXPECT_EQ(end.Written, "") << strsignal(sig) << ": the terminal is the program's to give back";
    }
}

// A child in a group of its own, whose parent is in another group of the session: not orphaned,
// so a stop is not discarded, however the test was started. Its armed guard writes into a pipe,
// whose reading end comes back with the child's id.
template <typename TBody>
std::pair<pid_t, int> RunStoppableChild(TBody Body) {
    int out[2];
    if (pipe(out) != 0) return {-1, -1};
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        close(out[0]);
        tv::TSignalGuard guard(-1, out[1], nullptr);
        guard.Arm("[reset]");
        _exit(Body(guard, out[1]));
    }
    close(out[1]);
    return {pid, out[0]};
}

std::string ReadSome(int Fd) {
    char buf[64];
    const ssize_t n = read(Fd, buf, sizeof buf);
    return std::string(buf, size_t(std::max<ssize_t>(n, 0)));
}

TEST(SignalGuard, TerminalStopRestoresStopsAndReportsTheContinue) {
    const auto [pid, out] = RunStoppableChild([](tv::TSignalGuard& guard, int) {
        raise(SIGTSTP);
        // Continued here.
        pollfd p{guard.PollFd(), POLLIN, 0};
        if (poll(&p, 1, 5000) != 1) return 2;
        if (!guard.TakeSignals().Continued) return 3;
        // Armed again: a later end restores once more.
        raise(SIGUSR1);
        return 4;
    });
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, WUNTRACED), pid);
    ASSERT_TRUE(WIFSTOPPED(status)) << "ended instead, status " << status;
    EXPECT_EQ(ReadSome(out), "[reset]");
    kill(pid, SIGCONT);
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGUSR1) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(ReadSome(out), "[reset]");
    close(out);
}

} // namespace

namespace {

// A request that comes during a held step acts only once the step is over, as it would have.
TEST(SignalGuard, HeldTerminationActsOnlyAtTheRelease) {
    // Without a guard: the signal's default action, after the release.
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        tv::HoldTermination();
        raise(SIGTERM);
        raise(SIGINT);
        if (write(out[1], "step done", 9) != 9) _exit(2);
        tv::ReleaseTermination();
        _exit(3);
    }
    close(out[1]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    char buf[16];
    const ssize_t n = read(out[0], buf, sizeof buf);
    EXPECT_EQ(std::string(buf, size_t(std::max<ssize_t>(n, 0))), "step done");
    close(out[0]);

    // With a guard: a first request goes through the pipe after the release, a second one then
    // gives the terminal back and ends the process.
    const TChildEnd end = RunChild([](tv::TSignalGuard& guard) {
        tv::HoldTermination();
        raise(SIGTERM);
        pollfd p{guard.PollFd(), POLLIN, 0};
        if (poll(&p, 1, 100) != 0) return 2;
        tv::ReleaseTermination();
        if (poll(&p, 1, 5000) != 1 || !guard.TakeSignals().Terminate) return 3;
        tv::HoldTermination();
        raise(SIGTERM);
        tv::ReleaseTermination();
        return 4;
    });
    EXPECT_TRUE(end.Signalled && end.Signal == SIGTERM) << "exit status " << end.Status;
    EXPECT_EQ(end.Written, "[reset]");
}

} // namespace

namespace {

// The terminal's stops wait while they are held, and act at the release as they would have: the
// guard then gives the terminal back first, as for a stop that was never held.
TEST(SignalGuard, HeldStopsActOnlyAtTheRelease) {
    for (const int sig : {SIGTSTP, SIGTTIN, SIGTTOU}) {
        const auto [pid, out] = RunStoppableChild([sig](tv::TSignalGuard&, int Out) {
            tv::HoldStops();
            if (!tv::StopsHeld()) return 2;
            raise(sig);
            if (write(Out, "[held]", 6) != 6) return 3;
            tv::ReleaseStops();
            return tv::StopsHeld() ? 4 : 0;
        });
        ASSERT_GT(pid, 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, WUNTRACED), pid) << strsignal(sig);
        EXPECT_TRUE(WIFSTOPPED(status)) << strsignal(sig) << ": ended with " << status;
        // SIGTSTP goes through the guard's handler, which gives the terminal back; the other two
        // stop at once, as they would have.
        EXPECT_EQ(ReadSome(out), sig == SIGTSTP ? "[held][reset]" : "[held]") << strsignal(sig);
        kill(pid, SIGCONT);
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << strsignal(sig) << ": " << status;
        close(out);
    }
}

// Nothing but a controlling terminal has another job in its foreground.
TEST(SignalGuard, OnlyAControllingTerminalHasAnotherJobsForeground) {
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    EXPECT_FALSE(tv::ForegroundIsAnothers(p[0]));
    EXPECT_FALSE(tv::ForegroundIsAnothers(-1));
    close(p[0]);
    close(p[1]);
}

} // namespace
