// The chip's own calendar: every rollover the tool offers, in BCD and in binary, the 12-hour form,
// and what it does at 2100 (two-digit year, leap rule on the two digits, century byte untouched).

#include "PcFixture.h"

namespace {

// Weekday runs from 1 for Sunday to 7 for Saturday, as the tables below count it: Friday
// 1999-12-31 is 6 and the Saturday after it 7.
struct TChipTime {
    int Year, Month, Day, Weekday, Hour, Minute, Second; // Year: the two digits
};

std::ostream& operator<<(std::ostream& os, const TChipTime& t) {
    return os << t.Year << '-' << t.Month << '-' << t.Day << " w" << t.Weekday << ' ' << t.Hour << ':' << t.Minute
              << ':' << t.Second;
}

} // namespace

// Binary chooses the form for both Enc and Dec, so a test sets it before Write and leaves it alone
// until the last Read of the case.
class RtcRollover : public PcFixture {
protected:
    // For values from 0 to 99: 59 becomes 5 << 4 | 9 = 0x59 in BCD and stays 0x3B in binary.
    uint8_t Enc(int v) const { return Binary ? uint8_t(v) : uint8_t((v / 10) << 4 | v % 10); }
    // The inverse of Enc. It does not know the PM bit: 0x92, noon in BCD, would come out as 92, so
    // Read() serves the 24-hour form only.
    int Dec(uint8_t b) const { return Binary ? b : (b >> 4) * 10 + (b & 15); }

    // Writes the clock under SET in the chosen form; 24-hour unless hour12 is given (bit 7 = PM).
    void Write(const TChipTime& t, int hour12 = -1) {
        // Bit 7 is SET, bit 2 binary, bit 1 24-hour. BCD with 24 hours gives 0x82 here and 0x02
        // once SET is cleared at the end.
        const uint8_t b = uint8_t(0x80 | (Binary ? 0x04 : 0) | (hour12 < 0 ? 0x02 : 0));
        // SET comes first: it holds off the update, which could otherwise carry into fields while
        // they are half written.
        SetCmos(0x0B, b);
        SetCmos(0x00, Enc(t.Second));
        SetCmos(0x02, Enc(t.Minute));
        // hour12 goes in as it is, already encoded and with its PM bit; t.Hour is then ignored.
        SetCmos(0x04, hour12 < 0 ? Enc(t.Hour) : uint8_t(hour12));
        SetCmos(0x06, Enc(t.Weekday));
        SetCmos(0x07, Enc(t.Day));
        SetCmos(0x08, Enc(t.Month));
        SetCmos(0x09, Enc(t.Year));
        SetCmos(0x0B, uint8_t(b & 0x7F));
    }
    // Without bus cost, so a reading one nanosecond before an update is one.
    TChipTime Read() {
        auto r = [&](uint8_t reg) { return Dec(Pc->PeekCmos(reg)); };
        // In the order of TChipTime's fields; the registers left out, 1, 3 and 5, belong to the
        // alarm.
        return {r(0x09), r(0x08), r(0x07), r(0x06), r(0x04), r(0x02), r(0x00)};
    }
    static bool Same(const TChipTime& a, const TChipTime& b) {
        return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day && a.Weekday == b.Weekday &&
               a.Hour == b.Hour && a.Minute == b.Minute && a.Second == b.Second;
    }

    bool Binary = false;
};

// Each case looks twice, one nanosecond before the second ends and right at its end, so a carry
// that comes early fails as surely as one that is missing.
TEST_F(RtcRollover, MidnightTurnsInBcdAndBinary) {
    struct { const char* name; TChipTime eve, after; } cases[] = {
        {"1999 -> 2000", {99, 12, 31, 6, 23, 59, 59}, {0, 1, 1, 7, 0, 0, 0}},
        {"2000 leap day", {0, 2, 28, 2, 23, 59, 59}, {0, 2, 29, 3, 0, 0, 0}},
        {"2000 leap day ends", {0, 2, 29, 3, 23, 59, 59}, {0, 3, 1, 4, 0, 0, 0}},
        {"2000 -> 2001", {0, 12, 31, 1, 23, 59, 59}, {1, 1, 1, 2, 0, 0, 0}},
        {"2001 -> 2002", {1, 12, 31, 2, 23, 59, 59}, {2, 1, 1, 3, 0, 0, 0}},
        {"2002 -> 2003", {2, 12, 31, 3, 23, 59, 59}, {3, 1, 1, 4, 0, 0, 0}},
        {"2003 -> 2004", {3, 12, 31, 4, 23, 59, 59}, {4, 1, 1, 5, 0, 0, 0}},
        {"2004 leap day", {4, 2, 28, 7, 23, 59, 59}, {4, 2, 29, 1, 0, 0, 0}},
        {"2001 has no leap day", {1, 2, 28, 4, 23, 59, 59}, {1, 3, 1, 5, 0, 0, 0}},
        {"30-day month", {4, 4, 30, 6, 23, 59, 59}, {4, 5, 1, 7, 0, 0, 0}},
        {"2099 -> 2100 is 99 -> 00", {99, 12, 31, 5, 23, 59, 59}, {0, 1, 1, 6, 0, 0, 0}},
        {"2100 is leap to the chip", {0, 2, 28, 1, 23, 59, 59}, {0, 2, 29, 2, 0, 0, 0}},
        {"minute and hour carry", {4, 6, 15, 3, 9, 59, 59}, {4, 6, 15, 3, 10, 0, 0}},
    };
    for (bool binary : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (binary ? " binary" : " BCD"));
            // A manual clock never runs backwards, so each case needs a new one to start from zero
            // again.
            Clock = pc::TManualClock();
            Boot({2026, 1, 1, 12, 0, 0});
            Binary = binary;
            // The write falls inside the second that began at boot, and the update is still
            // expected at its end: setting the fields does not restart the second.
            At(Second / 4);
            Write(c.eve);
            // Planted after the time and the same for each case, so 99 -> 00 would show up if it
            // carried into the century.
            SetCmos(0x32, 0x20);
            At(Second - 1);
            EXPECT_TRUE(Same(Read(), c.eve)) << Read();
            At(Second);
            EXPECT_TRUE(Same(Read(), c.after)) << Read();
            EXPECT_EQ(Cmos(0x32), 0x20) << "the century byte is plain RAM";
        }
    }
}

