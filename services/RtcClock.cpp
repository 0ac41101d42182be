#include "services/RtcClock.h"

#include "machine/seam/PcArithmetic.h"

namespace services {

namespace {

constexpr uint8_t StandardTime = 0x00;
// The BIOS date services split a year at 2000; the years each century byte can carry.
constexpr uint16_t FirstRtcYear = 1900, NewCenturyYear = 2000, LastRtcYear = NewCenturyYear + 255;

pc::TRegisters Call(pc::TMachine& M, uint8_t Vector, pc::TRegisters R) {
    M.Interrupt(Vector, R);
    return R;
}

pc::TRegisters OnlyAH(uint8_t Function) {
    pc::TRegisters r;
    r.SetAH(Function);
    return r;
}

bool SendRtcTime(pc::TMachine& M, uint8_t Hour, uint8_t Minute, uint8_t Second) {
    pc::TRegisters r = OnlyAH(pc::bios::SetTime);
    r.SetCH(pc::BinToBcd(Hour));
    r.SetCL(pc::BinToBcd(Minute));
    r.SetDH(pc::BinToBcd(Second));
    r.SetDL(StandardTime);
    return Call(M, pc::BiosClockVector, r).CF;
}

} // namespace

bool GetRtcDate(pc::TMachine& M, TDateRec& D) {
    const pc::TRegisters r = Call(M, pc::BiosClockVector, OnlyAH(pc::bios::ReadDate));
    D.Year = uint16_t(pc::BcdToBin(r.CH()) * 100 + pc::BcdToBin(r.CL()));
    D.Month = pc::BcdToBin(r.DH());
    D.Day = pc::BcdToBin(r.DL());
    return r.CF;
}

bool GetRtcTime(pc::TMachine& M, TTimeRec& T) {
    const pc::TRegisters r = Call(M, pc::BiosClockVector, OnlyAH(pc::bios::ReadTime));
    T.Hour = pc::BcdToBin(r.CH());
    T.Minute = pc::BcdToBin(r.CL());
    T.Second = pc::BcdToBin(r.DH());
    T.Hundredths = 0;
    return r.CF;
}

bool SetRtcDate(pc::TMachine& M, TDateRec D) {
    if (D.Year < FirstRtcYear || D.Year > LastRtcYear) return true;
    const bool newCentury = D.Year >= NewCenturyYear;
    const uint8_t century = newCentury ? pc::cmos::Century20 : pc::cmos::Century19;
    const uint8_t inCentury = uint8_t(D.Year - (newCentury ? NewCenturyYear : FirstRtcYear));

    pc::TRegisters r = OnlyAH(pc::bios::SetDate);
    r.SetCH(pc::BinToBcd(century));
    r.SetCL(pc::BinToBcd(inCentury));
    r.SetDH(pc::BinToBcd(D.Month));
    r.SetDL(pc::BinToBcd(D.Day));
    return Call(M, pc::BiosClockVector, r).CF;
}

bool SetRtcTime(pc::TMachine& M, TTimeRec T) {
    return SendRtcTime(M, T.Hour, T.Minute, T.Second);
}

bool CopyDosTimeToRtc(pc::TMachine& M) {
    const pc::TRegisters r = Call(M, pc::DosVector, OnlyAH(pc::dos::GetTime));
    return SendRtcTime(M, r.CH(), r.CL(), r.DH());
}

} // namespace services
