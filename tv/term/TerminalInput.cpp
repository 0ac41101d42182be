// Input: wait on the terminal and the signal pipe with poll (never spinning), then drain what
// curses has, without blocking, into the decoder.

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

#include "TerminalImpl.h"
#include "tv/term/CursesMouse.h"

namespace tv {

namespace {
// How long the rest of a started escape sequence may take to arrive.
constexpr int SequenceWaitMs = 25;
// Away from the terminal, how often the wait looks whether its foreground is the program's again
// (a job given the terminal is continued too, but a foreground may also change without that).
constexpr int AwayLookMs = 250;

// poll on the terminal and the pipe; the terminal's revents, or -1 on a signal or error (the
// pipe is then worth a look).
short PollInput(int inFd, int pipeFd, int timeoutMs, bool& pipeReady) {
    pollfd fds[2] = {{inFd, POLLIN, 0}, {pipeFd, POLLIN, 0}};
    const int r = poll(fds, 2, timeoutMs);
    if (r < 0) {
        pipeReady = true;
        return -1;
    }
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

bool TTerminalScreen::TImpl::TakeNewSize() {
    // The guard has resizes, not curses: ask the terminal, and give curses the size within the
    // bound, as it allocates its screens at the size it is given. Its own KEY_RESIZE after
    // resizeterm finds the size taken already.
    int h = Height, w = Width;
    winsize ws{};
    if (ioctl(OutFd, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
        w = ws.ws_col;
        h = ws.ws_row;
    }
    const TPoint size = BoundedScreenSize(w, h);
    int cursesH = 0, cursesW = 0;
    getmaxyx(stdscr, cursesH, cursesW);
    if (size.X == Width && size.Y == Height && cursesW == Width && cursesH == Height) return false;
    if (cursesW != size.X || cursesH != size.Y) resizeterm(size.Y, size.X);
    FollowSize();
    return true;
}

int TTerminalScreen::TImpl::ReadOne(wint_t& ch) {
    if (Utf8) return wget_wch(stdscr, &ch);
    // In an 8-bit locale a key is a byte: read as bytes, so that one the locale has no
    // character for (C's F1h, Alt+Q from a terminal sending 8-bit meta) still arrives.
    const int k = wgetch(stdscr);
    if (k == ERR) return ERR;
    ch = wint_t(k);
    return k >= KEY_MIN ? KEY_CODE_YES : OK;
}

void TTerminalScreen::TImpl::ReadAll(bool& resized, int& count) {
    // Bounded, so a flood of input still lets the caller see its events and signals.
    InputLeft = true;
    for (int i = 0; i < 4096; ++i) {
        wint_t ch = 0;
        const int r = ReadOne(ch);
        if (r == ERR) {
            InputLeft = false;
            return;
        }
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
    // The terminal and the pipe are read only when poll says they have something, so an idle
    // wake costs the poll alone.
    bool inputReady = s.InputLeft;
    bool pipeReady = false;
    bool stalled = false;
    for (;;) {
        if (s.LeaveTerminalAlone()) {
            // Another job has the terminal: only the signals and the time are waited for.
            int wait = AwayLookMs;
            if (timeoutMs >= 0) {
                const int64_t left = deadline - SteadyMs();
                if (left <= 0) return TWaitResult::Timeout;
                wait = int(std::min<int64_t>(left, AwayLookMs));
            }
            pollfd pipe{s.Guard->PollFd(), POLLIN, 0};
            if (poll(&pipe, 1, wait) > 0 && s.Guard->TakeSignals().Terminate) return TWaitResult::Terminate;
            // A resize or a continue meanwhile is looked at once the terminal is back.
            continue;
        }
        bool winch = false;
        if (s.CameBack) {
            s.CameBack = false;
            Flush();
            winch = inputReady = true;
        }
        if (pipeReady) {
            const TSignalGuard::TTaken taken = s.Guard->TakeSignals();
            if (taken.Terminate) return TWaitResult::Terminate;
            winch = winch || taken.Resized;
            if (taken.Continued) {
                // Continued in the background with the stops held: the terminal is left alone.
                if (s.LeaveTerminalAlone()) continue;
                // Stopped and continued: whoever had the terminal meanwhile set its own modes
                // and drew over the screen. The size may have changed too.
                if (!s.CameBack) s.TakeTerminalAgain();
                s.CameBack = false;
                Flush();
                winch = true;
            }
        }

        bool sizeNews = false;
        int count = 0;
        if (inputReady || winch) s.ReadAll(sizeNews, count);
        if ((winch || sizeNews) && s.TakeNewSize()) return TWaitResult::Resized;
        if (stalled && count == 0) {
            // The terminal said it had input but curses took none: end of file or a hang-up,
            // or bytes curses will not read. Take them off the terminal by hand.
            char junk[64];
            bool unused = false;
            const short re = PollInput(s.InFd, s.Guard->PollFd(), 0, unused);
            if (re > 0 && (re & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) {
                const ssize_t n = read(s.InFd, junk, sizeof junk);
                if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) return TWaitResult::Terminate;
            }
        }
        stalled = inputReady = pipeReady = false;

        if (s.Decoder.InSequence()) {
            const short re = PollInput(s.InFd, s.Guard->PollFd(), SequenceWaitMs, pipeReady);
            if (re > 0 && (re & POLLIN)) {
                stalled = inputReady = true;
                continue;
            }
            if (pipeReady) continue;
        }
        s.Decoder.EndOfInput();
        if (s.Decoder.Next(ev)) return TWaitResult::Event;

        int wait = -1;
        if (timeoutMs >= 0) {
            const int64_t left = deadline - SteadyMs();
            if (left <= 0) return TWaitResult::Timeout;
            wait = int(std::min<int64_t>(left, 1 << 30));
        }
        const short re = PollInput(s.InFd, s.Guard->PollFd(), wait, pipeReady);
        if (re < 0) continue;   // a signal: the pipe says which
        if (re & (POLLHUP | POLLERR | POLLNVAL)) {
            if (!(re & POLLIN)) return TWaitResult::Terminate;
        }
        if (re & POLLIN) stalled = inputReady = true;
    }
}

} // namespace tv
