// The window as built: views at their bounds, texts, Tab order, help contexts, colours.

#include "ClockFixture.h"

#include "clockwin/LabelText.h"
#include "clockwin/ValueText.h"
#include "tv/Button.h"
#include "tv/CheckBoxes.h"
#include "tv/ListBox.h"
#include "tv/Palettes.h"
#include "tv/RadioButtons.h"

namespace {
const pc::TCivilTime Noon{2026, 12, 22, 12, 0, 0};
}

class WindowLayout : public ClockFixture {
protected:
    void SetUp() override { Boot(Noon); }
};

TEST_F(WindowLayout, CentredOn80x25) {
    EXPECT_EQ(W->MakeGlobal({0, 0}), (tv::TPoint{3, 2}));
    EXPECT_EQ(W->Size, (tv::TPoint{73, 21}));
}

TEST_F(WindowLayout, EveryViewAtItsBounds) {
    struct { tv::TView* view; tv::TRect bounds; } rows[] = {
        {W->DosDateLabel, {5, 3, 15, 4}},     {W->RtcDateLabel, {5, 4, 15, 5}},
        {W->BiosDateLabel, {5, 5, 15, 6}},    {W->DayLabel, {16, 2, 24, 3}},
        {W->DosDayField, {16, 3, 24, 4}},     {W->RtcDayField, {16, 4, 24, 5}},
        {W->BiosDayField, {16, 5, 24, 6}},    {W->MonthLabel, {25, 2, 33, 3}},
        {W->DosMonthField, {25, 3, 33, 4}},   {W->RtcMonthField, {25, 4, 33, 5}},
        {W->BiosMonthField, {25, 5, 33, 6}},  {W->YearLabel, {34, 2, 42, 3}},
        {W->DosYearField, {34, 3, 42, 4}},    {W->RtcYearField, {34, 4, 42, 5}},
        {W->BiosYearField, {34, 5, 42, 6}},   {W->DosTimeLabel, {5, 7, 15, 8}},
        {W->RtcTimeLabel, {5, 8, 15, 9}},     {W->BiosTimeLabel, {5, 9, 15, 10}},
        {W->HourLabel, {16, 6, 24, 7}},       {W->DosHourField, {16, 7, 24, 8}},
        {W->RtcHourField, {16, 8, 24, 9}},    {W->BiosHourField, {16, 9, 24, 10}},
        {W->MinutesLabel, {25, 6, 33, 7}},    {W->DosMinuteField, {25, 7, 33, 8}},
        {W->RtcMinuteField, {25, 8, 33, 9}},  {W->BiosMinuteField, {25, 9, 33, 10}},
        {W->SecondsLabel, {34, 6, 42, 7}},    {W->DosSecondField, {34, 7, 42, 8}},
        {W->RtcSecondField, {34, 8, 42, 9}},  {W->BiosSecondField, {34, 9, 42, 10}},
        {W->SimulateButton, {32, 11, 48, 15}}, {W->RestoreButton, {32, 11, 48, 15}},
        {W->QuitButton, {32, 15, 47, 17}},    {W->NoticeLabel, {45, 4, 72, 5}},
        {W->VisitLabel, {45, 5, 72, 6}},      {W->WebAddressLabel, {45, 6, 72, 7}},
        {W->HelpIndexButton, {45, 8, 60, 10}}, {W->OptionBoxes, {5, 11, 30, 14}},
        {W->CmosReadingsLabel, {8, 15, 33, 16}}, {W->CmosReadingsField, {22, 15, 30, 16}},
        {W->PowerStatusLabel, {50, 11, 70, 12}}, {W->PowerButtons, {50, 12, 70, 16}},
        {W->SelectTestLabel, {5, 18, 17, 19}}, {W->TestScrollBar, {38, 17, 39, 20}},
        {W->TestList, {17, 17, 38, 20}},      {W->SecondsOutLabel, {43, 18, 55, 19}},
        {W->SecondsScrollBar, {58, 17, 59, 20}}, {W->SecondsList, {55, 17, 58, 20}},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(r.view->GetBounds(), r.bounds) << "view at " << r.bounds.A.X << "," << r.bounds.A.Y;
        EXPECT_EQ(r.view == W->RestoreButton, r.view->Owner == nullptr);
    }
}

