// The host's local time as the program finds it under libfaketime: a summer-time change while it
// runs, and a clock past the years DOS holds.

#include <gtest/gtest.h>

#include <thread>

#include "Vantoro1.h"

using namespace e2e;
using namespace std::chrono_literals;

namespace {

// The program on a faked host clock that starts at Start (local time in Zone) and runs at real
// speed. libfaketime fakes CLOCK_BOOTTIME as it does CLOCK_REALTIME, so both start there.
TVantoro1 OnFakedClock(const std::string& zone, const std::string& start) {
    return TVantoro1({}, VANTORO1_BUILD_DIR, 80, 25, {"env", "TZ=" + zone, "faketime", "-f", "@" + start});
}

bool Started(TVantoro1& app) { return app.Term->WaitForText("Vantoro1", 5s) && app.WaitForField(fld::Day, fld::BiosDate, "--"); }

// Hour and minute of a row pair on one captured screen, as "HH:MM".
std::string HourMinute(const std::vector<std::u32string>& s, int timeRow) {
    return TVantoro1::FieldIn(s, fld::Hour, timeRow) + ":" + TVantoro1::FieldIn(s, fld::Minute, timeRow);
}

std::string Date(const std::vector<std::u32string>& s, int dateRow) {
    return TVantoro1::FieldIn(s, fld::Year, dateRow) + "-" + TVantoro1::FieldIn(s, fld::Month, dateRow) + "-" +
           TVantoro1::FieldIn(s, fld::Day, dateRow);
}

// Both rows show that date and an hour and minute out of Times, on one screen.
bool WaitForRows(TVantoro1& app, const std::string& date, std::initializer_list<const char*> times,
                 std::chrono::milliseconds limit, std::vector<std::u32string>& screen) {
    auto shows = [&](int dateRow, int timeRow) {
        if (Date(screen, dateRow) != date) return false;
        for (const char* t : times)
            if (HourMinute(screen, timeRow) == t) return true;
        return false;
    };
    return app.Term->WaitFor([&] {
        screen = app.Term->Screen();
        return shows(fld::DosDate, fld::DosTime) && shows(fld::RtcDate, fld::RtcTime);
    }, limit);
}

std::string WithoutBlanks(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\n') out += c;
    return out;
}

} // namespace

// Europe/Berlin springs forward on 28 March 2027: 01:59:59 CET is followed by 03:00:00 CEST.
TEST(HostTime, TheRowsFollowASpringForwardChangeAndRestoreLandsAfterIt) {
    TVantoro1 app = OnFakedClock("Europe/Berlin", "2027-03-28 01:59:53");
    ASSERT_TRUE(Started(app));
    std::vector<std::u32string> screen;
    ASSERT_TRUE(WaitForRows(app, "2027-03-28", {"01:59"}, 3s, screen)) << HourMinute(screen, fld::DosTime);
    EXPECT_TRUE(WaitForRows(app, "2027-03-28", {"03:00"}, 12s, screen))
        << "DOS " << HourMinute(screen, fld::DosTime) << ", RTC " << HourMinute(screen, fld::RtcTime);

    app.Term->Keys({"M-s"});  // the eve of 2000, ten seconds out
    ASSERT_TRUE(app.Term->WaitFor([&] { return app.Field(fld::Year, fld::RtcDate) == "1999"; }, 3s));
    std::this_thread::sleep_for(2s);
    app.Term->Keys({"M-r"});
    EXPECT_TRUE(WaitForRows(app, "2027-03-28", {"03:00", "03:01"}, 3s, screen))
        << "DOS " << Date(screen, fld::DosDate) << " " << HourMinute(screen, fld::DosTime) << ", RTC "
        << Date(screen, fld::RtcDate) << " " << HourMinute(screen, fld::RtcTime);

    app.Term->Keys({"M-q"});
    ASSERT_TRUE(app.WaitForExit());
    EXPECT_EQ(app.ExitStatus(), 0);
    EXPECT_EQ(app.Term->ScreenText().find("outside the years"), std::string::npos);
}

TEST(HostTime, AClockAfter2099StartsAtTheLastMomentDosHoldsAndSaysSoAfterTheScreen) {
    TVantoro1 app = OnFakedClock("UTC", "2105-06-01 12:00:00");
    ASSERT_TRUE(Started(app));
    // The chip has no century carry: a second after the start its year reads 2000.
    std::vector<std::u32string> screen;
    EXPECT_TRUE(app.Term->WaitFor([&] {
        screen = app.Term->Screen();
        return Date(screen, fld::RtcDate) == "2000-01-01" && Date(screen, fld::DosDate) == "2100-01-01";
    }, 3s)) << "DOS " << Date(screen, fld::DosDate) << ", RTC " << Date(screen, fld::RtcDate);
    app.Term->Keys({"M-q"});
    ASSERT_TRUE(app.WaitForExit());
    EXPECT_EQ(app.ExitStatus(), 0);
    // The line is wider than the terminal: judged with the wrapping's line ends and blanks dropped.
    const std::string text = app.Term->ScreenText();
    const std::string words = WithoutBlanks(text);
    EXPECT_NE(words.find(WithoutBlanks("vantoro1: the host's clock (2105-06-01 12:00:0")), std::string::npos) << text;
    EXPECT_NE(words.find(WithoutBlanks("is outside the years DOS can hold; the emulated PC started at 2099-12-31 23:59:59")),
              std::string::npos)
        << text;
}
