// The once-a-second refresh: everything the window shows live comes from here.

#include "clockwin/ClockWindow.h"

#include "clockwin/DateArithmetic.h"
#include "clockwin/SimulationGuard.h"
#include "clockwin/TwoDigits.h"
#include "clockwin/ValueText.h"
#include "services/Cmos.h"
#include "services/DosClock.h"
#include "services/RtcClock.h"
#include "tv/CheckBoxes.h"

namespace clockwin {

namespace {
// The chip's registers behind each column, in column order.
constexpr std::array<uint8_t, ClockColumns> RtcRegisters = {
    pc::cmos::RegDayOfMonth, pc::cmos::RegMonth, pc::cmos::RegYear,
    pc::cmos::RegHours,      pc::cmos::RegMinutes, pc::cmos::RegSeconds};
// The order the refresh reads them in: the time first, then the date.
constexpr TClockColumn ReadOrder[] = {ColSecond, ColMinute, ColHour, ColDay, ColMonth, ColYear};

// A date and a time as the six columns show them.
std::array<int32_t, ClockColumns> Columns(const services::TDateRec& D, const services::TTimeRec& T) {
    return {D.Day, D.Month, D.Year, T.Hour, T.Minute, T.Second};
}
} // namespace

void TClockWindow::PassMidnightsToDos() {
    // A tick read takes the midnights the BIOS counted; DOS learns its date from them, so the
    // ones this read took must reach the DOS date, or DOS would stay on the old day.
    uint8_t taken = TickCounter.MidnightsTaken;
    if (taken == 0) return;
    TickCounter.MidnightsTaken = 0;
    if (Guard != nullptr && Guard->DosDateKeepsItself()) return;
    services::TDateRec today;
    services::GetDosDate(Machine, today);
    services::SetDosDate(Machine, AddDays(today, taken));
}

void TClockWindow::FeedTickCounter() {
    TickCounter.Update(true);
    PassMidnightsToDos();
}

void TClockWindow::RefreshClock() {
    // While the clocks are moved, the counter reads the count before DOS does: after a stop of
    // more than a day only the first reader learns how many midnights passed.
    if (Simulating) FeedTickCounter();
    services::GetDosTime(Machine, DosTime);
    if (DosTime.Second == LastSecond) return;
    LastSecond = DosTime.Second;

    if (!Simulating) FeedTickCounter();  // a simulation's counter was fed just above
    if (SimulateRequested) StartSimulation();
    if (RestoreRequested) EndSimulation();

    if (services::ReadCmosData(Machine) != CmosSnapshot && CmosReadings < 0xFFFF) ++CmosReadings;
    ChangeDosDate = OptionBoxes->Mark(OptionChangeDosDate);

    std::array<uint8_t, ClockColumns> Rtc{};
    for (TClockColumn Col : ReadOrder) Rtc[Col] = services::ReadCmosReg(Machine, RtcRegisters[Col]);
    const uint8_t Century = services::ReadCmosReg(Machine, pc::cmos::RegCentury);
    (void)services::ReadCmosReg(Machine, pc::cmos::RegD);  // leaves register D selected for the next disturbance check

    CorrectCentury(Rtc[ColYear], Century);

    services::GetDosDate(Machine, DosDate);
    services::GetDosTime(Machine, DosTime);
    // A start or restore in this refresh moved the DOS clock: the next refresh comes when the
    // second shown here changes, not the one read before the move (which could skip a second).
    LastSecond = DosTime.Second;
    const bool ReadBios = OptionBoxes->Mark(OptionReadBios);
    if (ReadBios) {
        services::GetRtcDate(Machine, BiosDate);
        services::GetRtcTime(Machine, BiosTime);
    }

    ShowClockRows(Century, Rtc, ReadBios);
    SynchronisePower();
    if (Guard != nullptr) Guard->Refreshed();
}

void TClockWindow::ShowClockRows(uint8_t Century, const std::array<uint8_t, ClockColumns>& Rtc, bool ReadBios) {
    const auto Dos = Columns(DosDate, DosTime);
    const auto Bios = Columns(BiosDate, BiosTime);
    for (uint8_t Col = 0; Col < ClockColumns; ++Col) {
        // The chip's year is its century byte and its year byte side by side.
        if (Col == ColYear) ClockFields[RowRtc][Col]->SetText(TwoDigits(Century) + TwoDigits(Rtc[Col]));
        else ClockFields[RowRtc][Col]->SetText(TwoDigits(Rtc[Col]));
        ClockFields[RowDos][Col]->SetText(TwoDigits(Dos[Col]));
    }
    // Unsigned, and held at 65,535 rather than wrapping back to a misleading small count.
    CmosReadingsField->SetText(TwoDigits(CmosReadings));
    for (uint8_t Col = 0; Col < ClockColumns; ++Col) {
        if (ReadBios) ClockFields[RowBios][Col]->SetText(TwoDigits(Bios[Col]));
        else ClockFields[RowBios][Col]->SetText("--");
    }
}

void TClockWindow::CorrectCentury(uint8_t Year, uint8_t Century) {
    // Two-digit years from the pivot on belong to the 1900s, those below it to the 2000s.
    constexpr uint8_t Pivot = 80;
    if (!OptionBoxes->Mark(OptionCentury)) return;
    const uint8_t Wanted = Year < Pivot ? pc::cmos::Century20 : pc::cmos::Century19;
    if (Century != Wanted) services::WriteCmosReg(Machine, pc::cmos::RegCentury, Wanted);
}

} // namespace clockwin
