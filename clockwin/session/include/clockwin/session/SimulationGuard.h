#pragma once
// What a machine whose clocks are real asks of the session's simulation: leave to it the say
// before any clock moves, tell it when the clocks were moved and put back, and whether DOS keeps
// its own date across midnight. The emulated PC needs none of it: the session then has no guard.

#include "services/records/DateTimeRec.h"

namespace session {

class TSimulationGuard {
public:
    virtual ~TSimulationGuard() = default;
    // Before the first clock of a start is set; false leaves every clock as it is.
    virtual bool MayStart(const services::TDateRec& /*Date*/, const services::TTimeRec& /*Time*/, bool /*WithDos*/) { return true; }
    // After a start has set the clocks.
    virtual void Started() {}
    // Before a restore puts the first clock back.
    virtual void Restoring() {}
    // After a restore has put the clocks back by the tick count.
    virtual void Restored() {}
    // After each full refresh, with register D selected again as the refresh leaves it.
    virtual void Refreshed() {}
    // True when the DOS date moves at midnight by itself, so the midnights a tick read reports
    // must not be added to it again.
    virtual bool DosDateKeepsItself() const { return false; }
};

} // namespace session
