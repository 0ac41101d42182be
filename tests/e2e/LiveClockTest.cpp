// The live clocks on a real terminal: real time on every row, each rollover test watched from its
// eve to the new day, the restore, duplicate requests, the power driver and the CMOS counter.

#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <set>
#include <thread>

#include "Vantoro1.h"

using namespace e2e;
using namespace std::chrono_literals;

namespace {

struct TDateTime {
    int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
};

int Num(const std::string& s) {
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoi(s);
}

// The date and time a row pair shows on one captured screen.
TDateTime ShownIn(const std::vector<std::u32string>& s, int dateRow, int timeRow) {
    auto f = [&](int col, int row) { return Num(TVantoro1::FieldIn(s, col, row)); };
    return {f(fld::Year, dateRow), f(fld::Month, dateRow), f(fld::Day, dateRow),
            f(fld::Hour, timeRow), f(fld::Minute, timeRow), f(fld::Second, timeRow)};
}

TDateTime Shown(TVantoro1& app, int dateRow, int timeRow) { return ShownIn(app.Term->Screen(), dateRow, timeRow); }

std::time_t AsLocal(const TDateTime& t) {
    std::tm tm{};
    tm.tm_year = t.Year - 1900;
    tm.tm_mon = t.Month - 1;
    tm.tm_mday = t.Day;
    tm.tm_hour = t.Hour;
    tm.tm_min = t.Minute;
    tm.tm_sec = t.Second;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

// The row shows the host's local time now, give or take two seconds.
bool ShowsRealTime(TVantoro1& app, int dateRow, int timeRow) {
    TDateTime t = Shown(app, dateRow, timeRow);
    if (t.Year < 1970) return false;
    long diff = long(std::time(nullptr) - AsLocal(t));
    return diff >= -2 && diff <= 2;
}

bool WaitForRealTime(TVantoro1& app, int dateRow, int timeRow, std::chrono::milliseconds limit = 3s) {
    return app.Term->WaitFor([&] { return ShowsRealTime(app, dateRow, timeRow); }, limit);
}

bool Is(const TDateTime& t, int y, int mo, int d, int h, int mi, int s) {
    return t.Year == y && t.Month == mo && t.Day == d && t.Hour == h && t.Minute == mi && t.Second == s;
}

std::string Describe(const TDateTime& t) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second);
    return buf;
}

bool Started(TVantoro1& app) {
    return app.Term->WaitForText("Vantoro1", 5s) && app.WaitForField(fld::Day, fld::BiosDate, "--");
}

// Focus moves from the test list (the focus at start) to the option boxes: four Tabs past
// the seconds list, Simulate, Quit and Help Index.
void TabToOptions(TVantoro1& app) { app.Term->Keys({"Tab", "Tab", "Tab", "Tab", "Tab"}); }

} // namespace

TEST(LiveClock, DosAndRtcFollowTheRealTimeAndBiosWaitsForItsOption) {
    TVantoro1 app;
    ASSERT_TRUE(Started(app));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(WaitForRealTime(app, fld::DosDate, fld::DosTime)) << Describe(Shown(app, fld::DosDate, fld::DosTime));
        EXPECT_TRUE(WaitForRealTime(app, fld::RtcDate, fld::RtcTime)) << Describe(Shown(app, fld::RtcDate, fld::RtcTime));
        std::this_thread::sleep_for(1s);
    }
    for (int col : {fld::Day, fld::Month, fld::Year})
        EXPECT_EQ(app.Field(col, fld::BiosDate), "--");
    for (int col : {fld::Hour, fld::Minute, fld::Second})
        EXPECT_EQ(app.Field(col, fld::BiosTime), "--");
    // The seconds move: two readings a little over a second apart differ.
    std::string before = app.Field(fld::Second, fld::DosTime);
    EXPECT_TRUE(app.Term->WaitFor([&] { return app.Field(fld::Second, fld::DosTime) != before; }, 2500ms));

    TabToOptions(app);
    app.Term->Keys({"Down", "Space"});  // "Read Bios"
    EXPECT_TRUE(WaitForRealTime(app, fld::BiosDate, fld::BiosTime)) << Describe(Shown(app, fld::BiosDate, fld::BiosTime));
    app.Term->Keys({"Space"});
    EXPECT_TRUE(app.WaitForField(fld::Second, fld::BiosTime, "--", 3000));
    EXPECT_EQ(app.Field(fld::Year, fld::BiosDate), "--");
}

