// The system's local time steps (a summer-time change, a clock set by hand, a resume): the rows
// follow it at the next refresh, a simulation keeps its distance from it, and Restore lands on it.

#include "SessionFixture.h"

#include <cstdio>

namespace {
constexpr int64_t Hour = 3600'000'000'000;
constexpr int64_t Day = 24 * Hour;

std::string Text(const pc::TCivilTime& t) {
    char s[32];
    std::snprintf(s, sizeof s, "%04d-%02d-%02d %02d:%02d:%02d", t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second);
    return s;
}

const struct TStep {
    const char* name;
    pc::TCivilTime boot;
    int64_t step;
} Steps[] = {
    {"spring forward", {2027, 3, 28, 1, 59, 30}, Hour},
    {"fall back", {2027, 10, 31, 2, 59, 30}, -Hour},
    {"a resume three days later", {2026, 12, 30, 22, 0, 0}, 3 * Day},
    {"back across midnight", {2027, 1, 1, 0, 10, 0}, -Hour},
};
} // namespace

class SystemClockStep : public SessionFixture {
protected:
    // A row's date and time as the reading has them, the chip's year with its century.
    std::string Row(TClockRow row) {
        const int year = row == RowRtc ? RtcYear() : At(row, ColYear);
        return Text({year, At(row, ColMonth), At(row, ColDay), At(row, ColHour), At(row, ColMinute),
                     At(row, ColSecond)});
    }
    int64_t RowNs(TClockRow row) { return NsOf(Row(row)); }
    std::string SystemText() { return Text(pc::LocalInstantFromNs(SystemLocalNs()).Time); }
    static int64_t NsOf(const std::string& shown) {
        pc::TCivilTime t{};
        std::sscanf(shown.c_str(), "%d-%d-%d %d:%d:%d", &t.Year, &t.Month, &t.Day, &t.Hour, &t.Minute, &t.Second);
        return pc::LocalNsFrom1980({t, 0});
    }
    static std::string Moved(const std::string& shown, int64_t ns) {
        return Text(pc::LocalInstantFromNs(NsOf(shown) + ns).Time);
    }
    // The DOS clock and the chip, to the nanosecond DOS and the chip can tell.
    int64_t DosNs() {
        const TDateRec d = DosDateNow();
        const TTimeRec t = DosTimeNow();
        return pc::LocalNsFrom1980({{d.Year, d.Month, d.Day, t.Hour, t.Minute, t.Second}, t.Hundredths * 10'000'000});
    }
    int64_t ChipNs() {
        const TDateRec d = RtcDate();
        const TTimeRec t = RtcTime();
        return pc::LocalNsFrom1980({{d.Year, d.Month, d.Day, t.Hour, t.Minute, t.Second}, 0});
    }
    // At a refresh, the rows show the system's time to the second. The BIOS count's day is 2 ticks
    // short of a real one, so after a move of days DOS runs a tenth of a second or so ahead.
    void ExpectRowsOnTheHostsTime() {
        NextRefresh();
        EXPECT_NEAR(double(RowNs(RowDos) - SystemLocalNs()) / double(Second), 0.0, 1.0) << "DOS, at " << SystemText();
        EXPECT_NEAR(double(RowNs(RowRtc) - SystemLocalNs()) / double(Second), 0.0, 1.0) << "the chip, at " << SystemText();
    }
    // Half a second into a second of the system clock, well clear of the DOS clock's few hundredths.
    void StepHalfwayThroughASecond(int64_t step) {
        NextRefresh();
        Clock.Advance(Second / 2);
        StepSystemClock(step);
        Idle();
    }
};

TEST_F(SystemClockStep, IdleRowsShowTheSystemsNewTimeAtTheNextRefresh) {
    for (const TStep& c : Steps) {
        for (const bool readBios : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (readBios ? ", Read Bios" : ""));
            Boot(c.boot);
            Choices.ReadBios = readBios;
            RunSeconds(20);
            StepHalfwayThroughASecond(c.step);
            const std::string host = SystemText();
            EXPECT_EQ(Row(RowDos), host);
            EXPECT_EQ(Row(RowRtc), host);
            // The BIOS's own reads select other registers, which the count shows each second.
            if (readBios) {
                EXPECT_EQ(Row(RowBios), host);
            } else {
                EXPECT_EQ(S->Readings(), 0) << "a move is not a disturbance of the chip";
            }
            RunSeconds(5);
            ExpectRowsOnTheHostsTime();
        }
    }
}