TEST_F(WindowLayout, InsertionOrderAndTexts) {
    const std::vector<tv::TView*>& views = W->Subviews();
    // The frame comes first, then the 47 insertions, in this order.
    const std::vector<tv::TView*> expected = {
        W->TestScrollBar, W->TestList, W->SecondsScrollBar, W->SecondsList, W->SelectTestLabel,
        W->SecondsOutLabel, W->DosDateLabel, W->RtcDateLabel, W->BiosDateLabel, W->DayLabel, W->MonthLabel,
        W->YearLabel, W->DosTimeLabel, W->RtcTimeLabel, W->BiosTimeLabel, W->HourLabel, W->MinutesLabel,
        W->SecondsLabel, W->PowerStatusLabel, W->CmosReadingsLabel, W->NoticeLabel, W->VisitLabel,
        W->WebAddressLabel, W->DosDayField, W->RtcDayField, W->DosMonthField, W->RtcMonthField,
        W->DosYearField, W->RtcYearField, W->BiosDayField, W->BiosMonthField, W->BiosYearField,
        W->BiosHourField, W->BiosMinuteField, W->BiosSecondField, W->DosHourField, W->RtcHourField,
        W->DosMinuteField, W->RtcMinuteField, W->DosSecondField, W->RtcSecondField, W->CmosReadingsField,
        W->SimulateButton, W->QuitButton, W->HelpIndexButton, W->OptionBoxes, W->PowerButtons};
    ASSERT_EQ(views.size(), expected.size() + 1);
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(views[i + 1], expected[i]) << "insertion " << i;

    struct { TLabelText* label; const char* text; } labels[] = {
        {W->DosDateLabel, "DOS  Date"}, {W->RtcDateLabel, "RTC  Date"}, {W->BiosDateLabel, "BIOS Date"},
        {W->DayLabel, "Day"}, {W->MonthLabel, "Month"}, {W->YearLabel, "Year"},
        {W->DosTimeLabel, "DOS  Time"}, {W->RtcTimeLabel, "RTC  Time"}, {W->BiosTimeLabel, "BIOS Time"},
        {W->HourLabel, "Hour"}, {W->MinutesLabel, "Minutes"}, {W->SecondsLabel, "Seconds"},
        {W->VisitLabel, "Visit our WEB"}, {W->PowerStatusLabel, "Power.exe Status"},
        {W->CmosReadingsLabel, "CMOS readings"}, {W->SelectTestLabel, "Select Test"},
        {W->SecondsOutLabel, "Seconds Out"}};
    for (const auto& l : labels) EXPECT_EQ(l.label->Text, l.text);
    EXPECT_LE(W->NoticeLabel->Text.size(), 27u);
    EXPECT_LE(W->WebAddressLabel->Text.size(), 27u);
}

TEST_F(WindowLayout, InitialScreenBeforeAnyRefresh) {
    // No idle call yet: every value field reads "  00".
    for (TValueText* f : {W->DosDayField, W->RtcYearField, W->BiosSecondField, W->CmosReadingsField})
        EXPECT_EQ(f->DisplayText(), "  00");
    struct { int col, row; const char* text; } cells[] = {
        {5, 3, "DOS  Date"},   {16, 3, "  00    "},   {16, 2, "Day"},     {45, 5, "Visit our WEB"},
        {5, 11, " [ ] Year 2000 Correction"},          {50, 14, " (\x07) Std"}, {50, 12, " ( ) Not Installed"},
        {17, 17, " Test 1999 -> 2000"}, {17, 19, " Test 2000 -> 2001"},
        {55, 17, " 30"}, {55, 18, " 20"}, {55, 19, " 10"}, {22, 15, "  00"}, {8, 15, "CMOS r"},
    };
    for (const auto& c : cells)
        EXPECT_EQ(ScreenText(c.col, c.row, int(std::string(c.text).size())), c.text) << c.col << "," << c.row;
    EXPECT_EQ(W->TestList->Focused, 0);
    EXPECT_EQ(W->SecondsList->Focused, 3);
    EXPECT_EQ(W->SecondsList->TopItem, 1);
    EXPECT_EQ(W->OptionBoxes->Value, 0u);
}

