#include "RtcClock.h"

#include "Bcd.h"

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
    pc::TRegisters R;
    R.SetAH(Function);
    return R;
}

bool SendRtcTime(pc::TMachine& M, uint8_t Hour, uint8_t Minute, uint8_t Second) {
    pc::TRegisters R = OnlyAH(pc::bios::SetTime);
    R.SetCH(BinToBcd(Hour));
    R.SetCL(BinToBcd(Minute));
    R.SetDH(BinToBcd(Second));
    R.SetDL(StandardTime);
    return Call(M, pc::BiosClockVector, R).CF;
}

} // namespace

bool GetRtcDate(pc::TMachine& M, TDateRec& D) {
    const pc::TRegisters R = Call(M, pc::BiosClockVector, OnlyAH(pc::bios::ReadDate));
    D.Year = uint16_t(BcdToBin(R.CH()) * 100 + BcdToBin(R.CL()));
    D.Month = BcdToBin(R.DH());
    D.Day = BcdToBin(R.DL());
    return R.CF;
}

bool GetRtcTime(pc::TMachine& M, TTimeRec& T) {
    const pc::TRegisters R = Call(M, pc::BiosClockVector, OnlyAH(pc::bios::ReadTime));
    T.Hour = BcdToBin(R.CH());
    T.Minute = BcdToBin(R.CL());
    T.Second = BcdToBin(R.DH());
    T.Hundredths = 0;
    return R.CF;
}

bool SetRtcDate(pc::TMachine& M, TDateRec D) {
    if (D.Year < FirstRtcYear || D.Year > LastRtcYear) return true;
    const bool NewCentury = D.Year >= NewCenturyYear;
    const uint8_t Century = NewCentury ? pc::cmos::Century20 : pc::cmos::Century19;
    const uint8_t InCentury = uint8_t(D.Year - (NewCentury ? NewCenturyYear : FirstRtcYear));

    pc::TRegisters R = OnlyAH(pc::bios::SetDate);
    R.SetCH(BinToBcd(Century));
    R.SetCL(BinToBcd(InCentury));
    R.SetDH(BinToBcd(D.Month));
    R.SetDL(BinToBcd(D.Day));
    return Call(M, pc::BiosClockVector, R).CF;
}

bool SetRtcTime(pc::TMachine& M, TTimeRec T) {
    return SendRtcTime(M, T.Hour, T.Minute, T.Second);
}

bool CopyDosTimeToRtc(pc::TMachine& M) {
    const pc::TRegisters R = Call(M, pc::DosVector, OnlyAH(pc::dos::GetTime));
    return SendRtcTime(M, R.CH(), R.CL(), R.DH());
}

} // namespace services
