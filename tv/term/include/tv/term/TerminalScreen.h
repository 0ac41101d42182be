#pragma once
// The screen back end on a real terminal, through ncursesw.

#include <memory>

#include "tv/core/Backend.h"

namespace tv {

class TTerminalScreen : public TScreenBackend {
public:
    // Starts curses on standard input and output: raw keys, no echo, keypad and mouse
    // reporting, the cursor hidden, a short Esc delay. Throws std::runtime_error when
    // there is no usable terminal. Only one may exist at a time.
    TTerminalScreen();
    // The same on another terminal (a pseudo-terminal, in tests).
    TTerminalScreen(int InFd, int OutFd);
    // Gives the terminal back as it was (see Restore).
    ~TTerminalScreen() override;
    TTerminalScreen(const TTerminalScreen&) = delete;
    TTerminalScreen& operator=(const TTerminalScreen&) = delete;

    TPoint Size() const override;
    bool HasColor() const override;
    void Write(int x, int y, const TCell* cells, int count) override;
    void SetCursor(int x, int y, bool visible) override;
    // Hands the cells changed since the last Flush to curses and updates the terminal.
    void Flush() override;
    TWaitResult WaitEvent(TEvent& ev, int timeoutMs) override;

    // Mouse reporting off, cursor visible, normal screen and terminal modes back. Safe to call
    // more than once; also runs at exit, on a crash and on a second termination signal.
    // Afterwards WaitEvent reports Terminate and drawing does nothing.
    void Restore();

    struct TImpl;

private:
    std::unique_ptr<TImpl> Impl;
};

} // namespace tv
