#pragma once
// The time sources the emulated PC runs on. Every clock of the machine is a function of one of them.

#include <cstdint>

#include "pc/Calendar.h"

namespace pc {

// Nanoseconds on a monotonic scale.
class TTimeSource {
public:
    virtual ~TTimeSource() = default;
    virtual int64_t NowNs() = 0;
    // Accounts for the cost of a bus access: afterwards NowNs() is at least the old now plus ns.
    virtual void Spend(int64_t ns) = 0;
};

// The host's CLOCK_MONOTONIC. A host loop can poll faster than a real bus would let it, so the
// costs spent keep a floor under "now": a wait loop always sees virtual time move, and the machine
// never runs further ahead of the host than the accesses it has made.
class THostClock : public TTimeSource {
public:
    int64_t NowNs() override;
    void Spend(int64_t ns) override;

private:
    int64_t Floor = 0;
};

// Virtual time that moves only when told; bus costs move it too.
class TManualClock : public TTimeSource {
public:
    // Negative steps are ignored and the clock saturates instead of overflowing.
    void Advance(int64_t ns);
    int64_t NowNs() override { return Now; }
    void Spend(int64_t ns) override { Advance(ns); }

private:
    int64_t Now = 0;
};

// The host's local date and time now (leap seconds show as :59).
TCivilTime HostLocalTime();

} // namespace pc
