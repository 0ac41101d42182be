#pragma once
// The simulation on a real PC: the user says yes before any clock moves, a journal holds the real
// time while the clocks are away, the restore puts them back from the journal, and every refused
// set is shown. A journal left by a killed run is acted on at the next start.

#include <functional>
#include <string>
#include <vector>

#include "session/SimulationGuard.h"
#include "pc/host/HostMachine.h"
#include "pc/host/Journal.h"

namespace app {

class TClockApp;

class THostGuard : public session::TSimulationGuard {
public:
    // The time the clock chip keeps, as /etc/adjtime says.
    pc::host::TChipZone ChipZone = pc::host::TChipZone::Utc;

    using TSleep = std::function<void(int64_t Ns)>;
    // Synchronised tells, when the box asks, whether a time daemon keeps the clock in step. Sleep
    // waits for the chip's turn of a second during a restore; by default a real nanosleep.
    THostGuard(pc::host::THostOs& Os, pc::host::THostMachine& Machine, pc::host::TJournalFile Journal,
               std::function<bool()> Synchronised, TSleep Sleep = nullptr);

    // Before the terminal is taken: a journal of this boot puts the real time back, and says so;
    // one of another boot, or one not to be trusted, is removed with a line on stderr.
    void RecoverLeftJournal();
    // After a refresh: a box for each change of register A or B that another program made.
    void Refreshed() override;
    // The program is up: what waited is shown, and message boxes are shown from now on.
    void Attach(TClockApp& App);
    // The program is ending: what could not be shown goes to stderr once the terminal is back.
    void Detach() { Program = nullptr; }
    const std::vector<std::string>& Unshown() const { return Pending; }
    // The line for stderr at the exit when a restore could not put a clock back; empty otherwise.
    const std::string& RestoreFailure() const { return Failure; }
    // A message box, or kept for later while no box can be shown (before the start, while closing).
    void Show(const std::string& Text, bool Error);

    bool MayStart(const services::TDateRec& Date, const services::TTimeRec& Time, bool WithDos) override;
    void Started() override;
    void Restoring() override;
    void Restored() override;
    bool DosDateKeepsItself() const override { return true; }

private:
    bool Confirm(const services::TDateRec& Date, const services::TTimeRec& Time, bool WithDos);
    void ReportRefusals(std::vector<pc::host::TRefusal> Refusals, const char* When);
    // The exit's line for a restore that left clocks as Refusals say.
    void NoteFailure(const std::vector<pc::host::TRefusal>& Refusals);

    pc::host::THostOs& System;
    pc::host::THostMachine& HostMachine;
    pc::host::TJournalFile JournalFile;
    pc::host::TJournal Real;
    std::string Failure;
    std::function<bool()> ClockSynchronised;
    TSleep SleepFor;
    bool Asked = false;
    TClockApp* Program = nullptr;
    std::vector<std::string> Pending;
};

} // namespace app
