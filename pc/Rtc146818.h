#pragma once
// The MC146818 real-time clock with its 128 bytes of CMOS, reached through an index and a data
// register. Its state is a function of time: every access first catches the chip up to that
// instant, so nothing ticks in the background.
//
// Counting rule for contents that are not valid (a BCD nibble above 9, a value past a field's
// last, an hour 0 in 12-hour form): a counter byte is read as tens x 10 + units (in binary mode,
// as its value); a step adds one to that number and stores the result in proper form, and a number
// at or past the field's last value wraps to the first and carries. So 5Ah seconds become 00 with
// a carry, 0Ah seconds become 11h, and a day 31 in a 30-day month becomes 1 of the next month.
// A field is rewritten only when a step reaches it.

#include <cstdint>

#include "pc/Calendar.h"

namespace pc {

class TRtc146818 {
public:
    enum : uint8_t {
        RegSeconds = 0x00, RegSecondsAlarm = 0x01, RegMinutes = 0x02, RegMinutesAlarm = 0x03,
        RegHours = 0x04, RegHoursAlarm = 0x05, RegDayOfWeek = 0x06, RegDayOfMonth = 0x07,
        RegMonth = 0x08, RegYear = 0x09, RegA = 0x0A, RegB = 0x0B, RegC = 0x0C, RegD = 0x0D,
        RegCentury = 0x32,
    };
    enum : uint8_t { // register A
        UIP = 0x80, DividerMask = 0x70, DividerRun = 0x20, RateMask = 0x0F,
    };
    enum : uint8_t { // register B
        SET = 0x80, PIE = 0x40, AIE = 0x20, UIE = 0x10, SQWE = 0x08, DM = 0x04, Hour24 = 0x02, DSE = 0x01,
    };
    enum : uint8_t { // register C
        IRQF = 0x80, PF = 0x40, AF = 0x20, UF = 0x10,
    };
    static constexpr uint8_t RegDValue = 0x80; // valid RAM and time
    static constexpr int64_t SecondNs = 1'000'000'000;
    static constexpr int64_t UipLeadNs = 244'000 + 1'984'000; // UIP before the new second
    static constexpr int64_t RestartDelayNs = 500'000'000;     // first update after leaving reset

    // Power-on at nowNs holding that local time (fields taken as valid), BCD and 24-hour form,
    // A = 26h, B = 02h, century byte Year / 100. The second in progress is phaseNs old, so the
    // first update comes after SecondNs - phaseNs.
    TRtc146818(int64_t nowNs, const TCivilTime& local, int64_t phaseNs);

    void Select(uint8_t index) { Index = index & 0x7F; }
    uint8_t Selected() const { return Index; }
    uint8_t ReadData(int64_t nowNs);
    void WriteData(int64_t nowNs, uint8_t value);
    // The register's contents now, without the side effect of reading C.
    uint8_t Peek(int64_t nowNs, uint8_t reg);

private:
    void CatchUp(int64_t nowNs);
    void RunUpdates(uint64_t count);
    bool Running() const { return (Ram[RegA] & DividerMask) == DividerRun; }
    bool UpdateInProgress(int64_t nowNs) const;
    bool PeriodicEdgeBetween(int64_t fromNs, int64_t toNs) const;
    bool AlarmMatches() const;
    uint8_t Flags() const;

    bool Bcd() const { return !(Ram[RegB] & DM); }
    int Decode(uint8_t b) const { return Bcd() ? (b >> 4) * 10 + (b & 0x0F) : b; }
    uint8_t Encode(int v) const { return Bcd() ? uint8_t((v / 10) << 4 | v % 10) : uint8_t(v); }
    bool IsMidnight() const;

    void StepSecond();
    void StepMinute();
    void StepHour();
    void StepDay();
    void StepMonth();
    void StepYear();

    uint8_t Ram[128] = {};
    uint8_t Index = 0;
    int64_t LastNs;
    int64_t PhaseNs; // an instant at which an update falls; they come every SecondNs from it
};

} // namespace pc
