#include "tv/term/SignalGuard.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace tv {

namespace {

// Shared with the handlers, so it lives at file scope. Only one guard exists at a time.
struct TGuardState {
    int Pipe[2] = {-1, -1};
    int InFd = -1, OutFd = -1;
    termios Saved{};
    bool HaveSaved = false;
    char Bytes[512] = {};
    size_t ByteCount = 0;
    volatile sig_atomic_t Armed = 0;
    volatile sig_atomic_t TerminateCount = 0;
    volatile sig_atomic_t TerminateTaken = 0;
    struct sigaction OldWinch{};
};
TGuardState State;
bool GuardExists = false;

constexpr int TerminateSignals[] = {SIGTERM, SIGHUP, SIGQUIT, SIGINT};
constexpr int FatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
struct sigaction OldTerminate[std::size(TerminateSignals)];
struct sigaction OldFatal[std::size(FatalSignals)];

void Poke(char what) {
    if (State.Pipe[1] < 0) return;
    ssize_t r = write(State.Pipe[1], &what, 1);
    (void)r;   // a full pipe already holds a wake-up
}

void OnTerminate(int sig) {
    const int savedErrno = errno;
    if (State.TerminateCount > 0) {
        // Still shutting down after the first request: give the terminal back and go now.
        TSignalGuard::RestoreNow();
        signal(sig, SIG_DFL);
        raise(sig);
        _exit(128 + sig);
    }
    State.TerminateCount = State.TerminateCount + 1;
    Poke('T');
    errno = savedErrno;
}

void OnFatal(int sig) {
    TSignalGuard::RestoreNow();
    signal(sig, SIG_DFL);
    raise(sig);   // delivered with the default action once this handler returns
}

void OnWinch(int sig, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    // curses' own handler turns the resize into KEY_RESIZE; the pipe wakes the wait.
    const struct sigaction& old = State.OldWinch;
    if (old.sa_flags & SA_SIGINFO) {
        if (old.sa_sigaction) old.sa_sigaction(sig, info, context);
    } else if (old.sa_handler != SIG_DFL && old.sa_handler != SIG_IGN && old.sa_handler) {
        old.sa_handler(sig);
    }
    Poke('W');
    errno = savedErrno;
}

void Install(int sig, void (*handler)(int), struct sigaction* old) {
    struct sigaction sa{};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    for (int s : TerminateSignals) sigaddset(&sa.sa_mask, s);
    sigaction(sig, &sa, old);
}

} // namespace

std::string WithoutPadding(const char* cap) {
    std::string out;
    if (cap == nullptr || cap == reinterpret_cast<const char*>(-1)) return out;
    for (const char* p = cap; *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = std::strchr(p, '>');
            if (end) {
                p = end;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

TSignalGuard::TSignalGuard(int inFd, int outFd, const termios* saved, const std::string& restoreBytes) {
    if (GuardExists) throw std::logic_error("terminal signal guard already active");
    if (pipe(State.Pipe) != 0) throw std::runtime_error("cannot create the signal pipe");
    for (int fd : State.Pipe) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    GuardExists = true;
    State.InFd = inFd;
    State.OutFd = outFd;
    State.HaveSaved = saved != nullptr;
    if (saved) State.Saved = *saved;
    State.ByteCount = std::min(restoreBytes.size(), sizeof State.Bytes);
    std::memcpy(State.Bytes, restoreBytes.data(), State.ByteCount);
    State.TerminateCount = 0;
    State.TerminateTaken = 0;
    State.Armed = 1;

    for (size_t i = 0; i < std::size(TerminateSignals); ++i) Install(TerminateSignals[i], OnTerminate, &OldTerminate[i]);
    for (size_t i = 0; i < std::size(FatalSignals); ++i) {
        struct sigaction sa{};
        sa.sa_handler = OnFatal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESETHAND;
        sigaction(FatalSignals[i], &sa, &OldFatal[i]);
    }
    struct sigaction sa{};
    sa.sa_sigaction = OnWinch;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_SIGINFO;
    sigaction(SIGWINCH, &sa, &State.OldWinch);
}

TSignalGuard::~TSignalGuard() {
    sigaction(SIGWINCH, &State.OldWinch, nullptr);
    for (size_t i = 0; i < std::size(FatalSignals); ++i) sigaction(FatalSignals[i], &OldFatal[i], nullptr);
    for (size_t i = 0; i < std::size(TerminateSignals); ++i) sigaction(TerminateSignals[i], &OldTerminate[i], nullptr);
    State.Armed = 0;
    for (int& fd : State.Pipe) {
        close(fd);
        fd = -1;
    }
    GuardExists = false;
}

int TSignalGuard::PollFd() const { return State.Pipe[0]; }

bool TSignalGuard::TakeSignals(bool& resized) {
    char buf[64];
    ssize_t n;
    while ((n = read(State.Pipe[0], buf, sizeof buf)) > 0)
        for (ssize_t i = 0; i < n; ++i)
            if (buf[i] == 'W') resized = true;
    if (State.TerminateCount > 0 && !State.TerminateTaken) {
        State.TerminateTaken = 1;
        return true;
    }
    return false;
}

void TSignalGuard::RestoreNow() {
    if (!State.Armed) return;
    State.Armed = 0;
    size_t done = 0;
    while (done < State.ByteCount) {
        ssize_t w = write(State.OutFd, State.Bytes + done, State.ByteCount - done);
        if (w <= 0) {
            if (w < 0 && errno == EINTR) continue;
            break;
        }
        done += size_t(w);
    }
    if (State.HaveSaved) tcsetattr(State.InFd, TCSANOW, &State.Saved);
}

void TSignalGuard::Disarm() { State.Armed = 0; }

} // namespace tv
