#pragma once
// Signals while curses owns the terminal. Termination requests (SIGTERM, SIGHUP, SIGQUIT,
// SIGINT) and resizes go through a self-pipe that the event wait polls; a second termination
// request, and any crash, put the terminal back with async-signal-safe calls only (the saved
// terminal modes and a prepared byte string) before the process ends.

#include <string>
#include <termios.h>

namespace tv {

class TSignalGuard {
public:
    // inFd: the terminal's input (its modes are restored); outFd: where the restore bytes go.
    // saved: the terminal modes from before curses started. Throws when the pipe fails.
    TSignalGuard(int inFd, int outFd, const termios* saved, const std::string& restoreBytes);
    ~TSignalGuard();   // the previous handlers come back
    TSignalGuard(const TSignalGuard&) = delete;
    TSignalGuard& operator=(const TSignalGuard&) = delete;

    int PollFd() const;           // readable when a signal is waiting to be seen
    // Empties the pipe. Returns true when a termination request came that was not yet taken.
    bool TakeSignals(bool& resized);
    // Restores the terminal once, with async-signal-safe calls (also used from handlers).
    static void RestoreNow();
    // The normal exit path has given the terminal back: nothing left for a handler to undo.
    static void Disarm();
};

// Drops terminfo padding ("$<5>") so a capability can be written as plain bytes.
std::string WithoutPadding(const char* capability);

} // namespace tv
