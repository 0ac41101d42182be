// Register B's DSE: the spring change (01:59:59 -> 03:00:00 on the last Sunday in April), the fall
// change (01:59:59 -> 01:00:00 once on the last Sunday in October), the day-of-week register as
// the judge of Sunday, the hidden once-only flag, and the same result whether the chip is caught up
// second by second or across the whole span at once, alarm included, in all four counter forms.

#include "PcFixture.h"

#include <map>
#include <ostream>
#include <set>

namespace {

struct TChipTime {
    int Year, Month, Day, Weekday, Hour, Minute, Second; // Year: the two digits; Hour: 0..23
    bool operator==(const TChipTime&) const = default;
};

std::ostream& operator<<(std::ostream& os, const TChipTime& t) {
    return os << t.Year << '-' << t.Month << '-' << t.Day << " w" << t.Weekday << ' ' << t.Hour << ':' << t.Minute
              << ':' << t.Second;
}

struct TMode {
    const char* Name;
    uint8_t B; // DM and 24/12 of register B
};
constexpr TMode Modes[] = {
    {"BCD 24-hour", 0x02}, {"BCD 12-hour", 0x00}, {"binary 24-hour", 0x06}, {"binary 12-hour", 0x04}};

} // namespace

class RtcDaylightSaving : public PcFixture {
protected:
    bool Binary() const { return Mode.B & 0x04; }
    bool Hour24() const { return Mode.B & 0x02; }
    uint8_t Enc(int v) const { return Binary() ? uint8_t(v) : uint8_t((v / 10) << 4 | v % 10); }
    int Dec(uint8_t b) const { return Binary() ? b : (b >> 4) * 10 + (b & 15); }
    uint8_t EncHour(int h) const {
        if (Hour24()) return Enc(h);
        return uint8_t(Enc(h % 12 == 0 ? 12 : h % 12) | (h >= 12 ? 0x80 : 0));
    }
    int DecHour(uint8_t b) const {
        if (Hour24()) return Dec(b);
        return Dec(b & 0x7F) % 12 + (b & 0x80 ? 12 : 0);
    }

    // A fresh chip holding T in the mode, DSE as given, alarm at AlarmHour:AlarmMinute:AlarmSecond
    // (-1: don't care); the first update comes one second after power-on.
    void Start(const TChipTime& T, bool Dse, int AlarmHour = -1, int AlarmMinute = -1, int AlarmSecond = -1) {
        Clock = pc::TManualClock();
        Boot({2026, 1, 1, 12, 0, 0});
        const uint8_t b = uint8_t(Mode.B | (Dse ? 0x01 : 0));
        SetCmos(0x0B, uint8_t(0x80 | b));
        SetCmos(0x00, Enc(T.Second));
        SetCmos(0x02, Enc(T.Minute));
        SetCmos(0x04, EncHour(T.Hour));
        SetCmos(0x06, Enc(T.Weekday));
        SetCmos(0x07, Enc(T.Day));
        SetCmos(0x08, Enc(T.Month));
        SetCmos(0x09, Enc(T.Year));
        SetCmos(0x01, AlarmSecond < 0 ? 0xC0 : Enc(AlarmSecond));
        SetCmos(0x03, AlarmMinute < 0 ? 0xC0 : Enc(AlarmMinute));
        SetCmos(0x05, AlarmHour < 0 ? 0xC0 : EncHour(AlarmHour));
        SetCmos(0x0B, b);
        Cmos(0x0C);
    }
    TChipTime Read() {
        auto r = [&](uint8_t reg) { return Dec(Pc->PeekCmos(reg)); };
        return {r(0x09), r(0x08), r(0x07), r(0x06), DecHour(Pc->PeekCmos(0x04)), r(0x02), r(0x00)};
    }
    bool Alarmed() { return (Pc->PeekCmos(0x0C) & 0x20) != 0; }

    TMode Mode = Modes[0];
};

TEST_F(RtcDaylightSaving, SundayThe30thOfApril2000SkipsTwoOClock) {
    Boot({2000, 4, 29, 23, 59, 50});
    SetCmos(0x0B, 0x03);
    At((10 + 7199) * Second);
    EXPECT_EQ(Pc->PeekCmos(0x06), 0x01) << "30 April 2000 was a Sunday";
    EXPECT_EQ(Pc->PeekCmos(0x04), 0x01);
    EXPECT_EQ(Pc->PeekCmos(0x02), 0x59);
    EXPECT_EQ(Pc->PeekCmos(0x00), 0x59);
    At((10 + 7200) * Second);
    EXPECT_EQ(Pc->PeekCmos(0x04), 0x03);
    EXPECT_EQ(Pc->PeekCmos(0x02), 0x00);
    EXPECT_EQ(Pc->PeekCmos(0x00), 0x00);
}