TEST_F(WindowLayout, TabOrderFollowsInsertionBothWays) {
    const std::vector<tv::TView*> order = {W->TestList, W->SecondsList, W->SimulateButton, W->QuitButton,
                                           W->HelpIndexButton, W->OptionBoxes, W->PowerButtons};
    ASSERT_EQ(W->Current, W->TestList) << "the test list has the focus at start";
    for (size_t i = 1; i <= order.size(); ++i) {
        Key(tv::kbTab);
        EXPECT_EQ(W->Current, order[i % order.size()]) << "Tab " << i;
    }
    for (size_t i = order.size(); i-- > 0;) {
        Key(tv::kbShiftTab);
        EXPECT_EQ(W->Current, order[i]) << "Shift-Tab to " << i;
    }
}

TEST_F(WindowLayout, HelpContextOfEachFocusedControl) {
    struct { tv::TView* view; int item; uint16_t context; } cases[] = {
        {W->TestList, -1, 2},     {W->SecondsList, -1, 2},  {W->SimulateButton, -1, 6},
        {W->QuitButton, -1, 2},   {W->HelpIndexButton, -1, 2},
        {W->OptionBoxes, 0, 11},  {W->OptionBoxes, 1, 12},  {W->OptionBoxes, 2, 13},
        {W->PowerButtons, 0, 15}, {W->PowerButtons, 1, 16}, {W->PowerButtons, 2, 17}, {W->PowerButtons, 3, 18},
    };
    for (const auto& c : cases) {
        c.view->Select();
        if (c.item >= 0) static_cast<tv::TCluster*>(c.view)->Sel = c.item;
        EXPECT_EQ(App->GetHelpCtx(), c.context) << "item " << c.item;
    }
    EXPECT_EQ(W->RestoreButton->HelpCtx, 6);
}

TEST_F(WindowLayout, EnterAtStartPressesHelpIndex) {
    W->OptionBoxes->Select();
    Screen->PushKey(tv::kbEnter);
    // The help request ends in help or in the error box; either closes on Esc. (A modal view
    // on an in-memory screen with nothing queued would wait forever.)
    Screen->PushKey(tv::kbEsc);
    Pump(12);
    EXPECT_EQ(W->Current, W->HelpIndexButton);
    EXPECT_FALSE(App->HelpInUse);
    EXPECT_FALSE(App->Closing);
}

TEST_F(WindowLayout, LabelAndValueColoursInEachPalette) {
    struct { const char* arg; const uint8_t* palette; } cases[] = {
        {nullptr, tv::CAppColor}, {"M", tv::CAppMonochrome}, {"B", tv::CAppBlackWhite}};
    for (const auto& c : cases) {
        App.reset();
        Boot(Noon, true, 0x02, c.arg);
        // Labels use the blue dialog's static-text entry, values the cluster's normal entry.
        EXPECT_EQ(W->DosDateLabel->MapColor(1), c.palette[69 - 1]);
        EXPECT_EQ(W->DosDayField->MapColor(1), c.palette[79 - 1]);
        tv::TPoint o = W->MakeGlobal({0, 0});
        EXPECT_EQ(Screen->At(o.X + 5, o.Y + 3).Attr, c.palette[69 - 1]) << (c.arg ? c.arg : "colour");
        EXPECT_EQ(Screen->At(o.X + 17, o.Y + 3).Attr, c.palette[79 - 1]);
    }
    App.reset();
    Boot(Noon);
    EXPECT_EQ(W->DosDateLabel->MapColor(1), 0x1E) << "yellow on blue";
    EXPECT_EQ(W->DosDayField->MapColor(1), 0x30) << "black on cyan";
}

