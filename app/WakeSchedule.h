#pragma once
// When the clock window next has something to show: the event loop sleeps until then.

#include "pc/EmulatedPc.h"
#include "pc/TimeSource.h"

namespace app {

class TWakeSchedule {
public:
    virtual ~TWakeSchedule() = default;
    // Milliseconds until the DOS seconds value next changes, rounded up; 0 when it is due.
    virtual int MsUntilNextDosSecond() = 0;
};

// The emulated PC knows from its tick count when the DOS second moves.
class TEmulatedPcSchedule : public TWakeSchedule {
public:
    TEmulatedPcSchedule(pc::TEmulatedPc& APc, pc::TTimeSource& ATime) : Pc(APc), Time(ATime) {}
    int MsUntilNextDosSecond() override;

private:
    pc::TEmulatedPc& Pc;
    pc::TTimeSource& Time;
};

} // namespace app
