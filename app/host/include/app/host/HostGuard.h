#pragma once
// The simulation on a real PC: the user says yes before any clock moves, the keeper's journal holds
// the real time while the clocks are away (machine/linux/RealTimeKeeper.h), the restore puts them back
// from it, and every refused set is shown in a box. A journal left by a killed run is acted on at
// the next start.

#include <functional>
#include <string>
#include <vector>

#include "clockwin/session/SimulationGuard.h"
#include "machine/linux/HostMachine.h"
#include "machine/linux/Journal.h"
#include "machine/linux/RealTimeKeeper.h"

namespace app {

class TClockApp;

class THostGuard : public session::TSimulationGuard {
public:
    using TSleep = pc::host::TRealTimeKeeper::TSleep;
    // Synchronised tells, when the box asks, whether a time daemon keeps the clock in step. Sleep
    // waits for the chip's turn of a second during a restore; by default a real nanosleep.
    THostGuard(pc::host::THostOs& Os, pc::host::THostMachine& Machine, pc::host::TJournalFile Journal,
               std::function<bool()> Synchronised, TSleep Sleep = nullptr);

    // Before the terminal is taken: a journal of this boot puts the real time back, and says so;
    // one of another boot, one not to be trusted, or one marked as done is removed with a line on
    // stderr.
    void RecoverLeftJournal();
    // Before the terminal is taken, once the ports are open: a chip in a mode the kernel's RTC
    // driver cannot serve (a divider that does not run, SET held, binary or 12-hour fields) gets a
    // box at the start, and Simulate is refused while it stays so.
    void CheckChipMode();
    // After a refresh: a box for each change of register A or B that another program made.
    void Refreshed() override;
    // The program is up: what waited is shown, and message boxes are shown from now on.
    void Attach(TClockApp& App);
    // The program is ending: what could not be shown goes to stderr once the terminal is back.
    void Detach() { Program = nullptr; }
    std::vector<std::string> Unshown() const;
    // The line for stderr at the exit when a restore could not put a clock back; empty otherwise.
    const std::string& RestoreFailure() const { return Keeper.RestoreFailure(); }
    // The line for stderr at the exit when the real time is back but the journal is not gone.
    std::string RemovalFailure() const { return Keeper.RemovalFailure(); }
    // The time the clock chip keeps, as /etc/adjtime says.
    void SetChipZone(pc::host::TChipZone Zone) { Keeper.ChipZone = Zone; }
    // A message box, or kept for later while no box can be shown (before the start, while closing).
    void Show(const std::string& Text, bool Error);

    bool MayStart(const services::TDateRec& Date, const services::TTimeRec& Time, bool WithDos) override;
    void Started() override;
    void Restoring() override;
    void Restored() override;
    bool DosDateKeepsItself() const override { return true; }

private:
    bool Confirm(const services::TDateRec& Date, const services::TTimeRec& Time, bool WithDos);
    // The boxes for a chip the driver cannot serve, as it reads now; false when there were any.
    bool ChipModeServed();
    void ReportRefusals(std::vector<pc::host::TRefusal> Refusals, const char* When);

    pc::host::THostOs& System;
    pc::host::THostMachine& HostMachine;
    pc::host::TRealTimeKeeper Keeper;
    std::function<bool()> ClockSynchronised;
    bool Asked = false;
    TClockApp* Program = nullptr;
    struct TNotice {
        std::string Text;
        bool Error = false;
        bool operator==(const TNotice&) const = default;
    };
    std::vector<TNotice> Pending;
};

} // namespace app
