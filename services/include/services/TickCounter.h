#pragma once
// Carries the real time of day across a simulation that has moved the clocks: Start takes the
// BIOS tick count, each accumulating Update adds the ticks that really passed, and WriteBack puts
// the time of day back into the BIOS count.

#include <cstdint>

#include "machine/seam/Machine.h"

namespace services {

class TTickCounter {
public:
    static constexpr int32_t TicksPerDay = int32_t(pc::bios::TicksPerDay);

    // No reading is taken here.
    explicit TTickCounter(pc::TMachine& M);

    // Reads the count and makes it the base of the tally.
    void Start();
    // Reads the count; with Accumulate, adds the ticks since the previous reading: the midnights
    // this read took (AL) as whole days, plus the step of the count within the day. A count that
    // went back with no midnight in AL passed one that someone else's read took. Returns AL.
    uint8_t Update(bool Accumulate);
    // Reads the count after every clock was moved by MovedNs at once (a time daemon's step, which
    // the real time made too): adds the ticks that really passed since the previous reading and
    // the move's own. A move back across midnight leaves no trace in AL: with no midnight in AL
    // the real time since the previous reading is taken to be under a day. Returns AL.
    uint8_t Moved(int64_t MovedNs);
    // Sets the BIOS count to TimeOfDay(); the real midnights passed are left to the caller (Days()).
    void WriteBack();

    int32_t Accumulated = 0;   // count at Start plus the ticks elapsed since; grows past one day
    uint32_t LastCount = 0;    // latest reading, CX:DX
    uint16_t LastLow = 0;      // low word of the latest reading
    uint8_t MidnightsTaken = 0;  // AL of the latest reading: midnights that read took from DOS

    // Whole days in Accumulated, rounded down: the real midnights passed since Start, negative
    // when a move took the real time back before the day of Start.
    int32_t Days() const;
    // Accumulated modulo one day, always in 0..TicksPerDay-1.
    uint32_t TimeOfDay() const;

private:
    void Read();

    pc::TMachine& Machine;
};

} // namespace services
