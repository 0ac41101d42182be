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

// Whole ticks in Ns, rounded down: the timer's count moves by this or one more when its time is
// moved by Ns.
int64_t TicksIn(int64_t Ns) {
    const __int128 scaled = __int128(Ns) * pc::bios::TimerHz;
    const __int128 per = __int128(pc::bios::TimerDivisor) * 1'000'000'000;
    const __int128 q = scaled / per;
    return int64_t(scaled % per != 0 && scaled < 0 ? q - 1 : q);
}

} // namespace

TTickCounter::TTickCounter(pc::TMachine& M) : Machine(M) {}

void TTickCounter::Read() {
    pc::TRegisters R;
    R.SetAH(pc::bios::ReadCount);
    Machine.Interrupt(pc::BiosClockVector, R);
    LastCount = uint32_t(R.CX) << 16 | R.DX;
    LastLow = R.DX;
    MidnightsTaken = R.AL();
}

uint8_t TTickCounter::Update(bool Accumulate) {
    const uint32_t Prev = LastCount;
    Read();
    if (Accumulate) Accumulated = int32_t(int64_t(Accumulated) + Elapsed(Prev, LastCount, MidnightsTaken));
    return MidnightsTaken;
}

uint8_t TTickCounter::Moved(int64_t MovedNs) {
    const uint32_t Prev = LastCount;
    Read();
    const int64_t Move = TicksIn(MovedNs);
    // The count's own progress, the move included, with the midnights AL holds.
    const int64_t Progress = int64_t(LastCount) - int64_t(Prev) + int64_t(MidnightsTaken) * TicksPerDay;
    int64_t Real = Progress - Move;
    // With no midnight in AL, a move back past midnight, or another reader's take, can put the
    // count a day off from where it got to: the real time since the reading before is under a day.
    if (MidnightsTaken == 0 || Real < 0) Real = ModuloDay(Real);
    Accumulated = int32_t(int64_t(Accumulated) + Real + Move);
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

int32_t TTickCounter::Days() const {
    return Accumulated >= 0 ? Accumulated / TicksPerDay : -((TicksPerDay - 1 - Accumulated) / TicksPerDay);
}

uint32_t TTickCounter::TimeOfDay() const {
    return ModuloDay(Accumulated);
}

} // namespace services
