#include "services/DosClock.h"

namespace services {

namespace {

pc::TRegisters CallDos(pc::TMachine& M, pc::TRegisters R) {
    M.Interrupt(pc::DosVector, R);
    return R;
}

} // namespace

void GetDosDate(pc::TMachine& M, TDateRec& D) {
    pc::TRegisters r;
    r.SetAH(pc::dos::GetDate);
    r = CallDos(M, r);
    D.Year = r.CX;
    D.Month = r.DH();
    D.Day = r.DL();
}

void GetDosTime(pc::TMachine& M, TTimeRec& T) {
    pc::TRegisters r;
    r.SetAH(pc::dos::GetTime);
    r = CallDos(M, r);
    T.Hour = r.CH();
    T.Minute = r.CL();
    T.Second = r.DH();
    T.Hundredths = r.DL();
}

uint8_t SetDosDate(pc::TMachine& M, TDateRec D) {
    pc::TRegisters r;
    r.SetAH(pc::dos::SetDate);
    r.CX = D.Year;
    r.SetDH(D.Month);
    r.SetDL(D.Day);
    return CallDos(M, r).AL();
}

uint8_t SetDosTime(pc::TMachine& M, TTimeRec T) {
    pc::TRegisters r;
    r.SetAH(pc::dos::SetTime);
    r.SetCH(T.Hour);
    r.SetCL(T.Minute);
    r.SetDH(T.Second);
    r.SetDL(0);
    return CallDos(M, r).AL();
}

} // namespace services
