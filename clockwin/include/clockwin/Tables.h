#pragma once
// The clock window's layout: where the grid of clock rows and columns sits and what its captions
// say. The tables it shares with the session (tests, seconds out, rows, power items) are the
// session's.

#include <array>

#include "clockwin/session/SessionTables.h"

namespace clockwin {

using namespace session;

inline constexpr auto TestNames = ColumnOf(RolloverTests, &TRolloverTest::Name);
inline constexpr auto SecondsTexts = ColumnOf(SecondsOutChoices, &TSecondsOut::Text);

struct TRowSpec {
    const char* DateCaption;
    const char* TimeCaption;
};
inline constexpr std::array<TRowSpec, ClockRows> RowSpecs{{
    {"DOS  Date", "DOS  Time"}, {"RTC  Date", "RTC  Time"}, {"BIOS Date", "BIOS Time"}}};

// A column's caption sits at (X, CaptionY); its fields follow on the rows below, one per clock.
struct TColumnSpec {
    const char* Caption;
    int X;
    int CaptionY;
};
inline constexpr std::array<TColumnSpec, ClockColumns> ColumnSpecs{{
    {"Day", 16, 2}, {"Month", 25, 2}, {"Year", 34, 2}, {"Hour", 16, 6}, {"Minutes", 25, 6}, {"Seconds", 34, 6}}};
inline constexpr int ColumnWidth = 8;
inline constexpr int RowCaptionX = 5, RowCaptionWidth = 10;

} // namespace clockwin
