#pragma once
// The real time while a program has the real clocks away: taken down into the journal before the
// first change, put back from it at the end, and put back at the next start when a run was killed.
// vantoro1-host and pcmon --host share it; each says what happened its own way (a box, a line).

#include <functional>
#include <string>
#include <vector>

#include "pc/host/HostMachine.h"
#include "pc/host/HostOs.h"
#include "pc/host/Journal.h"

namespace pc::host {

// How the keeper speaks through the program that owns it.
struct TKeeperVoice {
    // A line for standard error now, without the program's name.
    std::function<void(const std::string& Line)> Say;
    // A notice for the user: a box in the tool, a line in pcmon.
    std::function<void(const std::string& Text, bool Error)> Show;
    // Sets the system refused, and in which step ("start", "restore", "journal's restore").
    std::function<void(const std::vector<TRefusal>& Refusals, const char* When)> Refused;
};

class TRealTimeKeeper {
public:
    using TSleep = std::function<void(int64_t Ns)>;

    // Program names the program in the exit's line; Sleep waits for the chip's turn of a second
    // during a restore (a real nanosleep when none is given).
    TRealTimeKeeper(THostOs& Os, TJournalFile Journal, std::string Program, TSleep Sleep = nullptr);

    // The time the clock chip keeps, as /etc/adjtime says.
    TChipZone ChipZone = TChipZone::Utc;

    // Before anything may change a clock: a journal of this boot puts the real time back and says
    // so; one of another boot, or one not to be trusted, is removed with a line.
    void RecoverLeftJournal(const TKeeperVoice& Voice);

    // Takes the real time down and writes the journal. Empty, or the sentence saying why no clock
    // may change (it ends in "No clock was changed.").
    std::string TakeDown();
    bool Holding() const { return Held; }

    // Puts the real time back from what TakeDown took; the journal goes once both clocks are back.
    // The refusals are added to Refusals; false when a clock could not be put back (the journal is
    // then kept, and RestoreFailure says what).
    bool PutBack(std::vector<TRefusal>& Refusals);
    // Lets the clocks stay where they are: the journal goes, nothing is set.
    void LetGo();

    // The line for standard error at the exit when a restore could not put a clock back.
    const std::string& RestoreFailure() const { return Failure; }
    const TJournalFile& Journal() const { return JournalFile; }

private:
    void NoteFailure(const std::vector<TRefusal>& Refusals);

    THostOs& System;
    TJournalFile JournalFile;
    std::string ProgramName;
    TSleep SleepFor;
    TJournal Real;
    bool Held = false;
    std::string Failure;
};

// Sleeps Ns nanoseconds of real time, through signals.
void SleepNs(int64_t Ns);

} // namespace pc::host
