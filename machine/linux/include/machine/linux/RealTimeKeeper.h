#pragma once
// The real time while a program has the real clocks away: taken down into the journal before the
// first change, put back from it at the end, and put back at the next start when a run was killed.
// vantoro1-host and pcmon --host share it; each says what happened its own way (a box, a line).

#include <functional>
#include <string>
#include <vector>

#include "machine/linux/ChipPorts.h"
#include "machine/linux/HostMachine.h"
#include "machine/linux/HostOs.h"
#include "machine/linux/Journal.h"

namespace pc::host {

// A program's status when the real time is back but the journal could not be removed.
inline constexpr int JournalLeftStatus = 4;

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
    // during a restore (a real nanosleep when none is given); Cmos reaches the chip's registers
    // (through the program's machine, so that it knows what the keeper wrote; straight through
    // Os when none is given).
    TRealTimeKeeper(THostOs& Os, TJournalFile Journal, std::string Program, TSleep Sleep = nullptr,
                    TCmosAccess Cmos = {});

    // The time the clock chip keeps, as /etc/adjtime says.
    TChipZone ChipZone = TChipZone::Utc;
    // The program writes the chip's registers itself (pcmon): the control and alarm registers are
    // taken down with the real time and put back with it.
    bool GivesRegistersBack = false;

    // Before anything may change a clock: a journal of this boot puts the real time back (and the
    // registers it recorded) and says so; one of another boot, one not to be trusted, and one its
    // run marked as done are removed with a line, and set no clock.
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
    // The line for standard error at the exit when the real time is back but the journal could
    // not be removed; RemovalNotice is the shorter sentence for a box.
    std::string RemovalFailure() const { return Unremoved.empty() ? Unremoved : ProgramName + ": " + Unremoved; }
    const std::string& RemovalNotice() const { return UnremovedNotice; }
    const TJournalFile& Journal() const { return JournalFile; }

private:
    void NoteFailure(const std::vector<TRefusal>& Refusals);
    // The run is over: the journal is marked as done, then removed; what failed is noted.
    void Finish();

    THostOs& System;
    TJournalFile JournalFile;
    std::string ProgramName;
    TSleep SleepFor;
    TCmosAccess Chip;
    TJournal Real;
    bool Held = false;
    std::string Failure, Unremoved, UnremovedNotice;
};

// Sleeps Ns nanoseconds of real time, through signals.
void SleepNs(int64_t Ns);

} // namespace pc::host
