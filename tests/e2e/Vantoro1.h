#pragma once
// The tool on a terminal of its own: where its window lies and how to read its fields.

#include <memory>
#include <string>
#include <vector>

#include "TmuxPane.h"

namespace e2e {

struct TVantoro1 {
    // Starts the binary in the build folder (where vtrhelp.hlp is) or in workDir when given.
    explicit TVantoro1(std::vector<std::string> args = {}, std::string workDir = VANTORO1_BUILD_DIR,
                       int cols = 80, int rows = 25);

    // The window's frame corner on an 80x25 screen.
    static constexpr int WinX = 3, WinY = 2;

    // Window-relative text of len cells.
    std::string At(int col, int row, int len) { return Term->Text(WinX + col, WinY + row, len); }
    // A value field's text with its two leading blanks dropped, from the screen now or from a
    // screen captured before (so that several fields come from one moment).
    std::string Field(int col, int row);
    static std::string FieldIn(const std::vector<std::u32string>& screen, int col, int row);
    bool WaitForField(int col, int row, const std::string& value, int ms = 5000);
    void ClickAt(int col, int row) { Term->Click(WinX + col, WinY + row); }
    // The program has ended and the shell after it has printed its report.
    bool WaitForExit(int ms = 5000);
    bool Exited();
    int ExitStatus();             // -1 while the program runs
    std::string SttyAfterExit();  // the terminal's modes as the shell found them
    bool ModesAsBefore();         // stty -g after the program equals stty -g before it
    int ProgramPid();
    void Signal(int sig);

    std::unique_ptr<termtest::TTmuxPane> Term;
};

// Value field columns and rows of the window.
namespace fld {
constexpr int Day = 16, Month = 25, Year = 34, Hour = 16, Minute = 25, Second = 34;
constexpr int DosDate = 3, RtcDate = 4, BiosDate = 5, DosTime = 7, RtcTime = 8, BiosTime = 9;
} // namespace fld

using termtest::TCellLook;
// The screen with colours and attributes, a row of cells each.
std::vector<std::vector<TCellLook>> StyledScreen(termtest::TTmuxPane& term);

} // namespace e2e
