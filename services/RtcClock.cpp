#include "RtcClock.h"

#include "Bcd.h"

namespace {

constexpr uint8_t BiosGetTime = 0x02;
constexpr uint8_t BiosSetTime = 0x03;
constexpr uint8_t BiosGetDate = 0x04;
constexpr uint8_t BiosSetDate = 0x05;
constexpr uint8_t DosGetTime = 0x2C;
constexpr uint8_t StandardTime = 0x00;

pc::TRegisters Call(pc::TMachine& M, uint8_t Vector, pc::TRegisters R) {
    M.Interrupt(Vector, R);
    return R;
}

pc::TRegisters OnlyAH(uint8_t Function) {
    pc::TRegisters R;
    R.SetAH(Function);
    return R;
}

void SendRtcTime(pc::TMachine& M, uint8_t Hour, uint8_t Minute, uint8_t Second) {
    pc::TRegisters R = OnlyAH(BiosSetTime);
    R.SetCH(BinToBcd(Hour));
    R.SetCL(BinToBcd(Minute));
    R.SetDH(BinToBcd(Second));
    R.SetDL(StandardTime);
    Call(M, pc::BiosClockVector, R);
}

} // namespace

void GetRtcDate(pc::TMachine& M, TDateRec& D) {
    const pc::TRegisters R = Call(M, pc::BiosClockVector, OnlyAH(BiosGetDate));
    D.Year = uint16_t(BcdToBin(R.CH()) * 100 + BcdToBin(R.CL()));
    D.Month = BcdToBin(R.DH());
    D.Day = BcdToBin(R.DL());
}

void GetRtcTime(pc::TMachine& M, TTimeRec& T) {
    const pc::TRegisters R = Call(M, pc::BiosClockVector, OnlyAH(BiosGetTime));
    T.Hour = BcdToBin(R.CH());
    T.Minute = BcdToBin(R.CL());
    T.Second = BcdToBin(R.DH());
    T.Hundredths = 0;
}

void SetRtcDate(pc::TMachine& M, TDateRec D) {
    if (D.Year < 1900 || D.Year > 2000 + 255) return;
    const bool NewCentury = D.Year >= 2000;
    const uint8_t Century = NewCentury ? 20 : 19;
    const uint8_t InCentury = uint8_t(D.Year - (NewCentury ? 2000 : 1900));

    pc::TRegisters R = OnlyAH(BiosSetDate);
    R.SetCH(BinToBcd(Century));
    R.SetCL(BinToBcd(InCentury));
    R.SetDH(BinToBcd(D.Month));
    R.SetDL(BinToBcd(D.Day));
    Call(M, pc::BiosClockVector, R);
}

void SetRtcTime(pc::TMachine& M, TTimeRec T) {
    SendRtcTime(M, T.Hour, T.Minute, T.Second);
}

void CopyDosTimeToRtc(pc::TMachine& M) {
    const pc::TRegisters R = Call(M, pc::DosVector, OnlyAH(DosGetTime));
    SendRtcTime(M, R.CH(), R.CL(), R.DH());
}
