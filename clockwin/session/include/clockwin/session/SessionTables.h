#pragma once
// The session's data: the rollover tests, the seconds-out choices, the grid of clock rows and
// columns a reading fills, and the power items (PowerChoices.h, the session's own, says which
// driver state each stands for).

#include <array>
#include <cstddef>
#include <cstdint>

#include "services/records/DateTimeRec.h"

namespace session {

// One entry per field of a table row, in the table's order.
template <class TRow, size_t N, class TField>
constexpr std::array<TField, N> ColumnOf(const std::array<TRow, N>& Rows, TField TRow::*Field) {
    std::array<TField, N> out{};
    for (size_t i = 0; i < N; ++i) out[i] = Rows[i].*Field;
    return out;
}

// A rollover test: its name in the list and the eve the clocks are set to.
struct TRolloverTest {
    const char* Name;
    services::TDateRec Eve;
};

inline constexpr std::array<TRolloverTest, 7> RolloverTests{{
    {"Test 1999 -> 2000", {1999, 12, 31}},
    {"Test 2000 Leap Year", {2000, 2, 28}},
    {"Test 2000 -> 2001", {2000, 12, 31}},
    {"Test 2001 -> 2002", {2001, 12, 31}},
    {"Test 2002 -> 2003", {2002, 12, 31}},
    {"Test 2003 -> 2004", {2003, 12, 31}},
    {"Test 2004 Leap Year", {2004, 2, 28}},
}};

// A seconds-out choice: the list's text and the seconds before midnight it stands for.
struct TSecondsOut {
    const char* Text;
    uint8_t Seconds;
};

inline constexpr std::array<TSecondsOut, 7> SecondsOutChoices{{
    {"60", 60}, {"30", 30}, {"20", 20}, {"10", 10}, {"8", 8}, {"5", 5}, {"3", 3}}};
inline constexpr int DefaultSecondsOut = 3;  // "10"

// The three clock rows and their six columns.
enum TClockRow : uint8_t { RowDos, RowRtc, RowBios, ClockRows };
enum TClockColumn : uint8_t { ColDay, ColMonth, ColYear, ColHour, ColMinute, ColSecond, ClockColumns };
inline constexpr TClockColumn DateColumns[] = {ColDay, ColMonth, ColYear};
inline constexpr TClockColumn TimeColumns[] = {ColHour, ColMinute, ColSecond};

// The "Power.exe Status" items.
enum TPowerItem : uint16_t { ItemNotInstalled, ItemDeactivated, ItemStd, ItemAdv };

} // namespace session
