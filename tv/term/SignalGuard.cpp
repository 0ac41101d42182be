#include "tv/term/SignalGuard.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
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
};
TGuardState State;
bool GuardExists = false;
// The actions the guard replaced, by signal number.
struct sigaction OldAction[NSIG];
bool Replaced[NSIG];

// Requests to end in good order (the clocks are put back first).
constexpr int TerminateSignals[] = {SIGTERM, SIGHUP, SIGQUIT, SIGINT};
// The other signals whose default action ends the process; the real-time ones come on top.
constexpr int EndingSignals[] = {SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF, SIGXFSZ,
                                 SIGIO,   SIGPWR,  SIGSYS,  SIGTRAP, SIGSTKFLT, SIGSEGV,  SIGBUS,  SIGILL,
                                 SIGFPE,  SIGABRT};

void Poke(char what) {
    if (State.Pipe[1] < 0) return;
    ssize_t r = write(State.Pipe[1], &what, 1);
    (void)r;   // a full pipe already holds a wake-up
}

void SetDefault(int sig) {
    struct sigaction sa{};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
}

void Unblock(int sig) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

// The terminal back, then the signal's own default action (ending or stopping the process).
void RestoreAndRaise(int sig) {
    TSignalGuard::RestoreNow();
    SetDefault(sig);
    Unblock(sig);
    raise(sig);
}

void OnEnding(int sig) {
    RestoreAndRaise(sig);
    _exit(128 + sig);   // only when the default action was somehow not to end
}

void OnTerminate(int sig) {
    const int savedErrno = errno;
    if (State.TerminateCount > 0) {
        // Still shutting down after the first request: give the terminal back and go now.
        OnEnding(sig);
    }
    State.TerminateCount = State.TerminateCount + 1;
    Poke('T');
    errno = savedErrno;
}

void Install(int sig, void (*handler)(int));

void OnStop(int sig) {
    const int savedErrno = errno;
    const bool wasArmed = State.Armed != 0;
    RestoreAndRaise(sig);
    // Continued: the SIGCONT handler has asked for the terminal to be taken again.
    Install(sig, OnStop);
    if (wasArmed) TSignalGuard::Rearm();
    // Also when the stop was refused (an orphaned process group): the terminal was given back.
    Poke('C');
    errno = savedErrno;
}

void OnContinue(int) {
    const int savedErrno = errno;
    Poke('C');
    errno = savedErrno;
}

void OnWinch(int sig, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    // A handler from before the guard still hears of it; the pipe wakes the wait.
    const struct sigaction& old = OldAction[SIGWINCH];
    if (old.sa_flags & SA_SIGINFO) {
        if (old.sa_sigaction) old.sa_sigaction(sig, info, context);
    } else if (old.sa_handler != SIG_DFL && old.sa_handler != SIG_IGN && old.sa_handler) {
        old.sa_handler(sig);
    }
    Poke('W');
    errno = savedErrno;
}

void Replace(int sig, const struct sigaction& sa) {
    if (sig <= 0 || sig >= NSIG) return;
    if (Replaced[sig]) {
        sigaction(sig, &sa, nullptr);
        return;
    }
    Replaced[sig] = sigaction(sig, &sa, &OldAction[sig]) == 0;
}

void Install(int sig, void (*handler)(int)) {
    struct sigaction sa{};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    for (int s : TerminateSignals) sigaddset(&sa.sa_mask, s);
    sa.sa_flags = SA_RESTART;
    Replace(sig, sa);
}

// The terminal's stops: a request (SIGTSTP) and the kernel's for a background job (SIGTTIN, SIGTTOU).
constexpr int StopSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};

// Blocks (SIG_BLOCK) or unblocks (SIG_UNBLOCK) the signals given.
template <size_t N> void Mask(int How, const int (&Signals)[N]) {
    sigset_t set;
    sigemptyset(&set);
    for (int s : Signals) sigaddset(&set, s);
    sigprocmask(How, &set, nullptr);
}

} // namespace

void HoldTermination() { Mask(SIG_BLOCK, TerminateSignals); }
void ReleaseTermination() { Mask(SIG_UNBLOCK, TerminateSignals); }
void HoldStops() { Mask(SIG_BLOCK, StopSignals); }
void ReleaseStops() { Mask(SIG_UNBLOCK, StopSignals); }

bool StopsHeld() {
    sigset_t now;
    sigemptyset(&now);
    sigprocmask(SIG_BLOCK, nullptr, &now);
    // The kernel's stop for a background write or mode change is the one that decides.
    return sigismember(&now, SIGTTOU) == 1;
}

bool ForegroundIsAnothers(int Fd) {
    const pid_t foreground = tcgetpgrp(Fd);
    return foreground > 0 && foreground != getpgrp();
}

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

TSignalGuard::TSignalGuard(int inFd, int outFd, const termios* saved) {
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
    State.ByteCount = 0;
    State.TerminateCount = 0;
    State.TerminateTaken = 0;
    State.Armed = 0;

    for (int sig : TerminateSignals) Install(sig, OnTerminate);
    for (int sig : EndingSignals) Install(sig, OnEnding);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) Install(sig, OnEnding);
    Install(SIGTSTP, OnStop);
    Install(SIGCONT, OnContinue);
    // Taken before curses starts, so curses leaves resizes alone: it would follow the terminal to
    // any size it reports, where the back end gives it a bounded one.
    struct sigaction sa{};
    sa.sa_sigaction = OnWinch;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_SIGINFO | SA_RESTART;
    Replace(SIGWINCH, sa);
}

void TSignalGuard::Arm(const std::string& restoreBytes) {
    State.Armed = 0;
    State.ByteCount = std::min(restoreBytes.size(), sizeof State.Bytes);
    std::memcpy(State.Bytes, restoreBytes.data(), State.ByteCount);
    State.Armed = 1;
}

TSignalGuard::~TSignalGuard() {
    State.Armed = 0;
    for (int sig = 1; sig < NSIG; ++sig) {
        if (!Replaced[sig]) continue;
        sigaction(sig, &OldAction[sig], nullptr);
        Replaced[sig] = false;
    }
    for (int& fd : State.Pipe) {
        close(fd);
        fd = -1;
    }
    GuardExists = false;
}

int TSignalGuard::PollFd() const { return State.Pipe[0]; }

TSignalGuard::TTaken TSignalGuard::TakeSignals() {
    TTaken taken;
    char buf[64];
    ssize_t n;
    while ((n = read(State.Pipe[0], buf, sizeof buf)) > 0) {
        for (ssize_t i = 0; i < n; ++i) {
            if (buf[i] == 'W') taken.Resized = true;
            if (buf[i] == 'C') taken.Continued = true;
        }
        if (size_t(n) < sizeof buf) break;   // empty now: spare the read that says so
    }
    if (State.TerminateCount > 0 && !State.TerminateTaken) {
        State.TerminateTaken = 1;
        taken.Terminate = true;
    }
    return taken;
}

void TSignalGuard::RestoreNow() {
    if (!State.Armed) return;
    State.Armed = 0;
    // The terminal is another job's now: its modes and screen are that job's.
    if (ForegroundIsAnothers(State.InFd) || ForegroundIsAnothers(State.OutFd)) return;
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

void TSignalGuard::Rearm() {
    if (State.ByteCount > 0 || State.HaveSaved) State.Armed = 1;
}

} // namespace tv
