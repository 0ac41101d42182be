#pragma once
// The clock window's module-level state, shared by the window, its refresh and the application.
// All of it is zero (False) when the program starts.

#include <cstdint>

#include "services/DateTimeRec.h"

class TTickCounter;

extern bool HelpInUse;
extern bool Closing;
extern bool SimulateRequested;
extern bool RestoreRequested;
extern bool ChangeDosDate;
extern bool Simulating;
extern TDateRec TestDates[9];
extern TTimeRec SimTime;
extern int16_t SelectedTest;
extern TDateRec SavedDate;
extern TDateRec DosDate;
extern TTimeRec DosTime;
extern TDateRec BiosDate;
extern TTimeRec BiosTime;
extern uint16_t LastSecond;
extern uint8_t CmosSnapshot;
extern uint16_t CmosReadings;
extern uint8_t PowerState;
extern TTickCounter* TickCounter;

// Back to the start-of-program state; for tests that build more than one window in a process.
void ResetClockState();
