#include "DosClock.h"

namespace services {

namespace {

pc::TRegisters CallDos(pc::TMachine& M, pc::TRegisters R) {
    M.Interrupt(pc::DosVector, R);
    return R;
}

} // namespace

void GetDosDate(pc::TMachine& M, TDateRec& D) {
    pc::TRegisters R;
    R.SetAH(pc::dos::GetDate);
    R = CallDos(M, R);
    D.Year = R.CX;
    D.Month = R.DH();
    D.Day = R.DL();
}

void GetDosTime(pc::TMachine& M, TTimeRec& T) {
    pc::TRegisters R;
    R.SetAH(pc::dos::GetTime);
    R = CallDos(M, R);
    T.Hour = R.CH();
    T.Minute = R.CL();
    T.Second = R.DH();
    T.Hundredths = R.DL();
}

uint8_t SetDosDate(pc::TMachine& M, TDateRec D) {
    pc::TRegisters R;
    R.SetAH(pc::dos::SetDate);
    R.CX = D.Year;
    R.SetDH(D.Month);
    R.SetDL(D.Day);
    return CallDos(M, R).AL();
}

uint8_t SetDosTime(pc::TMachine& M, TTimeRec T) {
    pc::TRegisters R;
    R.SetAH(pc::dos::SetTime);
    R.SetCH(T.Hour);
    R.SetCL(T.Minute);
    R.SetDH(T.Second);
    R.SetDL(0);
    return CallDos(M, R).AL();
}

} // namespace services
