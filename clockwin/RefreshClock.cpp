// The once-a-second refresh: everything the window shows live comes from here.

#include "clockwin/ClockWindow.h"

#include "clockwin/ClockState.h"
#include "clockwin/DateArithmetic.h"
#include "clockwin/SimulationGuard.h"
#include "clockwin/TwoDigits.h"
#include "clockwin/ValueText.h"
#include "services/Cmos.h"
#include "services/DosClock.h"
#include "services/RtcClock.h"
#include "services/TickCounter.h"
#include "tv/CheckBoxes.h"

namespace {
constexpr int OptionCentury = 0;
constexpr int OptionReadBios = 1;
constexpr int OptionChangeDosDate = 2;
} // namespace

void TClockWindow::PassMidnightsToDos() {
    // A tick read takes the midnights the BIOS counted; DOS learns its date from them, so the
    // ones this read took must reach the DOS date, or DOS would stay on the old day.
    uint8_t taken = TickCounter->MidnightsTaken;
    if (taken == 0) return;
    TickCounter->MidnightsTaken = 0;
    if (Guard->DosDateKeepsItself()) return;
    TDateRec today;
    GetDosDate(Machine, today);
    SetDosDate(Machine, AddDays(today, taken));
}

void TClockWindow::FeedTickCounter() {
    TickCounter->Update(true);
    PassMidnightsToDos();
}

void TClockWindow::RefreshClock() {
    GetDosTime(Machine, DosTime);
    if (DosTime.Second == LastSecond) return;
    LastSecond = DosTime.Second;

    FeedTickCounter();
    if (SimulateRequested) StartSimulation();
    if (RestoreRequested) EndSimulation();

    if (ReadCmosData(Machine) != CmosSnapshot && CmosReadings < 0xFFFF) ++CmosReadings;
    ChangeDosDate = OptionBoxes->Mark(OptionChangeDosDate);

    const uint8_t second = ReadCmosReg(Machine, 0x00);
    const uint8_t minute = ReadCmosReg(Machine, 0x02);
    const uint8_t hour = ReadCmosReg(Machine, 0x04);
    const uint8_t day = ReadCmosReg(Machine, 0x07);
    const uint8_t month = ReadCmosReg(Machine, 0x08);
    const uint8_t year = ReadCmosReg(Machine, 0x09);
    const uint8_t century = ReadCmosReg(Machine, 0x32);
    (void)ReadCmosReg(Machine, 0x0D);  // leaves register D selected for the next disturbance check

    CorrectCentury(year, century);

    GetDosDate(Machine, DosDate);
    GetDosTime(Machine, DosTime);
    // A start or restore in this refresh moved the DOS clock: the next refresh comes when the
    // second shown here changes, not the one read before the move (which could skip a second).
    LastSecond = DosTime.Second;
    if (OptionBoxes->Mark(OptionReadBios)) {
        GetRtcDate(Machine, BiosDate);
        GetRtcTime(Machine, BiosTime);
    }

    RtcDayField->SetText(TwoDigits(day));
    RtcMonthField->SetText(TwoDigits(month));
    RtcYearField->SetText(TwoDigits(century) + TwoDigits(year));
    RtcHourField->SetText(TwoDigits(hour));
    RtcMinuteField->SetText(TwoDigits(minute));
    RtcSecondField->SetText(TwoDigits(second));
    DosDayField->SetText(TwoDigits(DosDate.Day));
    DosMonthField->SetText(TwoDigits(DosDate.Month));
    DosYearField->SetText(TwoDigits(DosDate.Year));
    DosHourField->SetText(TwoDigits(DosTime.Hour));
    DosMinuteField->SetText(TwoDigits(DosTime.Minute));
    DosSecondField->SetText(TwoDigits(DosTime.Second));
    // Unsigned, and held at 65,535 rather than wrapping back to a misleading small count.
    CmosReadingsField->SetText(TwoDigits(CmosReadings));
    if (OptionBoxes->Mark(OptionReadBios)) {
        BiosDayField->SetText(TwoDigits(BiosDate.Day));
        BiosMonthField->SetText(TwoDigits(BiosDate.Month));
        BiosYearField->SetText(TwoDigits(BiosDate.Year));
        BiosHourField->SetText(TwoDigits(BiosTime.Hour));
        BiosMinuteField->SetText(TwoDigits(BiosTime.Minute));
        BiosSecondField->SetText(TwoDigits(BiosTime.Second));
    } else {
        for (TValueText* f : {BiosDayField, BiosMonthField, BiosYearField, BiosHourField, BiosMinuteField,
                              BiosSecondField})
            f->SetText("--");
    }

    SynchronisePower();
}

void TClockWindow::CorrectCentury(uint8_t Year, uint8_t Century) {
    if (OptionBoxes->Mark(OptionCentury) && Year < 80 && Century != 20) WriteCmosReg(Machine, 0x32, 20);
    if (OptionBoxes->Mark(OptionCentury) && Year >= 80 && Century != 19) WriteCmosReg(Machine, 0x32, 19);
}
