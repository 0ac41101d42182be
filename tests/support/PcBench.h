#pragma once
// An emulated PC in virtual time whose host's local time runs on with it, traced, for the tests
// of what runs on it: the clock session alone, or the whole program on an in-memory screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TracingMachine.h"
#include "app/emulated/EmulatedPcUpkeep.h"
#include "machine/emulated/EmulatedPc.h"
#include "machine/emulated/TimeSource.h"
#include "services/records/DateTimeRec.h"

class PcBench : public ::testing::Test {
protected:
    static constexpr int64_t Second = pc::NsPerSecond;

    // Powers on the PC at that local date and time and builds afresh what runs on it.
    // The system's local time is that time too, and runs on with the virtual time.
    void Boot(pc::TCivilTime when, bool driver = true, uint8_t driverState = pc::power::StateStd);
    // Powers on as the program does when the system's local time is systemLocal: a time outside
    // DOS's years starts the PC at the nearest one DOS holds.
    void BootAtSystemTime(pc::TCivilTime systemLocal);
    // The system's local time, on the scale of pc::LocalNsFrom1980; Step moves it at once.
    int64_t SystemLocalNs() { return SystemStartNs + (Clock.NowNs() - BootNs) + SystemStepNs; }
    void StepSystemClock(int64_t ns) { SystemStepNs += ns; }

    // One pass of the idle hook of what runs on the PC.
    virtual void Idle() = 0;
    // Lets virtual time pass in steps of at most a tenth of a second, idling after each.
    void Run(int64_t ns);
    void RunSeconds(double s) { Run(int64_t(s * double(Second))); }
    // Lets time pass with no idle call at all.
    void Pause(int64_t ns) { Clock.Advance(ns); }
    // Runs until the next full refresh has happened.
    void NextRefresh();
    virtual uint16_t LastDosSecond() const = 0;

    uint8_t Cmos(uint8_t reg) { return Pc->PeekCmos(reg); }
    void SetCmos(uint8_t reg, uint8_t value);
    services::TDateRec DosDateNow();
    services::TTimeRec DosTimeNow();
    services::TDateRec RtcDate();
    services::TTimeRec RtcTime();
    // The interrupts and selections since the last call (the log is then cleared).
    std::vector<std::string> TakeLog();

    pc::TManualClock Clock;
    int64_t BootNs = 0;  // the virtual instant of the latest power-on
    int64_t SystemStartNs = 0, SystemStepNs = 0;
    pc::TPcConfig Config;
    std::unique_ptr<pc::TEmulatedPc> Pc;
    std::unique_ptr<app::TEmulatedPcUpkeep> Upkeep;
    std::unique_ptr<TTracingMachine> Trace;

private:
    // Drops what ran on the previous PC, and builds it on the new one (on *Trace).
    virtual void Detach() = 0;
    virtual void Attach() = 0;
    void PowerOn(const pc::TPcConfig& config, int64_t hostLocalNs);
};
