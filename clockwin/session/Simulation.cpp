// Moving the clocks to the eve of a test date, and putting the real date and time back.

#include "clockwin/session/ClockSession.h"

#include "clockwin/session/DateArithmetic.h"
#include "clockwin/session/SimulationGuard.h"
#include "services/DosClock.h"
#include "services/RtcClock.h"
#include "services/TickCounter.h"

#include "RealTimeBack.h"

namespace session {

namespace {
constexpr services::TTimeRec FirstSimTime{23, 59, 50, 0};
constexpr uint8_t SecondsPerMinute = 60;
constexpr uint16_t NoSecond = 0xFFFF;
// The first and last moments DOS holds. The last is half a second into 23:59:59, so that DOS's
// reading of it, a few hundredths short, still gives 59 to the chip.
constexpr services::TDateRec FirstDosDate{pc::dos::FirstYear, 1, 1};
constexpr services::TDateRec LastDosDate{pc::dos::LastYear, 12, 31};
constexpr services::TTimeRec FirstDosTime{0, 0, 0, 0};
constexpr services::TTimeRec LastDosTime{23, 59, 59, 50};
}

void PutRealTimeBack(pc::TMachine& Machine, const services::TDateRec& Saved, services::TTickCounter& Counter) {
    // The saved date plus the real midnights that passed while the clocks were moved.
    const services::TDateRec today = AddDays(Saved, Counter.Days());
    if (today.Year < pc::dos::FirstYear || today.Year > pc::dos::LastYear) {
        // A PC started at the edge of DOS's years has run past it: DOS holds no such date, and the
        // chip would get a year that is not BCD, so both go to the nearest moment DOS holds.
        const bool late = today.Year > pc::dos::LastYear;
        const services::TDateRec edge = late ? LastDosDate : FirstDosDate;
        services::SetRtcDate(Machine, edge);
        services::SetDosDate(Machine, edge);
        services::SetDosTime(Machine, late ? LastDosTime : FirstDosTime);
    } else {
        services::SetRtcDate(Machine, today);
        services::SetDosDate(Machine, today);
        Counter.WriteBack();
    }
    services::CopyDosTimeToRtc(Machine);
}

void TClockSession::InitTestTables() {
    SimTime = FirstSimTime;
    TestDates = {};
    for (size_t i = 0; i < RolloverTests.size(); ++i) TestDates[i] = RolloverTests[i].Eve;
}

void TClockSession::StartSimulation(const TChoices& Choices) {
    SelectedTest = int16_t(Choices.Test);
    SimulateRequested = false;
    const int choice = Choices.SecondsOut;
    const int out = (choice >= 0 && choice < int(SecondsOutChoices.size())) ? SecondsOutChoices[choice].Seconds : 0;
    SimTime.Second = uint8_t(SecondsPerMinute - out);
    if (Simulating) return;

    const services::TDateRec eve =
        (SelectedTest >= 0 && SelectedTest < int(RolloverTests.size())) ? TestDates[SelectedTest] : TestDates[0];
    if (Guard != nullptr && !Guard->MayStart(eve, SimTime, ChangeDosDate)) return;
    Simulating = true;
    services::GetDosDate(Machine, SavedDate);
    services::SetRtcDate(Machine, eve);
    if (ChangeDosDate) services::SetDosDate(Machine, eve);
    TickCounter->Start();
    PassMidnightsToDos();
    services::SetRtcTime(Machine, SimTime);
    if (ChangeDosDate) services::SetDosTime(Machine, SimTime);
    TickCounter->Update(false);
    PassMidnightsToDos();
    if (Guard != nullptr) Guard->Started();
}

void TClockSession::ClocksMoved(int64_t Ns) {
    // Not a second DOS can show: the next refresh is a full one.
    LastSecond = NoSecond;
    if (!Simulating) return;
    TickCounter->Moved(Ns);
    PassMidnightsToDos();
}

void TClockSession::EndSimulation() {
    RestoreRequested = false;
    if (!Simulating) return;
    if (Guard != nullptr) Guard->Restoring();

    // Count up to this moment, so a quit between refreshes loses no ticks.
    FeedTickCounter();
    PutRealTimeBack(Machine, SavedDate, *TickCounter);
    Simulating = false;
    if (Guard != nullptr) Guard->Restored();
}

} // namespace session
