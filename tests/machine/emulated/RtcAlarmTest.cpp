// The alarm flag comes at the same update whether the chip is caught up second by second or over
// the whole span at once, in every form of the counters and with contents not yet in proper form.

#include "PcFixture.h"

class RtcAlarm : public PcFixture {};

TEST_F(RtcAlarm, LongCatchUpsFindTheSameMatchAsShortOnes) {
    // The hour, minute and second bytes are raw register contents in the form modeB selects;
    // firstMatch counts seconds from power-on, -1 for no match. In the 12:30:15 AM case the clock
    // starts at 11:59:50 PM: 10 s to midnight plus 30 min 15 s gives 30 * 60 + 25.
    struct { const char* name; uint8_t modeB, hour, minute, second, alarmHour, alarmMinute, alarmSecond; int64_t firstMatch; } cases[] = {
        {"don't-care hour", 0x02, 0x23, 0x59, 0x00, 0xC0, 0x00, 0x30, 90},
        {"binary", 0x06, 23, 59, 0, 5, 6, 7, 5 * 3600 + 7 * 60 + 7},
        {"12-hour form, 12:30:15 AM", 0x00, 0x91, 0x59, 0x50, 0x12, 0x30, 0x15, 30 * 60 + 25},
        {"12-hour form, 1 PM", 0x00, 0x11, 0x00, 0x00, 0x81, 0x00, 0x00, 2 * 3600},
        {"its own time comes back a day later", 0x02, 0x23, 0x59, 0x00, 0x23, 0x59, 0x00, 86400},
        {"hour 25 first wraps to 00", 0x02, 0x25, 0x00, 0x00, 0x01, 0x00, 0x00, 2 * 3600},
        {"minute 5A first wraps to 00", 0x02, 0x10, 0x5A, 0x00, 0x11, 0x01, 0x00, 2 * 60},
        {"a seconds alarm no second can match", 0x02, 0x23, 0x59, 0x00, 0xC0, 0xC0, 0x60, -1},
    };
    constexpr int64_t Horizon = 2 * 86400;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto setUp = [&] {
            // firstMatch counts from power-on, so each run needs a clock back at 0.
            Clock = pc::TManualClock();
            Boot({1999, 12, 31, 23, 59, 0});
            // SET holds updates off while the registers are filled, and the mode bits are already
            // in place for the bytes that follow.
            SetCmos(pc::cmos::RegB, uint8_t(c.modeB | pc::cmos::SET));
            SetCmos(pc::cmos::RegHours, c.hour);
            SetCmos(pc::cmos::RegMinutes, c.minute);
            SetCmos(pc::cmos::RegSeconds, c.second);
            SetCmos(pc::cmos::RegHoursAlarm, c.alarmHour);
            SetCmos(pc::cmos::RegMinutesAlarm, c.alarmMinute);
            SetCmos(pc::cmos::RegSecondsAlarm, c.alarmSecond);
            SetCmos(pc::cmos::RegB, c.modeB);
            // Reading C drops any flag raised during setup, so a later AF comes from the run
            // itself.
            Cmos(pc::cmos::RegC);
        };
        // Peeking leaves AF standing, so checking does not disturb the run.
        auto alarmed = [&] { return (Pc->PeekCmos(pc::cmos::RegC) & pc::cmos::AF) != 0; };

        setUp();
        // Stays -1 if the whole horizon passes without a match, which is what firstMatch holds for
        // such a case.
        int64_t stepped = -1;
        for (int64_t s = 1; s <= Horizon && stepped < 0; ++s) {
            At(s * Second);
            if (alarmed()) stepped = s;
        }
        EXPECT_EQ(stepped, c.firstMatch) << "second by second";

        setUp();
        if (c.firstMatch < 0) {
            At(Horizon * Second);
            EXPECT_FALSE(alarmed()) << "at once";
            continue;
        }
        At(c.firstMatch * Second - 1);
        EXPECT_FALSE(alarmed()) << "at once, just before";
        // The check just before the match has already caught the chip up, so a fresh one is needed
        // to cross the whole span in one go.
        setUp();
        At(c.firstMatch * Second);
        EXPECT_TRUE(alarmed()) << "at once";
    }
}
