#include "clockwin/ClockState.h"

bool HelpInUse = false;
bool Closing = false;
bool SimulateRequested = false;
bool RestoreRequested = false;
bool ChangeDosDate = false;
bool Simulating = false;
TDateRec TestDates[9] = {};
TTimeRec SimTime = {};
int16_t SelectedTest = 0;
TDateRec SavedDate = {};
TDateRec DosDate = {};
TTimeRec DosTime = {};
TDateRec BiosDate = {};
TTimeRec BiosTime = {};
uint16_t LastSecond = 0;
uint8_t CmosSnapshot = 0;
uint16_t CmosReadings = 0;
uint8_t PowerState = 0;
TTickCounter* TickCounter = nullptr;

void ResetClockState() {
    HelpInUse = Closing = SimulateRequested = RestoreRequested = ChangeDosDate = Simulating = false;
    for (auto& d : TestDates) d = {};
    SimTime = {};
    SelectedTest = 0;
    SavedDate = DosDate = BiosDate = {};
    DosTime = BiosTime = {};
    LastSecond = 0;
    CmosSnapshot = 0;
    CmosReadings = 0;
    PowerState = 0;
    TickCounter = nullptr;
}
