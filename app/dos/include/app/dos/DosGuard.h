#pragma once
// The simulation on DOS: the program is run by the person whose PC it is, knowing that it sets
// the clocks, so nothing is asked before a start. While the clocks are moved, a record of what
// the restore needs is kept in a slot the emergency path can reach (DosEmergency.h), so that a
// CPU fault or a runtime error still puts the real date and time back. Every restore also gives
// the chip back the century byte it had before the start.

#include "clockwin/session/EmergencyRecord.h"
#include "clockwin/session/SimulationGuard.h"

namespace pc { class TMachine; }

namespace app {

class TDosGuard : public session::TSimulationGuard {
public:
    // Slot outlives the guard: it is read after the program's objects may be gone.
    TDosGuard(pc::TMachine& AMachine, session::TEmergencyRecord& ASlot) : Machine(AMachine), Slot(ASlot) {
        Slot = session::IdleRecord();
    }
    void Attach(const session::TClockSession& ASession) { Session = &ASession; }

    bool MayStart(const services::TDateRec& Date, const services::TTimeRec& Time, bool WithDos) override;
    void Started() override { Keep(); }
    void Refreshed() override { Keep(); }
    void Restored() override;
    // DOS learns of midnight from the flag of the tick count's read (INT 1Ah 00h): a read the
    // session makes takes it, and the session must pass the midnight on.
    bool DosDateKeepsItself() const override { return false; }

private:
    void Keep();

    pc::TMachine& Machine;
    session::TEmergencyRecord& Slot;
    const session::TClockSession* Session = nullptr;
    uint8_t CenturyAtStart = 0;
};

} // namespace app
