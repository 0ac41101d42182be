// Shows the code-page-437 glyphs and the colours, and lists every decoded event with its codes.
// Ctrl+X quits. With --slow-exit it lingers after a termination signal (to try a second one);
// with --log FILE it also writes each event to FILE, a line each (for screens a test cannot read).

#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <unistd.h>
#include <vector>
#include <algorithm>

#include "tv/core/Event.h"
#include "tv/term/TerminalScreen.h"

namespace {

// The demo waits for one event at a time, adds a line about it to a short log, and repaints the
// whole screen from that log and the current size. Drawing keeps no state between calls, so a
// resize needs nothing beyond the next repaint. The log is trimmed as lines are added, which keeps
// it within rows 10 to 23. The loop ends on Ctrl+X or a termination request, and the outcome is
// printed once the screen object is gone.
constexpr int LogX = 40, LogTop = 10, LogRows = 14;

// Each byte of the text becomes one cell, so the text is taken as code page 437, not as UTF-8.
void Put(tv::TScreenBackend& s, int x, int y, const std::string& text, uint8_t attr) {
    std::vector<tv::TCell> cells;
    for (char c : text) cells.push_back({uint8_t(c), attr});
    s.Write(x, y, cells.data(), int(cells.size()));
}

// Whatever is neither a key nor a button press or release is described as "move".
std::string Describe(const tv::TEvent& ev) {
    char buf[64];
    const char* kind = ev.What == tv::evMouseDown ? "down" : ev.What == tv::evMouseUp ? "up" : "move";
    if (ev.What == tv::evKeyDown)
        std::snprintf(buf, sizeof buf, "key %04X", unsigned(ev.KeyCode));
    else
        std::snprintf(buf, sizeof buf, "%s %u at %d,%d%s", kind, unsigned(ev.Buttons), ev.Where.X, ev.Where.Y,
                      ev.Double ? " double" : "");
    return buf;
}

void Draw(tv::TScreenBackend& s, const std::deque<std::string>& log) {
    const tv::TPoint size = s.Size();
    // A negative width converted to size_t would become a huge count, hence the lower bound of 0.
    std::vector<tv::TCell> blank(size_t(std::max(size.X, 0)), tv::TCell{' ', 0x07});
    // Blanking every row first removes leftovers where a new log or status line is shorter than
    // the old one.
    for (int y = 0; y < size.Y; ++y) s.Write(0, y, blank.data(), size.X);

    Put(s, 0, 0, "Code page 437", 0x0F);
    Put(s, 3, 1, "0 1 2 3 4 5 6 7 8 9 A B C D E F", 0x0E);
    for (int row = 0; row < 16; ++row) {
        const char hex[] = "0123456789ABCDEF";
        Put(s, 0, 2 + row, std::string(1, hex[row]) + "_", 0x0E);
        for (int col = 0; col < 16; ++col) {
            tv::TCell c{uint8_t(row * 16 + col), 0x07};
            s.Write(3 + col * 2, 2 + row, &c, 1);
        }
    }
    Put(s, LogX, 0, "Colours (fg across, bg down)", 0x0F);
    for (int bg = 0; bg < 8; ++bg)
        for (int fg = 0; fg < 16; ++fg) {
            // The background goes in the high four bits and the foreground in the low four: white
            // 15 on blue 1 gives 1 * 16 + 15 = 1Fh.
            tv::TCell c[2] = {{'X', uint8_t(bg * 16 + fg)}, {'X', uint8_t(bg * 16 + fg)}};
            s.Write(LogX + fg * 2, 1 + bg, c, 2);
        }
    Put(s, LogX, LogTop - 1, "Events", 0x0F);
    int y = LogTop;
    for (const auto& line : log) Put(s, LogX, y++, line, 0x07);
    char status[80];
    std::snprintf(status, sizeof status, "size %dx%d colour %s  Ctrl+X quits", size.X, size.Y,
                  s.HasColor() ? "yes" : "no");
    Put(s, 0, size.Y - 1, status, 0x70);
    s.Flush();
}

} // namespace

int main(int argc, char** argv) {
    bool slowExit = false;
    FILE* logFile = nullptr;
    for (int i = 1; i < argc; ++i) {
        // Without a file name after it, --log is ignored, and once a log is open a further --log
        // is ignored too.
        if (std::strcmp(argv[i], "--slow-exit") == 0) slowExit = true;
        else if (std::strcmp(argv[i], "--log") == 0 && i + 1 < argc && !logFile) logFile = std::fopen(argv[++i], "w");
    }
    const char* how = "quit";
    try {
        // The screen lives only inside the try block, so its destructor has run before either
        // closing message is printed.
        tv::TTerminalScreen screen;
        std::deque<std::string> log;
        unsigned count = 0;
        auto note = [&](const std::string& what) {
            char num[16];
            std::snprintf(num, sizeof num, "%4u ", ++count);
            log.push_back(num + what);
            if (logFile) {
                // The file gets the text without the running number, and the flush makes each line
                // readable by another process while the demo still runs.
                std::fprintf(logFile, "%s\n", what.c_str());
                std::fflush(logFile);
            }
            if (log.size() > size_t(LogRows)) log.pop_front();
        };
        Draw(screen, log);
        for (bool running = true; running;) {
            tv::TEvent ev;
            switch (screen.WaitEvent(ev, -1)) {
            case tv::TWaitResult::Event:
                note(Describe(ev));
                // Quitting only clears the flag, so the Ctrl+X event is still logged and drawn
                // once before the loop ends.
                if (ev.What == tv::evKeyDown && ev.KeyCode == tv::kbCtrlX) running = false;
                break;
            case tv::TWaitResult::Resized: {
                char buf[32];
                std::snprintf(buf, sizeof buf, "resized %dx%d", screen.Size().X, screen.Size().Y);
                note(buf);
                break;
            }
            case tv::TWaitResult::Terminate:
                how = "terminated";
                running = false;
                if (slowExit) {
                    note("shutting down slowly");
                    // The usual repaint comes after the switch, too late to show this note during
                    // the wait.
                    Draw(screen, log);
                    // A caught signal ends sleep() early, so thirty short sleeps lose at most
                    // about a second to each signal, where a single sleep(30) could end at once.
                    for (int i = 0; i < 30; ++i) sleep(1);
                }
                break;
            case tv::TWaitResult::Timeout:
                break;
            }
            Draw(screen, log);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tv_term_demo: %s\n", e.what());
        return 1;
    }
    // fclose must not be given a null pointer, which is what logFile holds without --log or when
    // the file could not be opened.
    if (logFile) std::fclose(logFile);
    std::printf("tv_term_demo: %s\n", how);
    return 0;
}
