// The once-a-second refresh: everything the window shows live comes from here.

#include "clockwin/session/ClockSession.h"

#include "clockwin/session/DateArithmetic.h"
#include "clockwin/session/SimulationGuard.h"
#include "services/Cmos.h"
#include "services/DosClock.h"
#include "services/RtcClock.h"
#include "services/TickCounter.h"

namespace session {

namespace {
// The chip's registers behind each column, in column order.
constexpr std::array<uint8_t, ClockColumns> RtcRegisters = {
    pc::cmos::RegDayOfMonth, pc::cmos::RegMonth, pc::cmos::RegYear,
    pc::cmos::RegHours,      pc::cmos::RegMinutes, pc::cmos::RegSeconds};
// The order the refresh reads them in: the time first, then the date.
constexpr TClockColumn ReadOrder[] = {ColSecond, ColMinute, ColHour, ColDay, ColMonth, ColYear};

// A date and a time as the six columns hold them.
std::array<int32_t, ClockColumns> Columns(const services::TDateRec& D, const services::TTimeRec& T) {
    return {D.Day, D.Month, D.Year, T.Hour, T.Minute, T.Second};
}
} // namespace

TClockSession::TClockSession(pc::TMachine& M)
    : Machine(M), TickCounter(std::make_unique<services::TTickCounter>(M)) {
    LastSecond = 0;
    CmosSnapshot = services::ReadCmosReg(Machine, pc::cmos::RegD);
    CmosReadings = 0;
    InitTestTables();
    InitPowerState();
}

TClockSession::~TClockSession() = default;

void TClockSession::PassMidnightsToDos() {
    // A tick read takes the midnights the BIOS counted; DOS learns its date from them, so the
    // ones this read took must reach the DOS date, or DOS would stay on the old day.
    uint8_t taken = TickCounter->MidnightsTaken;
    if (taken == 0) return;
    TickCounter->MidnightsTaken = 0;
    if (Guard != nullptr && Guard->DosDateKeepsItself()) return;
    services::TDateRec today;
    services::GetDosDate(Machine, today);
    services::SetDosDate(Machine, AddDays(today, taken));
}

void TClockSession::FeedTickCounter() {
    TickCounter->Update(true);
    PassMidnightsToDos();
}

std::optional<TReading> TClockSession::RefreshClock(const TChoices& Choices) {
    // While the clocks are moved, the counter reads the count before DOS does: after a stop of
    // more than a day only the first reader learns how many midnights passed.
    if (Simulating) FeedTickCounter();
    services::GetDosTime(Machine, DosTime);
    if (DosTime.Second == LastSecond) return std::nullopt;
    LastSecond = DosTime.Second;

    if (!Simulating) FeedTickCounter();  // a simulation's counter was fed just above
    if (SimulateRequested) StartSimulation(Choices);
    if (RestoreRequested) EndSimulation();

    if (services::ReadCmosData(Machine) != CmosSnapshot && CmosReadings < 0xFFFF) ++CmosReadings;
    ChangeDosDate = Choices.ChangeDosDate;

    TReading reading;
    auto& rtc = reading.Rows[RowRtc];
    for (TClockColumn col : ReadOrder) rtc[col] = services::ReadCmosReg(Machine, RtcRegisters[col]);
    reading.Century = services::ReadCmosReg(Machine, pc::cmos::RegCentury);
    (void)services::ReadCmosReg(Machine, pc::cmos::RegD);  // leaves register D selected for the next disturbance check

    CorrectCentury(Choices.CenturyCorrection, uint8_t(rtc[ColYear]), reading.Century);

    services::GetDosDate(Machine, DosDate);
    services::GetDosTime(Machine, DosTime);
    // A start or restore in this refresh moved the DOS clock: the next refresh comes when the
    // second read here changes, not the one read before the move (which could skip a second).
    LastSecond = DosTime.Second;
    reading.BiosShown = Choices.ReadBios;
    if (reading.BiosShown) {
        services::GetRtcDate(Machine, BiosDate);
        services::GetRtcTime(Machine, BiosTime);
    }

    reading.Rows[RowDos] = Columns(DosDate, DosTime);
    reading.Rows[RowBios] = Columns(BiosDate, BiosTime);
    // Unsigned, and held at 65,535 rather than wrapping back to a misleading small count.
    reading.CmosReadings = CmosReadings;
    reading.PowerItem = SynchronisePower(Choices.PowerItem);
    if (Guard != nullptr) Guard->Refreshed();
    return reading;
}

void TClockSession::CorrectCentury(bool Wanted, uint8_t Year, uint8_t Century) {
    if (!Wanted) return;
    const uint8_t right = pc::cmos::CenturyOfYear(Year);
    if (Century != right) services::WriteCmosReg(Machine, pc::cmos::RegCentury, right);
}

} // namespace session
