#pragma once
// The framework's demo, the same on any screen back end: a window of the 256 glyphs of code page
// 437, one of the 256 colours (bright backgrounds too), one that lists every key and mouse event
// with its codes, help on F1 from a help file, and Alt+X to end it, both named on the status
// line. The DOS program runs it on text memory; the test runs it in memory for the screens the
// DOS one must show.

#include <cstdint>
#include <string>

#include "tv/core/Event.h"
#include "tv/core/Program.h"

namespace demo {

inline constexpr uint16_t QuitKey = tv::kbAltX;

class TEventLog;

class TDemo : public tv::TApplication {
public:
    TDemo(tv::TScreenBackend& screen, std::string helpFile);

    void InitStatusLine() override;
    // Every key and mouse event is listed before it goes on.
    void GetEvent(tv::TEvent& event) override;
    void HandleEvent(tv::TEvent& event) override;

    unsigned Keys() const { return KeyCount; }
    uint16_t LastKey() const { return LastKeyCode; }

private:
    void ShowHelp();

    std::string HelpFile;
    TEventLog* Log = nullptr;
    unsigned KeyCount = 0;
    uint16_t LastKeyCode = 0;
};

// "1E61": a key code as the event list shows it.
std::string Hex4(uint16_t value);

} // namespace demo
