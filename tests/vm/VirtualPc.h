#pragma once
// A throwaway virtual PC in a tmux pane: its serial console is the pane, a guest script runs in it
// with vantoro1-host, its help file and the guest clock tool at hand, and prints its findings as
// key=value lines.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TmuxPane.h"

namespace vmtest {

struct TGuestScript {
    std::string Before;            // shell lines before the program starts
    std::string Args;              // the program's arguments, as shell words
    std::string After;             // shell lines after it ended
    bool RunProgram = true;
};

class TVirtualPc {
public:
    // Boots at RtcBase (qemu's -rtc base=) and runs the script; the program's run is framed by
    // "[run]" and "[exit N]", the script's end by "[end]".
    TVirtualPc(const std::string& RtcBase, const TGuestScript& Script);
    ~TVirtualPc();

    termtest::TTmuxPane& Term() { return *Pane; }
    // A value field of the window, as the e2e tests read it.
    std::string Field(int Col, int Row);
    bool WaitForField(int Col, int Row, const std::string& Value, int Ms);
    // Waits for the script's end; then the key=value pairs it printed after the program.
    bool WaitForEnd(int Ms);
    std::map<std::string, std::string> Values();
    int ExitStatus();  // of the program's (last) run, -1 when none was reported
    std::string ScreenText() { return Pane->ScreenText(); }

private:
    std::string Dir;
    std::unique_ptr<termtest::TTmuxPane> Pane;
};

// The row of the window's screen as a date and time: "YYYY-MM-DD hh:mm:ss".
std::string Shown(TVirtualPc& Pc, int DateRow, int TimeRow);

} // namespace vmtest
