// The once-a-second refresh: when it runs, the order of its calls, what it shows.

#include "ClockFixture.h"

#include "clockwin/ValueText.h"

namespace {
const pc::TCivilTime Noon{2026, 12, 22, 12, 0, 0};
using Log = std::vector<std::string>;
} // namespace

class Refresh : public ClockFixture {
protected:
    void SetUp() override { Boot(Noon); }
};

TEST_F(Refresh, FullRefreshInItsOrder) {
    NextRefresh();
    TakeLog();
    NextRefresh();
    Log log = TakeLog();
    // A refresh that found the second unchanged reads the DOS time only, so drop those.
    while (log.size() >= 2 && log[0] == "int21.2C" && log[1] == "int21.2C") log.erase(log.begin());
    const Log expected = {
        "int21.2C", "int1A.00", "in71",                                                  // time, ticks, check
        "cmos00", "cmos02", "cmos04", "cmos07", "cmos08", "cmos09", "cmos32", "cmos0D",  // the chip
        "int21.2A", "int21.2C",                                                          // DOS date, time
        "int2F.5400", "int2F.5401.0000", "int2F.5401.0000"};                             // the driver
    EXPECT_EQ(log, expected);
}

TEST_F(Refresh, ReadBiosAddsTheBiosCallsAfterDos) {
    SetOption(1, true);
    NextRefresh();
    TakeLog();
    NextRefresh();
    Log log = TakeLog();
    auto at = [&](const char* call) { return std::find(log.begin(), log.end(), call) - log.begin(); };
    ASSERT_LT(at("int1A.04"), long(log.size()));
    EXPECT_LT(at("int21.2A"), at("int1A.04"));
    EXPECT_EQ(at("int1A.04") + 1, at("int1A.02"));
    EXPECT_LT(at("int1A.02"), at("int2F.5400"));
}

TEST_F(Refresh, OnlyWhenTheDosSecondChanges) {
    NextRefresh();
    TakeLog();
    // Idle calls within one DOS second read the DOS time and stop.
    for (int i = 0; i < 5; ++i) App->Idle();
    EXPECT_EQ(TakeLog(), Log(5, "int21.2C"));
}

TEST_F(Refresh, ShowsTheThreeClocks) {
    SetOption(1, true);
    NextRefresh();
    NextRefresh();
    struct { TValueText* f; const char* text; } cases[] = {
        {W->DosDayField, "22"}, {W->DosMonthField, "12"}, {W->DosYearField, "2026"}, {W->DosHourField, "12"},
        {W->DosMinuteField, "00"}, {W->RtcDayField, "22"}, {W->RtcMonthField, "12"}, {W->RtcYearField, "2026"},
        {W->RtcHourField, "12"}, {W->RtcMinuteField, "00"}, {W->BiosDayField, "22"}, {W->BiosYearField, "2026"},
        {W->BiosHourField, "12"}};
    for (const auto& c : cases) EXPECT_EQ(Shown(c.f), c.text);
    // DOS counts its seconds from the ticks, the chip by its own divider: a second apart at most.
    EXPECT_NEAR(std::stoi(Shown(W->DosSecondField)), std::stoi(Shown(W->RtcSecondField)), 1);
}

TEST_F(Refresh, BiosRowShowsDashesWhileReadBiosIsOff) {
    NextRefresh();
    for (TValueText* f : {W->BiosDayField, W->BiosMonthField, W->BiosYearField, W->BiosHourField,
                          W->BiosMinuteField, W->BiosSecondField})
        EXPECT_EQ(Shown(f), "--");
    TakeLog();
    RunSeconds(3);
    for (const auto& call : TakeLog()) EXPECT_NE(call.rfind("int1A.0", 0) == 0 && call != "int1A.00", true) << call;
}

TEST_F(Refresh, YearFieldFromCenturyAndYearBytes) {
    struct { uint8_t century, year; const char* shown; } cases[] = {
        {0x20, 0x00, "2000"}, {0x19, 0x99, "1999"}, {0x00, 0x99, "0099"}, {0x20, 0x1A, "2020"}};
    for (const auto& c : cases) {
        NextRefresh();
        SetCmos(0x32, c.century);
        SetCmos(0x09, c.year);
        NextRefresh();
        EXPECT_EQ(Shown(W->RtcYearField), c.shown);
    }
}

TEST_F(Refresh, CmosReadingsCountsForeignSelectionsOncePerSecond) {
    NextRefresh();
    RunSeconds(5);
    EXPECT_EQ(W->CmosReadings, 0) << "idle with Read Bios off: nobody else touched the chip";
    // Somebody selects another register between two refreshes.
    Pc->OutPort(pc::CmosIndexPort, 0x04);
    NextRefresh();
    EXPECT_EQ(W->CmosReadings, 1);
    SetOption(1, true);  // the BIOS reads leave their own selection every second
    NextRefresh();
    NextRefresh();
    NextRefresh();
    EXPECT_EQ(W->CmosReadings, 3);
}

TEST_F(Refresh, CmosReadingsPast32767ShowsUnsignedAndHoldsAt65535) {
    struct { uint16_t before; uint16_t after; const char* shown; } cases[] = {
        {32767, 32768, "32768"}, {65534, 65535, "65535"}, {65535, 65535, "65535"}};
    for (const auto& c : cases) {
        NextRefresh();
        W->CmosReadings = c.before;
        Pc->OutPort(pc::CmosIndexPort, 0x04);
        NextRefresh();
        EXPECT_EQ(W->CmosReadings, c.after);
        EXPECT_EQ(Shown(W->CmosReadingsField), c.shown);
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
    for (bool readBios : {false, true}) {
        Boot(Noon);
        SetOption(1, readBios);
        NextRefresh();
        NextRefresh();
        // Whatever the refresh does not draw keeps this mark.
        Screen->Fill('X', 0x07);
        const long before = Screen->CellsWritten();
        NextRefresh();
        std::vector<TValueText*> seconds = {W->DosSecondField, W->RtcSecondField};
        // The BIOS reads leave their own chip selection, which the next second counts.
        if (readBios) seconds.insert(seconds.end(), {W->BiosSecondField, W->CmosReadingsField});
        auto inSeconds = [&](int x, int y) {
            for (TValueText* f : seconds) {
                const tv::TPoint o = f->MakeGlobal({0, 0});
                if (y == o.Y && x >= o.X && x < o.X + f->Size.X) return true;
            }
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
