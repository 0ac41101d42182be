// The window's side of the refresh: what the rows show, when the refresh pauses, and that a
// second later only the seconds are drawn again.

#include "ClockFixture.h"

namespace {
const pc::TCivilTime Noon{2026, 12, 22, 12, 0, 0};
} // namespace

class Refresh : public ClockFixture {
protected:
    void SetUp() override { Boot(Noon); }
};

TEST_F(Refresh, ShowsTheThreeClocks) {
    SetOption(OptionReadBios, true);
    NextRefresh();
    NextRefresh();
    struct { TClockRow row; TClockColumn col; const char* text; } cases[] = {
        {RowDos, ColDay, "22"}, {RowDos, ColMonth, "12"}, {RowDos, ColYear, "2026"}, {RowDos, ColHour, "12"},
        {RowDos, ColMinute, "00"}, {RowRtc, ColDay, "22"}, {RowRtc, ColMonth, "12"}, {RowRtc, ColYear, "2026"},
        {RowRtc, ColHour, "12"}, {RowRtc, ColMinute, "00"}, {RowBios, ColDay, "22"}, {RowBios, ColYear, "2026"},
        {RowBios, ColHour, "12"}};
    for (const auto& c : cases) EXPECT_EQ(Shown(c.row, c.col), c.text) << int(c.row) << "," << int(c.col);
    EXPECT_NEAR(std::stoi(Shown(RowDos, ColSecond)), std::stoi(Shown(RowRtc, ColSecond)), 1);
}

TEST_F(Refresh, BiosRowShowsDashesWhileReadBiosIsOff) {
    NextRefresh();
    for (TClockColumn col : {ColDay, ColMonth, ColYear, ColHour, ColMinute, ColSecond})
        EXPECT_EQ(Shown(RowBios, col), "--") << int(col);
}

TEST_F(Refresh, YearFieldFromCenturyAndYearBytes) {
    struct { uint8_t century, year; const char* shown; } cases[] = {
        {0x20, 0x00, "2000"}, {0x19, 0x99, "1999"}, {0x00, 0x99, "0099"}, {0x20, 0x1A, "2020"}};
    for (const auto& c : cases) {
        NextRefresh();
        SetCmos(0x32, c.century);
        SetCmos(0x09, c.year);
        NextRefresh();
        EXPECT_EQ(Shown(RowRtc, ColYear), c.shown);
    }
}

TEST_F(Refresh, CmosReadingsPast32767ShowsUnsigned) {
    struct { uint16_t before; const char* shown; } cases[] = {{32767, "32768"}, {65534, "65535"}, {65535, "65535"}};
    for (const auto& c : cases) {
        NextRefresh();
        S().SetReadings(c.before);
        Pc->OutPort(pc::CmosIndexPort, 0x04);
        NextRefresh();
        EXPECT_EQ(ShownReadings(), c.shown);
    }
}

TEST_F(Refresh, PausesWhileHelpIsOpenAndStopsOnceClosing) {
    NextRefresh();
    App->HelpInUse = true;
    TakeLog();
    RunSeconds(3);
    EXPECT_TRUE(TakeLog().empty());
    App->HelpInUse = false;
    NextRefresh();
    App->Closing = true;
    TakeLog();
    RunSeconds(3);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(Refresh, ASecondLaterOnlyTheSecondsAreDrawnAgain) {
    const tv::TRect readingsField{22, 15, 30, 16};
    for (bool readBios : {false, true}) {
        Boot(Noon);
        SetOption(OptionReadBios, readBios);
        NextRefresh();
        NextRefresh();
        // Whatever the refresh does not draw keeps this mark.
        Screen->Fill('X', 0x07);
        const long before = Screen->CellsWritten();
        NextRefresh();
        // The fields' rectangles, window-relative.
        const TColumnSpec& sec = ColumnSpecs[ColSecond];
        std::vector<tv::TRect> seconds = {
            {sec.X, sec.CaptionY + 1 + RowDos, sec.X + ColumnWidth, sec.CaptionY + 2 + RowDos},
            {sec.X, sec.CaptionY + 1 + RowRtc, sec.X + ColumnWidth, sec.CaptionY + 2 + RowRtc}};
        // The BIOS reads leave their own chip selection, which the next second counts.
        if (readBios)
            seconds.insert(seconds.end(),
                           {{sec.X, sec.CaptionY + 1 + RowBios, sec.X + ColumnWidth, sec.CaptionY + 2 + RowBios},
                            readingsField});
        const tv::TPoint o = W->MakeGlobal({0, 0});
        auto inSeconds = [&](int x, int y) {
            for (const tv::TRect& r : seconds)
                if (r.Contains({x - o.X, y - o.Y})) return true;
            return false;
        };
        int redrawn = 0;
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 80; ++x)
                if (Screen->At(x, y).Char != 'X') {
                    ++redrawn;
                    EXPECT_TRUE(inSeconds(x, y)) << "drawn at " << x << "," << y << ", Read Bios " << readBios;
                }
        EXPECT_GT(redrawn, 0) << "the DOS second did change";
        EXPECT_LE(Screen->CellsWritten() - before, long(seconds.size()) * 8) << "Read Bios " << readBios;
    }
}