// The hour 12 opens each half of the day: 11 PM is followed by 12 without the PM bit and a new
// day, 11 AM by 12 with the bit on the same day.
TEST_F(RtcRollover, TwelveHourFormAcrossNoonAndMidnight) {
    // Hours are plain numbers here with bit 7 for PM; the test encodes the lower seven bits for
    // the form in use.
    struct { const char* name; uint8_t before, after; int dayAfter; } cases[] = {
        {"11 AM -> 12 PM", 11, 0x80 | 12, 15},
        {"12 PM -> 1 PM", 0x80 | 12, 0x80 | 1, 15},
        {"11 PM -> 12 AM, next day", 0x80 | 11, 12, 16},
        {"12 AM -> 1 AM", 12, 1, 15},
        {"9 PM -> 10 PM", 0x80 | 9, 0x80 | 10, 15},
    };
    for (bool binary : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (binary ? " binary" : " BCD"));
            Clock = pc::TManualClock();
            Boot({2026, 1, 1, 12, 0, 0});
            Binary = binary;
            At(Second / 4);
            const uint8_t pm = c.before & 0x80;
            // 11 PM becomes 0x80 | 0x11 = 0x91 in BCD and 0x8B in binary. The 0 in the hour's
            // place is not used.
            Write({4, 6, 15, 3, 0, 59, 59}, pm | Enc(c.before & 0x7F));
            At(Second);
            EXPECT_EQ(Cmos(0x04), uint8_t((c.after & 0x80) | Enc(c.after & 0x7F)));
            EXPECT_EQ(Dec(Cmos(0x07)), c.dayAfter);
            EXPECT_EQ(Cmos(0x02), Enc(0));
        }
    }
}

// Counting across a long span at once (second by second while the alarm may still come, then in
// whole minutes, hours and days) must agree with the same span counted in many small catch-ups.
TEST_F(RtcRollover, LongSpansCountLikeShortOnes) {
    // The alarm hour is midnight in the mode's own form: 0x00 with 24 hours, 12 AM as 0x12 in BCD
    // or 0x0C in binary. A step of 3601 s moves each stop on by a second within the hour.
    struct { uint8_t modeB; uint8_t alarmHour; int64_t span, step; } cases[] = {
        {0x02, 0x00, Day + 7 * Second, 3601 * Second},
        {0x02, 0x00, 400 * Day + 3601 * Second, 3601 * Second},
        {0x06, 0x00, 1500 * Day + 59 * Second, 3601 * Second},
        {0x00, 0x12, 800 * Day + 12 * 3600 * Second, 3601 * Second},
        {0x04, 0x0C, 3653 * Day + 1234 * Second, 3601 * Second},
        // An alarm hour that never comes keeps the whole search on the slow path.
        {0x02, 0x30, 2 * Day + 5000 * Second, 997 * Second},
        {0x00, 0x30, 3 * Day + 77 * Second, 997 * Second},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "B=" << int(c.modeB) << " span " << c.span / Second << " s");
        uint8_t once[10], stepped[10];
        for (int pass = 0; pass < 2; ++pass) {
            Clock = pc::TManualClock();
            Boot({1998, 2, 27, 17, 3, 5});
            // The mode changes but the time bytes are not rewritten, so the two passes are
            // compared with each other and not with a calendar.
            SetCmos(0x0B, c.modeB);
            SetCmos(0x05, c.alarmHour);
            const int64_t start = Clock.NowNs();
            if (pass == 1) {
                // Stops short of the end, so a last jump remains: 86407 s in steps of 3601 s makes
                // 23 stops and leaves 3584 s.
                for (int64_t t = start + c.step; t < start + c.span; t += c.step) {
                    At(t);
                    // The value is dropped; the read makes the chip catch up at this stop.
                    Pc->PeekCmos(0x00);
                }
            }
            At(start + c.span);
            uint8_t* regs = pass == 0 ? once : stepped;
            for (int r = 0; r < 10; ++r) regs[r] = Pc->PeekCmos(uint8_t(r));
        }
        for (int r = 0; r < 10; ++r) EXPECT_EQ(once[r], stepped[r]) << "register " << r;
    }
}

// Checked against the calendar: 3653 days from 1998-02-27 are ten years with two leap days, 3652,
// and one more, hence 2008-02-28. 36524 days fall one short of a century with 25 leap days, hence
// 2098-02-26.
TEST_F(RtcRollover, LongWaitsLandOnTheCalendarDate) {
    struct { int64_t days, seconds; TChipTime expected; } cases[] = {
        {1, 7, {98, 2, 28, 7, 17, 3, 12}},
        {400, 3601, {99, 4, 3, 7, 18, 3, 6}},
        {3653, 1234, {8, 2, 28, 5, 17, 23, 39}},
        {36524, 0, {98, 2, 26, 4, 17, 3, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.days << " days " << c.seconds << " s");
        Clock = pc::TManualClock();
        Boot({1998, 2, 27, 17, 3, 5});
        At(c.days * Day + c.seconds * Second);
        EXPECT_TRUE(Same(Read(), c.expected)) << Read();
    }
}
