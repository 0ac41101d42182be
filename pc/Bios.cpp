#include "pc/Bios.h"

#include "pc/Rtc146818.h"

namespace pc {

void TBios::Interrupt(TRegisters& regs) {
    switch (regs.AH()) {
    case 0x00: ReadCount(regs); break;
    case 0x01: SetCount(regs); break;
    case 0x02: ReadTime(regs); break;
    case 0x03: SetTime(regs); break;
    case 0x04: ReadDate(regs); break;
    case 0x05: SetDate(regs); break;
    default: regs.CF = true; break;
    }
}

void TBios::ReadCount(TRegisters& regs) {
    const int64_t now = Time.NowNs();
    const uint32_t count = Tick.Count(now);
    const uint64_t midnights = Tick.TakeMidnights(now);
    regs.CX = uint16_t(count >> 16);
    regs.DX = uint16_t(count);
    regs.SetAL(midnights > 0xFF ? 0xFF : uint8_t(midnights));
}

void TBios::SetCount(TRegisters& regs) {
    Tick.SetCount(Time.NowNs(), uint32_t(regs.CX) << 16 | regs.DX);
}

void TBios::ReadTime(TRegisters& regs) {
    if (!WaitForUpdateEnd()) {
        regs.CF = true;
        return;
    }
    regs.SetDH(ReadCmos(TRtc146818::RegSeconds));
    regs.SetCL(ReadCmos(TRtc146818::RegMinutes));
    regs.SetCH(ReadCmos(TRtc146818::RegHours));
    regs.SetDL(ReadCmos(TRtc146818::RegB) & TRtc146818::DSE);
    regs.CF = false;
}

void TBios::SetTime(TRegisters& regs) {
    if (!WaitForUpdateEnd()) {
        regs.CF = true;
        return;
    }
    const uint8_t b = ReadCmos(TRtc146818::RegB);
    WriteCmos(TRtc146818::RegB, b | TRtc146818::SET);
    WriteCmos(TRtc146818::RegSeconds, regs.DH());
    WriteCmos(TRtc146818::RegMinutes, regs.CL());
    WriteCmos(TRtc146818::RegHours, regs.CH());
    const uint8_t dse = regs.DL() & TRtc146818::DSE;
    WriteCmos(TRtc146818::RegB, uint8_t((b & ~(TRtc146818::SET | TRtc146818::DSE)) | dse));
    regs.CF = false;
}

void TBios::ReadDate(TRegisters& regs) {
    if (!WaitForUpdateEnd()) {
        regs.CF = true;
        return;
    }
    regs.SetDL(ReadCmos(TRtc146818::RegDayOfMonth));
    regs.SetDH(ReadCmos(TRtc146818::RegMonth));
    regs.SetCL(ReadCmos(TRtc146818::RegYear));
    regs.SetCH(ReadCmos(TRtc146818::RegCentury));
    regs.CF = false;
}

void TBios::SetDate(TRegisters& regs) {
    if (!WaitForUpdateEnd()) {
        regs.CF = true;
        return;
    }
    const uint8_t b = ReadCmos(TRtc146818::RegB);
    WriteCmos(TRtc146818::RegB, b | TRtc146818::SET);
    WriteCmos(TRtc146818::RegDayOfMonth, regs.DL());
    WriteCmos(TRtc146818::RegMonth, regs.DH());
    WriteCmos(TRtc146818::RegYear, regs.CL());
    WriteCmos(TRtc146818::RegCentury, regs.CH());
    WriteCmos(TRtc146818::RegB, uint8_t(b & ~TRtc146818::SET));
    regs.CF = false;
}

bool TBios::WaitForUpdateEnd() {
    for (unsigned i = 0; i < UipWaitTries; ++i)
        if (!(ReadCmos(TRtc146818::RegA) & TRtc146818::UIP)) return true;
    return false;
}

uint8_t TBios::ReadCmos(uint8_t reg) {
    Bus.OutPort(CmosIndexPort, reg);
    return Bus.InPort(CmosDataPort);
}

void TBios::WriteCmos(uint8_t reg, uint8_t value) {
    Bus.OutPort(CmosIndexPort, reg);
    Bus.OutPort(CmosDataPort, value);
}

} // namespace pc
