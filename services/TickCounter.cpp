#include "services/TickCounter.h"

#include "machine/seam/PcArithmetic.h"

namespace services {

namespace {

// Euclidean remainder, so a count that went backwards (the midnight restart) still gives the
// ticks forward from the old count to the new one.
uint32_t ModuloDay(int64_t Ticks) {
    const int64_t day = TTickCounter::TicksPerDay;
    return uint32_t((Ticks % day + day) % day);
}

// The ticks from Prev to Count when Midnights midnights passed in between. Without a midnight in
// AL, a count that went back still crossed one, taken by another reader of the count.
int64_t Elapsed(uint32_t Prev, uint32_t Count, uint8_t Midnights) {
    const bool wrapped = Count < Prev;
    const int64_t days = Midnights > 0 ? Midnights : (wrapped ? 1 : 0);
    return int64_t(Count) - int64_t(Prev) + days * TTickCounter::TicksPerDay;
}


} // namespace

TTickCounter::TTickCounter(pc::TMachine& M) : Machine(M) {}

void TTickCounter::Read() {
    pc::TRegisters r;
    r.SetAH(pc::bios::ReadCount);
    Machine.Interrupt(pc::BiosClockVector, r);
    LastCount = uint32_t(r.CX) << 16 | r.DX;
    LastLow = r.DX;
    MidnightsTaken = r.AL();
}

uint8_t TTickCounter::Update(bool Accumulate) {
    const uint32_t prev = LastCount;
    Read();
    if (Accumulate) Accumulated = int32_t(int64_t(Accumulated) + Elapsed(prev, LastCount, MidnightsTaken));
    return MidnightsTaken;
}

uint8_t TTickCounter::Moved(int64_t MovedNs) {
    const uint32_t prev = LastCount;
    Read();
    const int64_t move = int64_t(pc::bios::TicksIn(MovedNs));
    // The count's own progress, the move included, with the midnights AL holds.
    const int64_t progress = int64_t(LastCount) - int64_t(prev) + int64_t(MidnightsTaken) * TicksPerDay;
    int64_t real = progress - move;
    // With no midnight in AL, a move back past midnight, or another reader's take, can put the
    // count a day off from where it got to: the real time since the reading before is under a day.
    if (MidnightsTaken == 0 || real < 0) real = ModuloDay(real);
    Accumulated = int32_t(int64_t(Accumulated) + real + move);
    return MidnightsTaken;
}

void TTickCounter::Start() {
    Update(false);
    Accumulated = int32_t(LastCount);
}

void TTickCounter::WriteBack() {
    const uint32_t count = TimeOfDay();
    pc::TRegisters r;
    r.SetAH(pc::bios::SetCount);
    r.CX = uint16_t(count >> 16);
    r.DX = uint16_t(count);
    Machine.Interrupt(pc::BiosClockVector, r);
}

int32_t TTickCounter::Days() const {
    return Accumulated >= 0 ? Accumulated / TicksPerDay : -((TicksPerDay - 1 - Accumulated) / TicksPerDay);
}

uint32_t TTickCounter::TimeOfDay() const {
    return ModuloDay(Accumulated);
}

} // namespace services