// Each case runs once second by second, which gives the readings at a set of instants and the
// first alarm; then for each instant a fresh chip is caught up to it in one go and must agree.
TEST_F(RtcDaylightSaving, WholeSpansCountLikeSingleSeconds) {
    struct {
        const char* name;
        TChipTime start;
        bool dse;
        int alarmHour, alarmMinute, alarmSecond;
        int64_t span, firstAlarm; // seconds; firstAlarm -1: none in the span
        TChipTime end;
    } cases[] = {
        {"spring, the 30th", {0, 4, 29, 7, 0, 0, 0}, true, 0, 0, 0, 2 * 86400, 86400, {0, 5, 1, 2, 1, 0, 0}},
        {"spring, the alarm's hour is skipped", {0, 4, 30, 1, 0, 0, 0}, true, 2, 30, 0, 2 * 86400,
         86400 - 3600 + 9000, {0, 5, 2, 3, 1, 0, 0}},
        {"spring, the 24th is the last Sunday", {5, 4, 23, 7, 0, 0, 0}, true, -1, -1, 0, 2 * 86400, 60,
         {5, 4, 25, 2, 1, 0, 0}},
        {"spring, the 23rd is not", {0, 4, 22, 7, 0, 0, 0}, true, 2, 30, 0, 2 * 86400, 9000, {0, 4, 24, 2, 0, 0, 0}},
        {"spring, the register's Sunday counts", {0, 4, 25, 7, 0, 0, 0}, true, -1, -1, 0, 2 * 86400, 60,
         {0, 4, 27, 2, 1, 0, 0}},
        {"spring, DSE clear", {0, 4, 29, 7, 0, 0, 0}, false, 2, 30, 0, 2 * 86400, 9000, {0, 5, 1, 2, 0, 0, 0}},
        {"fall, the 29th, alarm in the first 1 AM", {0, 10, 28, 7, 12, 0, 0}, true, 1, 30, 0, 2 * 86400, 48600,
         {0, 10, 30, 2, 11, 0, 0}},
        {"fall, alarm in the second 1 AM", {0, 10, 29, 1, 1, 40, 0}, true, 1, 30, 0, 86400, 3000,
         {0, 10, 30, 2, 0, 40, 0}},
        {"fall, the 25th is the last Sunday", {98, 10, 24, 7, 0, 0, 0}, true, 3, 0, 0, 2 * 86400, 10800,
         {98, 10, 25, 1, 23, 0, 0}},
        {"fall, the 24th is not", {99, 10, 23, 7, 0, 0, 0}, true, 1, 59, 59, 2 * 86400, 7199, {99, 10, 25, 2, 0, 0, 0}},
        {"fall, DSE clear", {0, 10, 28, 7, 12, 0, 0}, false, -1, -1, -1, 2 * 86400, 1, {0, 10, 30, 2, 12, 0, 0}},
    };
    for (const TMode& mode : Modes) {
        Mode = mode;
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << mode.Name);
            std::set<int64_t> instants = {1, c.span, c.firstAlarm - 1, c.firstAlarm};
            for (int64_t s = 3607; s < c.span; s += 3607) instants.insert(s);
            for (int64_t s : {7199, 7200, 10799, 10800}) instants.insert({s, 86400 + s});
            std::erase_if(instants, [&](int64_t s) { return s < 1 || s > c.span; });

            std::map<int64_t, TChipTime> seen;
            int64_t firstAlarm = -1;
            Start(c.start, c.dse, c.alarmHour, c.alarmMinute, c.alarmSecond);
            for (int64_t s = 1; s <= c.span; ++s) {
                At(s * Second);
                if (firstAlarm < 0 && Alarmed()) firstAlarm = s;
                if (instants.count(s)) seen[s] = Read();
            }
            EXPECT_EQ(firstAlarm, c.firstAlarm) << "second by second";
            EXPECT_EQ(seen[c.span], c.end) << "second by second";

            for (int64_t s : instants) {
                Start(c.start, c.dse, c.alarmHour, c.alarmMinute, c.alarmSecond);
                At(s * Second);
                EXPECT_EQ(Read(), seen[s]) << "at once, " << s << " s";
                if (c.firstAlarm > 0) {
                    EXPECT_EQ(Alarmed(), s >= c.firstAlarm) << "at once, " << s << " s";
                }
            }
        }
    }
}