TEST_F(SystemClockStep, DuringASimulationTheRowsShiftByTheStepAndRestoreLandsOnTheSystemsTime) {
    for (const TStep& c : Steps) {
        for (const bool changeDos : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (changeDos ? ", DOS date changed" : ""));
            Boot(c.boot);
            Start(2, 0, changeDos);  // the eve of 2001, 60 s out: 23:59:00
            ASSERT_TRUE(S->IsSimulating());
            RunSeconds(5);
            NextRefresh();
            const std::string rtc = Row(RowRtc), dos = Row(RowDos);
            StepHalfwayThroughASecond(c.step);
            EXPECT_EQ(Row(RowRtc), Moved(rtc, c.step + Second));
            EXPECT_EQ(Row(RowDos), Moved(dos, c.step + Second));
            RunSeconds(3);
            S->RequestRestore();
            NextRefresh();
            ASSERT_FALSE(S->IsSimulating());
            EXPECT_NEAR(double(DosNs() - SystemLocalNs()) / double(Second), 0.0, 1.0) << SystemText();
            EXPECT_NEAR(double(ChipNs() - SystemLocalNs()) / double(Second), 0.0, 1.0) << SystemText();
            RunSeconds(2);
            ExpectRowsOnTheHostsTime();
        }
    }
}

// A system clock outside DOS's years: the PC starts at the nearest moment DOS holds and the daemon
// keeps it at that distance from the system clock. Restore gives back the start plus the time elapsed
// and the system clock's steps, or, once that has run out of DOS's years, the nearest moment DOS holds.
TEST_F(SystemClockStep, OutsideDosYearsRestoreStaysWithinThem) {
    const struct {
        const char* name;
        pc::TCivilTime host;
        int64_t step;
        bool clampedAtRestore;
        pc::TCivilTime edge;  // the start, and the moment a clamped restore gives
    } cases[] = {
        {"1975", {1975, 6, 1, 12, 0, 0}, 0, false, {1980, 1, 1, 0, 0, 0}},
        {"1975, an hour forwards", {1975, 6, 1, 12, 0, 0}, Hour, false, {1980, 1, 1, 0, 0, 0}},
        {"1975, an hour back", {1975, 6, 1, 12, 0, 0}, -Hour, true, {1980, 1, 1, 0, 0, 0}},
        {"2105", {2105, 6, 1, 12, 0, 0}, 0, true, {2099, 12, 31, 23, 59, 59}},
        {"2105, an hour back", {2105, 6, 1, 12, 0, 0}, -Hour, false, {2099, 12, 31, 23, 59, 59}},
    };
    for (const auto& c : cases) {
        for (const bool changeDos : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (changeDos ? ", DOS date changed" : ""));
            BootAtSystemTime(c.host);
            ASSERT_TRUE(Config.BootClamped);
            EXPECT_EQ(Text(Pc->PowerOnLocal().Time), Text(c.edge)) << "the start";
            const int64_t startNs = pc::LocalNsFrom1980({c.edge, 0});
            Choices.ChangeDosDate = changeDos;
            NextRefresh();
            S->RequestSimulation();
            NextRefresh();
            ASSERT_TRUE(S->IsSimulating());
            RunSeconds(3);
            StepHalfwayThroughASecond(c.step);
            RunSeconds(2);
            S->RequestRestore();
            NextRefresh();
            ASSERT_FALSE(S->IsSimulating());
            const int64_t want = c.clampedAtRestore ? startNs : startNs + (Clock.NowNs() - BootNs) + c.step;
            EXPECT_NEAR(double(DosNs() - want) / double(Second), 0.0, 1.0) << Text(pc::LocalInstantFromNs(DosNs()).Time);
            EXPECT_NEAR(double(ChipNs() - want) / double(Second), 0.0, 1.0) << Text(pc::LocalInstantFromNs(ChipNs()).Time);
            // Valid BCD in every date byte of the chip.
            for (uint8_t reg : {pc::cmos::RegYear, pc::cmos::RegCentury, pc::cmos::RegMonth, pc::cmos::RegDayOfMonth}) {
                EXPECT_LE(Cmos(reg) & 0x0F, 9) << int(reg);
                EXPECT_LE(Cmos(reg) >> 4, 9) << int(reg);
            }
        }
    }
}
