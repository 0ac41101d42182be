#pragma once
// Signals while curses owns the terminal.
// - Termination requests (SIGTERM, SIGHUP, SIGQUIT, SIGINT), resizes and continuing after a stop
//   go through a self-pipe that the event wait polls.
// - Every other signal whose default action ends the process (and a second termination request)
//   puts the terminal back with async-signal-safe calls only (the saved terminal modes and a
//   prepared byte string), then ends the process as that signal would.
// - SIGTSTP gives the terminal back, stops, and on continuing reports it like SIGCONT.
// - While the stops are held (HoldStops), none of the terminal's stops acts: the screen then
//   leaves a terminal whose foreground is another job's alone until it is the program's again.

#include <string>
#include <termios.h>

namespace tv {

class TSignalGuard {
public:
    // inFd: the terminal's input (its modes are restored); outFd: where the restore bytes go.
    // saved: the terminal modes from before curses started. Made before curses starts, so that
    // curses finds SIGTSTP taken and leaves it (and its per-refresh handler swaps) alone.
    // Throws when the pipe fails.
    TSignalGuard(int inFd, int outFd, const termios* saved);
    ~TSignalGuard();   // the previous handlers come back
    TSignalGuard(const TSignalGuard&) = delete;
    TSignalGuard& operator=(const TSignalGuard&) = delete;

    // Curses has started: the bytes that give the terminal back. Resizes are the guard's from
    // its start (curses then installs no SIGWINCH handler of its own); they wake the poll.
    void Arm(const std::string& restoreBytes);

    int PollFd() const;   // readable when a signal is waiting to be seen
    struct TTaken {
        bool Terminate = false;   // a termination request not taken before
        bool Resized = false;
        bool Continued = false;   // the process was stopped and goes on: take the terminal again
    };
    // Empties the pipe; call it when PollFd is readable.
    TTaken TakeSignals();
    // Restores the terminal once, with async-signal-safe calls (also used from handlers).
    static void RestoreNow();
    // The normal exit path has given the terminal back: nothing left for a handler to undo.
    static void Disarm();
    // The terminal is the program's again (after a stop): handlers restore it once more.
    static void Rearm();
};

// Holds termination requests (SIGTERM, SIGHUP, SIGQUIT, SIGINT) back while a step that must not be
// cut in half runs: they stay pending, and the release lets them act as they would have, through
// the guard's handlers when one is armed, else through the process's own actions. Works with or
// without a guard; holds do not nest.
void HoldTermination();
void ReleaseTermination();

// Holds the terminal's stops (SIGTSTP, SIGTTIN, SIGTTOU) back while the program is in a state it
// must not be left standing in: they stay pending, and the release lets them act as they would
// have. While held, the kernel no longer stops the program for touching its terminal from the
// background, so the terminal screen itself keeps off the terminal while another job has its
// foreground. Works with or without a guard; holds do not nest.
void HoldStops();
void ReleaseStops();
// Whether the stops are held now (by HoldStops or by anyone else's mask).
bool StopsHeld();
// Whether Fd is a terminal whose foreground is another process group's; false for a terminal
// that is not the controlling one, and for anything but a terminal. Async-signal-safe.
bool ForegroundIsAnothers(int Fd);

// Drops terminfo padding ("$<5>") so a capability can be written as plain bytes.
std::string WithoutPadding(const char* capability);

} // namespace tv
