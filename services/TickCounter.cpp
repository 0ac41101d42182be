#include "TickCounter.h"

namespace {

constexpr uint8_t BiosReadCount = 0x00;
constexpr uint8_t BiosSetCount = 0x01;

// Euclidean remainder, so a count that went backwards (the midnight restart) still gives the
// ticks forward from the old count to the new one.
uint32_t ModuloDay(int64_t Ticks) {
    const int64_t Day = TTickCounter::TicksPerDay;
    return uint32_t((Ticks % Day + Day) % Day);
}

} // namespace

TTickCounter::TTickCounter(pc::TMachine& M) : Machine(M) {}

void TTickCounter::Update(bool Accumulate) {
    const uint32_t Prev = LastCount;
    pc::TRegisters R;
    R.SetAH(BiosReadCount);
    Machine.Interrupt(pc::BiosClockVector, R);

    const uint32_t Count = uint32_t(R.CX) << 16 | R.DX;
    const uint32_t Step = ModuloDay(int64_t(Count) - int64_t(Prev));
    LastLow = R.DX;
    LastCount = Count;
    MidnightsTaken = R.AL();
    if (Accumulate) Accumulated = int32_t(int64_t(Accumulated) + Step);
}

void TTickCounter::Start() {
    Update(false);
    Accumulated = int32_t(LastCount);
}

void TTickCounter::WriteBack() {
    const uint32_t Count = TimeOfDay();
    pc::TRegisters R;
    R.SetAH(BiosSetCount);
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
