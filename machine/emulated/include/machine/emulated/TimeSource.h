#pragma once
// The time sources the emulated PC runs on, and the one reader of the system's local time.

#include <cstdint>

#include "machine/rules/Calendar.h"

namespace pc {

// Nanoseconds on a monotonic scale.
class TTimeSource {
public:
    virtual ~TTimeSource() = default;
    virtual int64_t NowNs() = 0;
    // Accounts for the cost of a bus access: afterwards NowNs() is at least the old now plus Ns.
    virtual void Spend(int64_t Ns) = 0;
};

// The system's CLOCK_BOOTTIME, which goes on counting while the computer is suspended. A loop here
// can poll faster than a real bus would let it, so the costs spent keep a floor under "now": a
// wait loop always sees virtual time move, and the machine never runs further ahead of the system
// clock than the accesses it has made.
class TSystemClock : public TTimeSource {
public:
    int64_t NowNs() override;
    void Spend(int64_t Ns) override;

private:
    int64_t Floor = 0;
};

// Virtual time that moves only when told; bus costs move it too.
class TManualClock : public TTimeSource {
public:
    // Negative steps are ignored and the clock saturates instead of overflowing.
    void Advance(int64_t Ns);
    int64_t NowNs() override { return Now; }
    void Spend(int64_t Ns) override { Advance(Ns); }

private:
    int64_t Now = 0;
};

// A local date and time, and how far into that second it is.
struct TLocalInstant {
    TCivilTime Time;
    int64_t PhaseNs;
};

// The system's local date and time now (a leap second shows as :59).
TLocalInstant SystemLocalNow();
TCivilTime SystemLocalTime();

// A local instant as nanoseconds from 1 January 1980, 00:00:00 local, and back: a scale on which
// a summer-time change is a step.
int64_t LocalNsFrom1980(const TLocalInstant& Local);
TLocalInstant LocalInstantFromNs(int64_t Ns);
// SystemLocalNow() on that scale.
int64_t SystemLocalNs();

} // namespace pc
