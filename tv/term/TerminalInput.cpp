// Input: wait on the terminal and the signal pipe with poll (never spinning), then drain what
// curses has, without blocking, into the decoder.

#include <cerrno>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

#include "tv/term/CursesMouse.h"
#include "tv/term/TerminalImpl.h"

namespace tv {

namespace {
// How long the rest of a started escape sequence may take to arrive.
constexpr int SequenceWaitMs = 25;

// poll on the terminal and the pipe; the terminal's revents, or -1 on a signal or error.
short PollInput(int pipeFd, int timeoutMs, bool& pipeReady) {
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {pipeFd, POLLIN, 0}};
    pipeReady = false;
    const int r = poll(fds, 2, timeoutMs);
    if (r < 0) return -1;
    pipeReady = (fds[1].revents & POLLIN) != 0;
    return fds[0].revents;
}
} // namespace

void TTerminalScreen::TImpl::ReadMouse(int64_t nowMs) {
    // Reports that come in one read wait behind a single KEY_MOUSE, and getmouse hands them
    // out newest first.
    std::vector<MEVENT> queued;
    MEVENT me{};
    while (queued.size() < 64 && getmouse(&me) == OK) queued.push_back(me);
    for (auto it = queued.rbegin(); it != queued.rend(); ++it)
        for (const auto& r : MouseReportsOf(it->bstate, it->x, it->y)) Decoder.FeedMouse(r, nowMs);
}

void TTerminalScreen::TImpl::ReadAll(bool& resized, int& count) {
    // Bounded, so a flood of input still lets the caller see its events and signals.
    for (int i = 0; i < 4096; ++i) {
        wint_t ch = 0;
        const int r = wget_wch(stdscr, &ch);
        if (r == ERR) return;
        ++count;
        const int64_t now = SteadyMs();
        if (r == KEY_CODE_YES) {
            if (ch == KEY_RESIZE) resized = true;
            else if (ch == KEY_MOUSE) ReadMouse(now);
            else Decoder.FeedKey(int(ch), now);
        } else {
            Decoder.FeedChar(uint32_t(ch), now);
        }
    }
}

TWaitResult TTerminalScreen::WaitEvent(TEvent& ev, int timeoutMs) {
    TImpl& s = *Impl;
    ev = TEvent{};
    if (!s.Active) return TWaitResult::Terminate;
    if (s.Decoder.Next(ev)) return TWaitResult::Event;
    const int64_t deadline = timeoutMs >= 0 ? SteadyMs() + timeoutMs : 0;
    bool stalled = false;
    for (;;) {
        bool winch = false;
        if (s.Guard->TakeSignals(winch)) return TWaitResult::Terminate;

        bool resized = false;
        int count = 0;
        s.ReadAll(resized, count);
        if (!resized && winch) {
            // The size changed without curses noticing (its handler may be gone): ask the terminal.
            winsize ws{};
            if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0 &&
                (ws.ws_col != s.Width || ws.ws_row != s.Height)) {
                resizeterm(ws.ws_row, ws.ws_col);
                resized = true;
            }
        }
        if (resized) {
            s.FollowSize();
            return TWaitResult::Resized;
        }
        if (stalled && count == 0) {
            // The terminal said it had input but curses took none: end of file or a hang-up,
            // or bytes curses will not read. Take them off the terminal by hand.
            char junk[64];
            bool pipeReady = false;
            const short re = PollInput(s.Guard->PollFd(), 0, pipeReady);
            if (re > 0 && (re & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) {
                const ssize_t n = read(STDIN_FILENO, junk, sizeof junk);
                if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) return TWaitResult::Terminate;
            }
        }
        stalled = false;

        if (s.Decoder.InSequence()) {
            bool pipeReady = false;
            const short re = PollInput(s.Guard->PollFd(), SequenceWaitMs, pipeReady);
            if (re > 0 && (re & POLLIN)) {
                stalled = true;
                continue;
            }
            s.Decoder.EndOfInput();
        } else {
            s.Decoder.EndOfInput();
        }
        if (s.Decoder.Next(ev)) return TWaitResult::Event;

        int wait = -1;
        if (timeoutMs >= 0) {
            const int64_t left = deadline - SteadyMs();
            if (left <= 0) return TWaitResult::Timeout;
            wait = int(std::min<int64_t>(left, 1 << 30));
        }
        bool pipeReady = false;
        const short re = PollInput(s.Guard->PollFd(), wait, pipeReady);
        if (re < 0) continue;   // a signal: the pipe says which
        if (re & (POLLHUP | POLLERR | POLLNVAL)) {
            if (!(re & POLLIN)) return TWaitResult::Terminate;
        }
        if (re & POLLIN) stalled = true;
    }
}

} // namespace tv
