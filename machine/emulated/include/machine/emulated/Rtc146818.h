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
//
// DSE (register B bit 0) follows the MC146818A: on the last Sunday in April 01:59:59 AM is followed
// by 03:00:00 AM, and on the last Sunday in October the first 01:59:59 AM by 01:00:00 AM. "Sunday"
// is the day-of-week register reading 1 and "last" a date of 24 or more in April, 25 or more in
// October; the chip works out no weekday. Flipping DM converts nothing: the chip keeps its bytes
// and counts them in the new form.

#include <cstdint>
#include <limits>

#include "machine/rules/Calendar.h"
#include "machine/seam/PcArithmetic.h"
#include "machine/seam/PcConstants.h"

namespace pc {

class TRtc146818 {
public:
    // Update-cycle timing of the MC146818A at a 32.768 kHz time base. The divider's 1-second edge
    // begins an update cycle; UIP rises tBUC before that edge and falls when the cycle ends, and the
    // new time and UF arrive at the end, tUC after the edge.
    static constexpr int64_t UipBeforeCycleNs = 244'000; // tBUC
    static constexpr int64_t UpdateCycleNs = 1'984'000;  // tUC
    // The divider leaving reset (or a stopped oscillator starting): the first update cycle begins
    // half a second later.
    static constexpr int64_t FirstCycleAfterResetNs = 500'000'000;

    // Power-on at NowNs holding that local time (fields taken as valid), BCD and 24-hour form,
    // A = 26h, B = 02h, century byte Year / 100. The divider's last 1-second edge was PhaseNs ago,
    // so the next one comes after NsPerSecond - PhaseNs and its new time tUC later. A power-on inside an
    // update cycle (PhaseNs below tUC) is taken as the moment it ended: the edge is put tUC back, so
    // the fields given are the cycle's result and the next update is a whole second away.
    TRtc146818(int64_t NowNs, const TCivilTime& Local, int64_t PhaseNs);

    void Select(uint8_t Index) { Selected = Index & cmos::IndexMask; }
    uint8_t ReadData(int64_t NowNs);
    void WriteData(int64_t NowNs, uint8_t Value);
    // The register's contents now, without the side effect of reading C.
    uint8_t Peek(int64_t NowNs, uint8_t Reg);

    // Moves the date and time fields as if DeltaNs more (or, negative, less) time had passed
    // since power-on: forwards they step by the chip's own rules, DSE included, backwards by the
    // plain clock's inverse (see StepSecondsBack), and the divider's edges keep their place in the
    // moved time. It is a setting, not counted time: no flag of register C is raised, and the
    // selected register stays as it is.
    void Move(int64_t NowNs, int64_t DeltaNs);

private:
    uint8_t Contents(int64_t NowNs, uint8_t Reg) const;
    void CatchUp(int64_t NowNs);
    void RunUpdates(uint64_t Count);
    bool Running() const { return (Ram[cmos::RegA] & cmos::DividerMask) == cmos::DividerRun; }
    bool UpdateInProgress(int64_t NowNs) const;
    int64_t UpdatesAtNs() const;
    bool PeriodicEdgeBetween(int64_t FromNs, int64_t ToNs) const;
    bool AlarmMatches() const;
    bool AlarmCanMatch() const;
    uint64_t SecondsToAlarm() const;
    uint8_t Flags() const;

    bool Bcd() const { return !(Ram[cmos::RegB] & cmos::DM); }
    // The data mode's form of a field: the seam's BCD rule, or the byte as it is.
    int Decode(uint8_t Byte) const { return Bcd() ? BcdToBin(Byte) : Byte; }
    uint8_t Encode(int Number) const { return cmos::EncodeField(Number, Ram[cmos::RegB]); }
    uint8_t EncodeHour(int Hour24) const;
    bool Proper(uint8_t Byte, int Last) const;
    bool TimeIsProper() const;
    bool IsMidnight() const;
    int MonthLength() const;

    enum class TDseDay { None, SpringForward, FallBack };
    TDseDay DseDay(int Weekday, int Date) const;
    TDseDay DseToday() const;
    bool DseChangeSoon() const;

    uint64_t StepTowardsAlarm(uint64_t Count);
    void StepSeconds(uint64_t Count) { StepSecondsBy(Count, false); }
    void StepSecondsBy(uint64_t Count, bool Back);
    bool Advance(uint8_t Reg, int First, int Last);
    bool Retreat(uint8_t Reg, int First, int Last);
    void StepSecond();
    void StepMinute();
    void StepHour();
    void StepDay();
    void StepMonth();
    void StepYear();

    void StepSecondsBack(uint64_t Count) { StepSecondsBy(Count, true); }
    void StepSecondBack();
    void StepMinuteBack();
    void StepHourBack();
    void StepDayBack();
    void StepMonthBack();
    void StepYearBack();

    uint8_t Ram[cmos::RegisterCount] = {};
    uint8_t Selected = 0;
    int64_t LastNs;
    int64_t EdgeNs;        // an instant of the divider's 1-second edge; they come every NsPerSecond from it
    bool FellBack = false; // DSE: this date's fall-back has been made
    // The end of an update cycle that SET held back, which brings no new time.
    int64_t HeldBackNs = std::numeric_limits<int64_t>::min();
};

} // namespace pc