struct TRollover {
    int Test;              // item of the test list
    TDateTime Eve;         // at 23:59:57, three seconds out
    TDateTime NewDay;      // the date each clock's own logic gives at midnight
    int PlainRtcYear;      // what the chip shows with no century correction
};
void PrintTo(const TRollover& r, std::ostream* os) {
    *os << "test " << r.Test << ", eve " << r.Eve.Year << "-" << r.Eve.Month << "-" << r.Eve.Day;
}

const TRollover Rollovers[] = {
    {0, {1999, 12, 31}, {2000, 1, 1}, 1900}, {1, {2000, 2, 28}, {2000, 2, 29}, 2000},
    {2, {2000, 12, 31}, {2001, 1, 1}, 2001}, {3, {2001, 12, 31}, {2002, 1, 1}, 2002},
    {4, {2002, 12, 31}, {2003, 1, 1}, 2003}, {5, {2003, 12, 31}, {2004, 1, 1}, 2004},
    {6, {2004, 2, 28}, {2004, 2, 29}, 2004},
};

class Rollover : public ::testing::TestWithParam<std::tuple<TRollover, bool>> {};

TEST_P(Rollover, WatchedFromTheEveToTheNewDayAndRestored) {
    const auto [r, changeDos] = GetParam();
    TVantoro1 app;
    ASSERT_TRUE(Started(app));
    for (int i = 0; i < r.Test; ++i) app.Term->Keys({"Down"});
    app.Term->Keys({"Tab", "Down", "Down", "Down"});  // seconds out: "10" -> "3"
    app.Term->Keys({"Tab", "Tab", "Tab", "Tab", "Down", "Space"});  // "Read Bios"
    if (changeDos) app.Term->Keys({"Down", "Space"});               // "Change DOS date"
    // The options take effect at the next refresh: wait for the BIOS row to appear first.
    ASSERT_TRUE(WaitForRealTime(app, fld::BiosDate, fld::BiosTime));
    if (changeDos) std::this_thread::sleep_for(1100ms);
    app.Term->Keys({"M-s"});

    const TDateTime& e = r.Eve;
    auto atEve = [&](const TDateTime& t) { return Is(t, e.Year, e.Month, e.Day, 23, 59, 57); };
    // The RTC and BIOS rows come from the same refresh: judge them on one captured screen.
    std::vector<std::u32string> eve;
    ASSERT_TRUE(app.Term->WaitFor([&] { eve = app.Term->Screen(); return atEve(ShownIn(eve, fld::RtcDate, fld::RtcTime)); }, 3s))
        << Describe(ShownIn(eve, fld::RtcDate, fld::RtcTime));
    EXPECT_TRUE(atEve(ShownIn(eve, fld::BiosDate, fld::BiosTime))) << Describe(ShownIn(eve, fld::BiosDate, fld::BiosTime));
    if (changeDos) {
        // DOS reads a time it was just set to a few hundredths short: its row catches up at once.
        EXPECT_TRUE(app.Term->WaitFor([&] { return atEve(Shown(app, fld::DosDate, fld::DosTime)); }, 1s))
            << Describe(Shown(app, fld::DosDate, fld::DosTime));
    } else {
        EXPECT_TRUE(ShowsRealTime(app, fld::DosDate, fld::DosTime)) << Describe(Shown(app, fld::DosDate, fld::DosTime));
    }
    EXPECT_NE(app.At(32, 12, 16).find("Restore"), std::string::npos);

    const TDateTime& n = r.NewDay;
    auto pastMidnight = [&](int dateRow, int timeRow, int year) {
        TDateTime t = Shown(app, dateRow, timeRow);
        return t.Year == year && t.Month == n.Month && t.Day == n.Day && t.Hour == 0 && t.Minute == 0 && t.Second <= 2;
    };
    ASSERT_TRUE(app.Term->WaitFor([&] { return pastMidnight(fld::RtcDate, fld::RtcTime, r.PlainRtcYear); }, 6s))
        << Describe(Shown(app, fld::RtcDate, fld::RtcTime));
    // The BIOS takes the century byte as it stands, so it shows what the chip shows.
    EXPECT_TRUE(app.Term->WaitFor([&] { return pastMidnight(fld::BiosDate, fld::BiosTime, r.PlainRtcYear); }, 2s))
        << Describe(Shown(app, fld::BiosDate, fld::BiosTime));
    if (changeDos) {
        EXPECT_TRUE(app.Term->WaitFor([&] { return pastMidnight(fld::DosDate, fld::DosTime, n.Year); }, 2s))
            << Describe(Shown(app, fld::DosDate, fld::DosTime));
    }

    app.Term->Keys({"M-r"});
    EXPECT_TRUE(WaitForRealTime(app, fld::RtcDate, fld::RtcTime, 2s)) << Describe(Shown(app, fld::RtcDate, fld::RtcTime));
    EXPECT_TRUE(WaitForRealTime(app, fld::DosDate, fld::DosTime, 2s)) << Describe(Shown(app, fld::DosDate, fld::DosTime));
    EXPECT_TRUE(WaitForRealTime(app, fld::BiosDate, fld::BiosTime, 2s)) << Describe(Shown(app, fld::BiosDate, fld::BiosTime));
    EXPECT_NE(app.At(32, 12, 16).find("Simulate"), std::string::npos);
    app.Term->Keys({"M-q"});
    EXPECT_TRUE(app.WaitForExit());
    EXPECT_EQ(app.ExitStatus(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryTest, Rollover, ::testing::Combine(::testing::ValuesIn(Rollovers), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<TRollover, bool>>& Param) {
        return "Test" + std::to_string(std::get<0>(Param.param).Test) +
               (std::get<1>(Param.param) ? "_ChangeDos" : "_RtcOnly");
    });

TEST(LiveClock, CenturyCorrectionShows1900ForOneRefreshThen2000) {
    TVantoro1 app;
    ASSERT_TRUE(Started(app));
    app.Term->Keys({"Tab", "Down", "Down", "Down"});                     // "3" seconds out
    app.Term->Keys({"Tab", "Tab", "Tab", "Tab", "Space"});               // "Year 2000 Correction"
    std::this_thread::sleep_for(1100ms);
    EXPECT_EQ(app.Field(22, 15), "00") << "nothing has touched the chip yet";
    app.Term->Keys({"M-s"});
    ASSERT_TRUE(app.Term->WaitFor([&] { return app.Field(fld::Year, fld::RtcDate) == "1999"; }, 3s));
    // Start: the BIOS set the chip, so one disturbed second.
    EXPECT_TRUE(app.Term->WaitFor([&] { return app.Field(22, 15) == "01"; }, 2500ms)) << app.Field(22, 15);
    // Every state the RTC row shows until the corrected century appears, each judged on one
    // captured screen so that year and seconds come from one refresh. The chip's seconds and the
    // DOS seconds that trigger the refresh are not in step, so the row may skip a chip second.
    std::set<int> secondsAt1900;
    TDateTime t;
    ASSERT_TRUE(app.Term->WaitFor([&] {
        t = Shown(app, fld::RtcDate, fld::RtcTime);
        if (t.Year == 1900) secondsAt1900.insert(t.Second);
        return t.Year == 2000;
    }, 8s)) << Describe(t);
    ASSERT_EQ(secondsAt1900.size(), 1u) << "1900 shows for exactly one refresh";
    const int at1900 = *secondsAt1900.begin();
    EXPECT_LE(at1900, 1);
    // A refresh comes at each change of the DOS second, which may fall either side of the chip's.
    EXPECT_TRUE(t.Second >= at1900 && t.Second <= at1900 + 2) << Describe(t);
    // The century write left register 32h selected: one more.
    EXPECT_TRUE(app.Term->WaitFor([&] { return app.Field(22, 15) == "02"; }, 2500ms)) << app.Field(22, 15);
    app.Term->Keys({"M-r"});
    EXPECT_TRUE(app.Term->WaitFor([&] { return app.Field(22, 15) == "03"; }, 2500ms)) << app.Field(22, 15);
    std::this_thread::sleep_for(2500ms);
    EXPECT_EQ(app.Field(22, 15), "03") << "idle with Read Bios unchecked counts nothing";
}

TEST(LiveClock, DuplicateRequestsChangeNothing) {
    TVantoro1 app;
    ASSERT_TRUE(Started(app));
    // Restore without a simulation: the rows stay on the real time and Simulate stays.
    app.Term->Keys({"M-r"});
    std::this_thread::sleep_for(1500ms);
    EXPECT_TRUE(ShowsRealTime(app, fld::RtcDate, fld::RtcTime));
    EXPECT_NE(app.At(32, 12, 16).find("Simulate"), std::string::npos);

    app.Term->Keys({"Tab", "Up", "Up", "Up"});  // seconds out "60": 23:59:00
    app.Term->Keys({"M-s"});
    ASSERT_TRUE(app.Term->WaitFor([&] { return Is(Shown(app, fld::RtcDate, fld::RtcTime), 1999, 12, 31, 23, 59, 0); }, 3s))
        << Describe(Shown(app, fld::RtcDate, fld::RtcTime));
    std::this_thread::sleep_for(2200ms);
    app.Term->Keys({"M-s"});
    std::this_thread::sleep_for(1500ms);
    TDateTime t = Shown(app, fld::RtcDate, fld::RtcTime);
    EXPECT_TRUE(t.Year == 1999 && t.Minute == 59 && t.Second >= 3) << "the second Simulate moved the clock: " << Describe(t);
    EXPECT_NE(app.At(32, 12, 16).find("Restore"), std::string::npos);
    app.Term->Keys({"M-r"});
    EXPECT_TRUE(WaitForRealTime(app, fld::RtcDate, fld::RtcTime, 2s));
}

TEST(LiveClock, PowerButtonsFollowTheDriver) {
    TVantoro1 app;
    ASSERT_TRUE(Started(app));
    auto selected = [&]() -> std::string {
        const char* names[] = {"Not Installed", "Deactivated", "Std", "Adv"};
        for (int i = 0; i < 4; ++i)
            if (app.At(52, 12 + i, 1) == "\u2022") return names[i];
        return "none";
    };
    EXPECT_EQ(selected(), "Std");
    app.Term->Keys({"Tab", "Tab", "Tab", "Tab", "Tab", "Tab"});  // the radio buttons
    struct { const char* key; const char* then; } steps[] = {
        {"Down", "Adv"}, {"Up", "Std"}, {"Up", "Deactivated"}, {"Up", "Deactivated"},  // "Not Installed" falls back
    };
    for (const auto& s : steps) {
        app.Term->Keys({s.key});
        std::this_thread::sleep_for(2200ms);
        EXPECT_EQ(selected(), s.then) << "after " << s.key;
    }
}

TEST(LiveClock, SignalDuringASimulationEndsInGoodOrder) {
    for (int sig : {SIGTERM, SIGHUP, SIGQUIT}) {
        TVantoro1 app;
        ASSERT_TRUE(Started(app));
        app.Term->Keys({"M-s"});
        ASSERT_TRUE(app.Term->WaitFor([&] { return app.Field(fld::Year, fld::RtcDate) == "1999"; }, 3s));
        app.Signal(sig);
        ASSERT_TRUE(app.WaitForExit()) << "signal " << sig;
        EXPECT_EQ(app.ExitStatus(), 0) << "signal " << sig;
        EXPECT_EQ(app.Term->Format("#{alternate_on}"), "0");
        EXPECT_EQ(app.Term->Format("#{cursor_flag}"), "1");
        EXPECT_EQ(app.Term->Format("#{mouse_any_flag}"), "0");
        std::string stty = app.SttyAfterExit();
        EXPECT_EQ(stty.find("-echo "), std::string::npos) << stty;
        EXPECT_EQ(stty.find("-icanon"), std::string::npos) << stty;
    }
}

// Sizes no terminal has, set on the pseudo-terminal itself (tmux caps its own windows), at the
// start and during a simulation: the tool goes on and puts the clocks back as ever.
TEST(LiveClock, HugeTerminalSizesAtTheStartAndDuringASimulation) {
    TVantoro1 app({}, VANTORO1_BUILD_DIR, 80, 25, {"sh", "-c", "stty cols 65535 rows 65535; exec \"$0\" \"$@\""});
    // tmux shows only its own 80x25 of the larger screen: the window is read at 80x25.
    std::this_thread::sleep_for(1s);
    ASSERT_FALSE(app.Exited()) << app.Term->ScreenText();
    ASSERT_TRUE(app.Term->SetPtySize(80, 25));
    ASSERT_TRUE(Started(app)) << app.Term->ScreenText();
    app.Term->Keys({"M-s"});
    ASSERT_TRUE(app.Term->WaitFor([&] { return app.Field(fld::Year, fld::RtcDate) == "1999"; }, 3s));
    for (const auto& [cols, rows] : {std::pair{65535, 65535}, {65535, 80}, {40000, 80}, {80, 65535}}) {
        ASSERT_TRUE(app.Term->SetPtySize(cols, rows));
        std::this_thread::sleep_for(500ms);
        ASSERT_FALSE(app.Exited()) << cols << "x" << rows << "\n" << app.Term->ScreenText();
    }
    ASSERT_TRUE(app.Term->SetPtySize(80, 25));
    EXPECT_TRUE(app.Term->WaitFor([&] { return app.At(5, 3, 9) == "DOS  Date"; }, 5s)) << app.Term->ScreenText();
    EXPECT_EQ(app.Field(fld::Year, fld::RtcDate), "1999");
    app.Term->Keys({"M-r"});
    EXPECT_TRUE(app.Term->WaitFor([&] { return app.Field(fld::Year, fld::RtcDate) != "1999"; }, 3s));
    app.Term->Keys({"M-q"});
    ASSERT_TRUE(app.WaitForExit());
    EXPECT_EQ(app.ExitStatus(), 0);
}

// Alt+S, Alt+R and Alt+Q as terminals send them: Esc and the letter, or the letter with its high
// bit set (8-bit meta, xterm's and mlterm's default), as a UTF-8 character or, in an 8-bit
// locale, as the byte.
struct TAltForm {
    const char* Name;
    std::vector<std::string> Launcher;
    std::string S, R, Q, H;   // H: Alt and the Help Index button's hot letter
};
void PrintTo(const TAltForm& f, std::ostream* os) { *os << f.Name; }

class AltForms : public testing::TestWithParam<TAltForm> {};

TEST_P(AltForms, StartRestoreAndQuit) {
    const TAltForm& f = GetParam();
    TVantoro1 app({}, VANTORO1_BUILD_DIR, 80, 25, f.Launcher);
    ASSERT_TRUE(Started(app)) << app.Term->ScreenText();
    // The hot letter of a control as well as the status line's keys.
    app.Term->Bytes(f.H);
    EXPECT_TRUE(app.Term->WaitForText("VANTORO1 HELP", 3s)) << app.Term->ScreenText();
    app.Term->Keys({"Escape"});
    EXPECT_TRUE(app.Term->WaitFor([&] { return app.Term->ScreenText().find("VANTORO1 HELP") == std::string::npos; }, 3s));
    app.Term->Bytes(f.S);
    EXPECT_TRUE(app.Term->WaitFor([&] { return app.Field(fld::Year, fld::RtcDate) == "1999"; }, 3s))
        << app.Term->ScreenText();
    app.Term->Bytes(f.R);
    EXPECT_TRUE(app.Term->WaitFor([&] {
        const std::string y = app.Field(fld::Year, fld::RtcDate);
        return !y.empty() && y != "1999";
    }, 3s)) << app.Term->ScreenText();
    app.Term->Bytes(f.Q);
    ASSERT_TRUE(app.WaitForExit());
    EXPECT_EQ(app.ExitStatus(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, AltForms,
    testing::Values(TAltForm{"EscAndLetter", {}, "\x1bs", "\x1br", "\x1bq", "\x1bh"},
                    TAltForm{"MetaUtf8", {}, "\xc3\xb3", "\xc3\xb2", "\xc3\xb1", "\xc3\xa8"},
                    TAltForm{"MetaByteInC", {"env", "LANG=C", "LC_ALL=C"}, "\xf3", "\xf2", "\xf1", "\xe8"},
                    // mlterm sends UTF-8 whatever the locale.
                    TAltForm{"MetaUtf8InC", {"env", "LANG=C", "LC_ALL=C"}, "\xc3\xb3", "\xc3\xb2", "\xc3\xb1", "\xc3\xa8"}),
    [](const testing::TestParamInfo<TAltForm>& i) { return std::string(i.param.Name); });