TEST_F(RtcDaylightSaving, FallBackComesOnceAndAgainAYearLater) {
    constexpr int64_t ToNextFallBack = 364 * 86400 - 1; // from the second 01:00:00 to 01:59:59 a year on
    for (const TMode& mode : Modes) {
        Mode = mode;
        SCOPED_TRACE(mode.Name);
        for (int64_t chunk : {int64_t(0), int64_t(3601)}) {
            SCOPED_TRACE(chunk ? "in steps of 3601 s" : "at once");
            Start({99, 10, 31, 1, 1, 59, 59}, true);
            At(Second);
            EXPECT_EQ(Read(), (TChipTime{99, 10, 31, 1, 1, 0, 0}));
            At(3600 * Second);
            EXPECT_EQ(Read(), (TChipTime{99, 10, 31, 1, 1, 59, 59}));
            At(3601 * Second);
            EXPECT_EQ(Read(), (TChipTime{99, 10, 31, 1, 2, 0, 0})) << "only once";
            const int64_t end = Second + ToNextFallBack * Second;
            if (chunk)
                for (int64_t t = 3601 * Second + chunk * Second; t < end; t += chunk * Second) At(t);
            At(end);
            EXPECT_EQ(Read(), (TChipTime{0, 10, 29, 1, 1, 59, 59}));
            At(end + Second);
            EXPECT_EQ(Read(), (TChipTime{0, 10, 29, 1, 1, 0, 0})) << "the date changed: back once more";
        }
    }
}

// After the fall-back a write of a time or date register clears the once-only flag; the next
// 01:59:59 then goes back again.
TEST_F(RtcDaylightSaving, WritingTheClockLetsItFallBackAgain) {
    struct { const char* name; uint8_t reg; bool again; } cases[] = {
        {"seconds", 0x00, true},        {"minutes", 0x02, true},     {"hours", 0x04, true},
        {"day of week", 0x06, true},    {"date", 0x07, true},        {"month", 0x08, true},
        {"year", 0x09, true},           {"seconds alarm", 0x01, false}, {"register A", 0x0A, false},
        {"register B", 0x0B, false},    {"CMOS RAM", 0x40, false},
    };
    for (const TMode& mode : Modes) {
        Mode = mode;
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << mode.Name);
            Start({99, 10, 31, 1, 1, 59, 59}, true);
            At(Second);
            ASSERT_EQ(Read(), (TChipTime{99, 10, 31, 1, 1, 0, 0}));
            const uint8_t same = Pc->PeekCmos(c.reg); // the value it holds: only the write counts
            SetCmos(c.reg, same);
            At(3600 * Second);
            At(3601 * Second);
            EXPECT_EQ(Read().Hour, c.again ? 1 : 2);
        }
    }
}

// Stepping the chip back (a clock move) ignores DSE: back across the spring change the time lands
// in the skipped hour, and the fall-back flag stays until a day is stepped back.
TEST_F(RtcDaylightSaving, MovingBackIsThePlainClocksInverse) {
    Start({0, 4, 30, 1, 1, 59, 59}, true);
    At(Second);
    ASSERT_EQ(Read(), (TChipTime{0, 4, 30, 1, 3, 0, 0}));
    Pc->MoveClocks(-10 * 60 * Second);
    EXPECT_EQ(Read(), (TChipTime{0, 4, 30, 1, 2, 50, 0}));

    Start({99, 10, 31, 1, 1, 59, 59}, true);
    At(Second);
    ASSERT_EQ(Read(), (TChipTime{99, 10, 31, 1, 1, 0, 0}));
    Pc->MoveClocks(-30 * 60 * Second);
    EXPECT_EQ(Read(), (TChipTime{99, 10, 31, 1, 0, 30, 0})) << "an hour before counted time's 01:30";
    At((1 + 5400) * Second);
    EXPECT_EQ(Read(), (TChipTime{99, 10, 31, 1, 2, 0, 0})) << "the flag was kept: no second fall-back";
}
