#pragma once
// The date and time records every clock service takes and delivers, and their 32-bit forms.
// The fields are plain integers, never BCD.

#include <cstddef>
#include <cstdint>

namespace services {

struct TDateRec {
    uint16_t Year;
    uint8_t Month;
    uint8_t Day;

    friend constexpr bool operator==(const TDateRec&, const TDateRec&) = default;
};

struct TTimeRec {
    uint8_t Hour, Minute, Second, Hundredths;

    friend constexpr bool operator==(const TTimeRec&, const TTimeRec&) = default;
};

// The window keeps its tables in the 4-byte layout, so it must have no gaps.
static_assert(sizeof(TDateRec) == 4);
static_assert(offsetof(TDateRec, Year) == 0 && offsetof(TDateRec, Month) == 2 && offsetof(TDateRec, Day) == 3);
static_assert(sizeof(TTimeRec) == 4);
static_assert(offsetof(TTimeRec, Hour) == 0 && offsetof(TTimeRec, Minute) == 1 &&
              offsetof(TTimeRec, Second) == 2 && offsetof(TTimeRec, Hundredths) == 3);

// The little-endian reading of the four bytes: Year in bits 0-15, Month 16-23, Day 24-31.
constexpr uint32_t DateToLong(TDateRec D) {
    return uint32_t(D.Year) | uint32_t(D.Month) << 16 | uint32_t(D.Day) << 24;
}

constexpr TDateRec DateFromLong(uint32_t L) {
    return TDateRec{uint16_t(L), uint8_t(L >> 16), uint8_t(L >> 24)};
}

// Hour in bits 0-7, Minute 8-15, Second 16-23, Hundredths 24-31.
constexpr uint32_t TimeToLong(TTimeRec T) {
    return uint32_t(T.Hour) | uint32_t(T.Minute) << 8 | uint32_t(T.Second) << 16 | uint32_t(T.Hundredths) << 24;
}

constexpr TTimeRec TimeFromLong(uint32_t L) {
    return TTimeRec{uint8_t(L), uint8_t(L >> 8), uint8_t(L >> 16), uint8_t(L >> 24)};
}

} // namespace services
