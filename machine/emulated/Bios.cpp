/*
 * Answers the BIOS clock interrupt by the function number in AH. The two count services work on
 * the tick counter directly; the four chip services reach the clock chip through its index and
 * data ports and run only through AfterUpdate, which reports by the carry. Time and date bytes
 * pass between registers and chip unconverted, in the form the caller or the chip gives them.
 */
#include "machine/emulated/Bios.h"

namespace pc {

using namespace cmos;

void TBios::Interrupt(TRegisters& Regs) {
    switch (Regs.AH()) {
    case bios::ReadCount: ReadCount(Regs); break;
    case bios::SetCount: SetCount(Regs); break;
    case bios::ReadTime: AfterUpdate(Regs, &TBios::ReadTime); break;
    case bios::SetTime: AfterUpdate(Regs, &TBios::SetTime); break;
    case bios::ReadDate: AfterUpdate(Regs, &TBios::ReadDate); break;
    case bios::SetDate: AfterUpdate(Regs, &TBios::SetDate); break;
    default: Regs.CF = true; break;
    }
}

void TBios::ReadCount(TRegisters& Regs) {
    const int64_t now = Time.NowNs();
    const uint32_t count = Tick.Count(now);
    const uint64_t midnights = Tick.TakeMidnights(now);
    Regs.CX = uint16_t(count >> 16);
    Regs.DX = uint16_t(count);
    // Capped before narrowing to AL's eight bits: 256 midnights would otherwise read as 0.
    Regs.SetAL(midnights > bios::MostMidnights ? bios::MostMidnights : uint8_t(midnights));
}

void TBios::SetCount(TRegisters& Regs) { Tick.SetCount(Time.NowNs(), uint32_t(Regs.CX) << 16 | Regs.DX); }

// When the wait runs out, the service is not run, so the caller gets the carry and the chip stays
// unwritten.
void TBios::AfterUpdate(TRegisters& Regs, TChipService Service) {
    if (!WaitForUpdateEnd()) {
        Regs.CF = true;
        return;
    }
    (this->*Service)(Regs);
    Regs.CF = false;
}

void TBios::ReadTime(TRegisters& Regs) {
    Regs.SetDH(ReadCmos(RegSeconds));
    Regs.SetCL(ReadCmos(RegMinutes));
    Regs.SetCH(ReadCmos(RegHours));
    Regs.SetDL(ReadCmos(RegB) & DSE);
}

void TBios::SetTime(TRegisters& Regs) {
    WriteHeld({{RegSeconds, Regs.DH()}, {RegMinutes, Regs.CL()}, {RegHours, Regs.CH()}}, DSE, Regs.DL() & DSE);
}

void TBios::ReadDate(TRegisters& Regs) {
    Regs.SetDL(ReadCmos(RegDayOfMonth));
    Regs.SetDH(ReadCmos(RegMonth));
    Regs.SetCL(ReadCmos(RegYear));
    Regs.SetCH(ReadCmos(RegCentury));
}

void TBios::SetDate(TRegisters& Regs) {
    WriteHeld({{RegDayOfMonth, Regs.DL()}, {RegMonth, Regs.DH()}, {RegYear, Regs.CL()}, {RegCentury, Regs.CH()}},
              0, 0);
}

// SET stops updates between the writes, so no carry can mix old and new fields. B is read first
// because raising SET clears UIE in the chip; the last write brings UIE back and leaves SET low
// even if it was high. SetTime clears DSE and adds it again only when DL has it.
void TBios::WriteHeld(std::initializer_list<TCmosWrite> Writes, uint8_t ClearedBits, uint8_t AddedBits) {
    const uint8_t b = ReadCmos(RegB);
    WriteCmos(RegB, b | SET);
    for (const TCmosWrite& write : Writes) WriteCmos(write.Reg, write.Value);
    WriteCmos(RegB, uint8_t((b & ~(SET | ClearedBits)) | AddedBits));
}

// Each try spends port time, which lets the update end; the limit keeps a flag that stays up from
// hanging the caller.
bool TBios::WaitForUpdateEnd() {
    for (unsigned i = 0; i < UipWaitTries; ++i)
        if (!(ReadCmos(RegA) & UIP)) return true;
    return false;
}

uint8_t TBios::ReadCmos(uint8_t Reg) {
    Bus.OutPort(CmosIndexPort, Reg);
    return Bus.InPort(CmosDataPort);
}

void TBios::WriteCmos(uint8_t Reg, uint8_t Value) {
    Bus.OutPort(CmosIndexPort, Reg);
    Bus.OutPort(CmosDataPort, Value);
}

} // namespace pc
