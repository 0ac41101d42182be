#pragma once
// What passes between the window and the session at a refresh, both ways as plain data: the
// choices the window's controls hold, and the reading the window shows.

#include <array>
#include <cstdint>

#include "clockwin/session/SessionTables.h"

namespace session {

// The window's controls as the refresh finds them.
struct TChoices {
    bool CenturyCorrection = false;
    bool ReadBios = false;
    bool ChangeDosDate = false;
    uint16_t PowerItem = ItemNotInstalled;
    int Test = 0;        // the focused rollover test
    int SecondsOut = 0;  // the focused seconds-out choice
};

// One full refresh: the six numbers of each row by column, the chip's century byte (its year
// column holds the year byte alone), whether the BIOS row was read, the disturbance count and
// the power item to show.
struct TReading {
    std::array<std::array<int32_t, ClockColumns>, ClockRows> Rows{};
    uint8_t Century = 0;
    bool BiosShown = false;
    uint16_t CmosReadings = 0;
    uint16_t PowerItem = ItemNotInstalled;
};

} // namespace session
