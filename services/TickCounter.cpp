#include "TickCounter.h"

namespace services {

namespace {

// Euclidean remainder, so a count that went backwards (the midnight restart) still gives the
// ticks forward from the old count to the new one.
uint32_t ModuloDay(int64_t Ticks) {
    const int64_t Day = TTickCounter::TicksPerDay;
    return uint32_t((Ticks % Day + Day) % Day);
}

// The ticks from Prev to Count when Midnights midnights passed in between. Without a midnight in
// AL, a count that went back still crossed one, taken by another reader of the count.
int64_t Elapsed(uint32_t Prev, uint32_t Count, uint8_t Midnights) {
    const bool Wrapped = Count < Prev;
    const int64_t Days = Midnights > 0 ? Midnights : (Wrapped ? 1 : 0);
    return int64_t(Count) - int64_t(Prev) + Days * TTickCounter::TicksPerDay;
}

} // namespace

TTickCounter::TTickCounter(pc::TMachine& M) : Machine(M) {}

uint8_t TTickCounter::Update(bool Accumulate) {
    const uint32_t Prev = LastCount;
    pc::TRegisters R;
    R.SetAH(pc::bios::ReadCount);
    Machine.Interrupt(pc::BiosClockVector, R);

    const uint32_t Count = uint32_t(R.CX) << 16 | R.DX;
    LastLow = R.DX;
    LastCount = Count;
    MidnightsTaken = R.AL();
    if (Accumulate) Accumulated = int32_t(int64_t(Accumulated) + Elapsed(Prev, Count, MidnightsTaken));
    return MidnightsTaken;
}

void TTickCounter::Start() {
    Update(false);
    Accumulated = int32_t(LastCount);
}

void TTickCounter::WriteBack() {
    const uint32_t Count = TimeOfDay();
    pc::TRegisters R;
    R.SetAH(pc::bios::SetCount);
    R.CX = uint16_t(Count >> 16);
    R.DX = uint16_t(Count);
    Machine.Interrupt(pc::BiosClockVector, R);
}

uint32_t TTickCounter::Days() const {
    return Accumulated < 0 ? 0 : uint32_t(Accumulated / TicksPerDay);
}

uint32_t TTickCounter::TimeOfDay() const {
    return ModuloDay(Accumulated);
}

} // namespace services
