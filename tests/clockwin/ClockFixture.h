#pragma once
// The tool as the program builds it, on an emulated PC in virtual time and an in-memory screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TracingMachine.h"
#include "app/ClockApp.h"
#include "clockwin/ClockWindow.h"
#include "pc/EmulatedPc.h"
#include "pc/TimeSource.h"
#include "tv/MemoryScreen.h"

// The tests speak the names of the program's parts.
using namespace app;
using namespace clockwin;
using namespace services;

class ClockFixture : public ::testing::Test {
protected:
    static constexpr int64_t Second = 1'000'000'000;

    // Powers on the PC at that local date and time and builds a fresh application on it.
    void Boot(pc::TCivilTime when, bool driver = true, uint8_t driverState = pc::power::StateStd,
              const char* palette = nullptr);

    // Lets virtual time pass in steps of at most a second, calling the idle hook after each.
    void Run(int64_t ns);
    void RunSeconds(double s) { Run(int64_t(s * double(Second))); }
    // Lets time pass with no idle call at all.
    void Pause(int64_t ns) { Clock.Advance(ns); }
    // Runs until the next full refresh has happened.
    void NextRefresh();
    // Delivers a command to the window as a button or the status line would.
    void Command(uint16_t command);
    // Handles the events now queued on the screen or posted.
    void Pump(int rounds = 8);
    void Key(uint16_t keyCode);

    // What a value field shows, without its two leading blanks.
    std::string Shown(TValueText* field) const;
    // A window-relative text of the screen.
    std::string ScreenText(int col, int row, int len) const;

    uint8_t Cmos(uint8_t reg) { return Pc->PeekCmos(reg); }
    void SetCmos(uint8_t reg, uint8_t value);
    void SetOption(int item, bool on);
    void SelectTest(int item);
    void SelectSecondsOut(int item);
    TDateRec DosDateNow();
    TTimeRec DosTimeNow();
    // The interrupts and selections since the last call (the log is then cleared).
    std::vector<std::string> TakeLog();

    pc::TManualClock Clock;
    int64_t BootNs = 0;  // the virtual instant of the latest power-on
    std::unique_ptr<pc::TEmulatedPc> Pc;
    std::unique_ptr<TTracingMachine> Trace;
    std::unique_ptr<tv::TMemoryScreen> Screen;
    std::unique_ptr<TClockApp> App;
    TClockWindow* W = nullptr;
};