TEST_F(WindowLayout, WholeScreenInTheChosenPaletteFromTheStart) {
    // The desktop and status line were first drawn before the palette was chosen and before
    // the window enabled cmClose; the screen is redrawn once both are settled.
    EXPECT_EQ(Screen->At(0, 1).Attr, 0x71) << "desktop pattern";
    EXPECT_EQ(Screen->At(0, 1).Char, 0xB0);
    EXPECT_EQ(Screen->Text(0, 24, 12), " Alt-Q Quit ");
    EXPECT_EQ(Screen->At(1, 24).Attr, 0x74) << "Alt-Q drawn enabled, in the shortcut colour";
    EXPECT_EQ(Screen->At(7, 24).Attr, 0x70);
    EXPECT_EQ(Screen->At(0, 0).Attr, tv::CAppColor[1]) << "menu bar";
}

TEST_F(WindowLayout, HelpEndsInUseEvenWhenAnExceptionLeavesIt) {
    // While help is open a simulation keeps its tick counter fed; make that read throw.
    Command(cmSimulate);
    NextRefresh();
    ASSERT_TRUE(W->Simulating);
    Trace->FailInterrupts = true;
    Screen->PushKey(tv::kbF1);
    EXPECT_THROW(Pump(), std::runtime_error);
    EXPECT_FALSE(App->HelpInUse) << "left help by the exception";
    Trace->FailInterrupts = false;
    // Help can be asked for again: it opens (or shows its error box) and closes on Esc.
    Screen->PushKey(tv::kbF1);
    Screen->PushKey(tv::kbEsc);
    Pump(12);
    EXPECT_FALSE(App->HelpInUse);
    EXPECT_FALSE(App->Closing);
}

// Cut to fit a 60x18 terminal, the window keeps its whole frame: no label, button or button
// shadow is drawn over its right or bottom line, whatever palette draws it.
TEST_F(WindowLayout, CutTo60x18TheFrameStaysWhole) {
    for (const char* palette : {static_cast<const char*>(nullptr), "M", "B"}) {
        Boot(Noon, true, pc::power::StateStd, palette);
        Screen->PushResize(60, 18);
        Pump();
        NextRefresh();
        const tv::TPoint a = W->MakeGlobal({0, 0});
        const tv::TPoint b = W->MakeGlobal({W->Size.X - 1, W->Size.Y - 1});
        const std::string name = palette != nullptr ? palette : "colour";
        ASSERT_LT(W->Size.X, 73) << name << ": the window is cut";
        ASSERT_LT(W->Size.Y, 21) << name;
        ASSERT_LE(b.X, 59) << name;
        ASSERT_LE(b.Y, 16) << name;
        EXPECT_EQ(Screen->At(a.X, a.Y).Char, 0xC9) << name;
        EXPECT_EQ(Screen->At(b.X, a.Y).Char, 0xBB) << name;
        EXPECT_EQ(Screen->At(a.X, b.Y).Char, 0xC8) << name;
        EXPECT_EQ(Screen->At(b.X, b.Y).Char, 0xBC) << name;
        const uint8_t frameAttr = Screen->At(a.X, a.Y + 1).Attr;
        for (int y = a.Y + 1; y < b.Y; ++y) {
            EXPECT_EQ(Screen->At(a.X, y).Char, 0xBA) << name << ": left line, row " << y;
            EXPECT_EQ(Screen->At(b.X, y).Char, 0xBA) << name << ": right line, row " << y;
            EXPECT_EQ(Screen->At(b.X, y).Attr, frameAttr) << name << ": right line, row " << y;
        }
        for (int x = a.X + 1; x < b.X; ++x) {
            EXPECT_EQ(Screen->At(x, b.Y).Char, 0xCD) << name << ": bottom line, column " << x;
            EXPECT_EQ(Screen->At(x, b.Y).Attr, frameAttr) << name << ": bottom line, column " << x;
        }
        // Inside, the window still shows what fits.
        EXPECT_EQ(ScreenText(5, 3, 9), "DOS  Date") << name;
    }
}
