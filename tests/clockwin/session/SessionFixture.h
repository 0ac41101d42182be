#pragma once
// The clock session on an emulated PC, with no window: the choices stand for the controls, and
// the idle pass is the application's (the machine kept in step, then a refresh).

#include <optional>

#include "PcBench.h"
#include "clockwin/session/ClockSession.h"

using namespace services;
using namespace session;

class SessionFixture : public PcBench {
protected:
    void Idle() override;
    uint16_t LastDosSecond() const override { return S->LastDosSecond(); }

    // The latest full refresh's reading; a test fails without one.
    const TReading& Shown() const;
    // A row's six numbers, and the chip's year as its century and year bytes side by side.
    int At(TClockRow row, TClockColumn col) const { return Shown().Rows[row][col]; }
    int RtcYear() const { return Shown().Century * 100 + At(RowRtc, ColYear); }
    // Starts a simulation of that test, that many seconds out, at the refresh after next.
    void Start(int test, int secondsItem, bool changeDos);

    TChoices Choices;
    std::unique_ptr<TClockSession> S;
    std::optional<TReading> Last;

private:
    void Detach() override;
    void Attach() override;
};
