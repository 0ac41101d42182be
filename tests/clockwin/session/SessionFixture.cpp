#include "SessionFixture.h"

void SessionFixture::Detach() {
    S.reset();
    Last.reset();
    Choices = TChoices{};
    Choices.SecondsOut = DefaultSecondsOut;
}

void SessionFixture::Attach() {
    S = std::make_unique<TClockSession>(*Trace);
    // The window shows the driver's state from the start, and that item is the first choice.
    Choices.PowerItem = S->FirstPowerItem();
}

void SessionFixture::Idle() {
    if (const int64_t moved = Upkeep->KeepInStep(); moved != 0) S->ClocksMoved(moved);
    if (auto reading = S->RefreshClock(Choices)) {
        Last = *reading;
        Choices.PowerItem = reading->PowerItem;
    }
}

const TReading& SessionFixture::Shown() const {
    static const TReading none{};
    EXPECT_TRUE(Last.has_value()) << "no full refresh yet";
    return Last ? *Last : none;
}

void SessionFixture::Start(int test, int secondsItem, bool changeDos) {
    Choices.Test = test;
    Choices.SecondsOut = secondsItem;
    Choices.ChangeDosDate = changeDos;
    NextRefresh();  // the refresh copies "Change DOS date" for the next start
    S->RequestSimulation();
    NextRefresh();
}
