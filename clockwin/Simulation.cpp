// Moving the clocks to the eve of a test date, and putting the real date and time back.

#include "clockwin/ClockWindow.h"

#include "clockwin/ClockState.h"
#include "clockwin/DateArithmetic.h"
#include "clockwin/SimulationGuard.h"
#include "services/DosClock.h"
#include "services/RtcClock.h"
#include "services/TickCounter.h"
#include "tv/Button.h"
#include "tv/Collection.h"
#include "tv/ListBox.h"

void TClockWindow::InitTestTables() {
    SimTime = TTimeRec{23, 59, 50, 0};
    const TDateRec eves[7] = {{1999, 12, 31}, {2000, 2, 28}, {2000, 12, 31}, {2001, 12, 31},
                              {2002, 12, 31}, {2003, 12, 31}, {2004, 2, 28}};
    for (int i = 0; i < 7; ++i) TestDates[i] = eves[i];
    TestDates[7] = TestDates[8] = TDateRec{};
}

namespace {
// The number a seconds-out text spells; digits only, as the list holds them.
int SecondsOut(const char* text) {
    int n = 0;
    for (const char* p = text; p && *p >= '0' && *p <= '9'; ++p) n = n * 10 + (*p - '0');
    return n;
}
} // namespace

void TClockWindow::StartSimulation() {
    Delete(SimulateButton);
    Insert(RestoreButton);
    SelectedTest = int16_t(TestList->Focused);
    SimulateRequested = false;
    int n = SecondsOut(static_cast<const char*>(SecondsItems->At(SecondsList->Focused)));
    if (n > 60) n = 60;
    SimTime.Second = uint8_t(60 - n);
    if (Simulating) return;

    const TDateRec eve = (SelectedTest >= 0 && SelectedTest < 7) ? TestDates[SelectedTest] : TestDates[0];
    if (!Guard->MayStart(eve, SimTime, ChangeDosDate)) {
        Delete(RestoreButton);
        Insert(SimulateButton);
        return;
    }
    Simulating = true;
    GetDosDate(Machine, SavedDate);
    SetRtcDate(Machine, eve);
    if (ChangeDosDate) SetDosDate(Machine, eve);
    TickCounter->Start();
    PassMidnightsToDos();
    SetRtcTime(Machine, SimTime);
    if (ChangeDosDate) SetDosTime(Machine, SimTime);
    TickCounter->Update(false);
    PassMidnightsToDos();
    Guard->Started();
}

void TClockWindow::EndSimulation() {
    Delete(RestoreButton);
    Insert(SimulateButton);
    RestoreRequested = false;
    if (!Simulating) return;

    // Count up to this moment, so a quit between refreshes loses no ticks.
    FeedTickCounter();
    // The saved date plus the real midnights that passed while the clocks were moved.
    const TDateRec today = AddDays(SavedDate, TickCounter->Days());
    SetRtcDate(Machine, today);
    SetDosDate(Machine, today);
    TickCounter->WriteBack();
    CopyDosTimeToRtc(Machine);
    Simulating = false;
    Guard->Restored();
}
