// The window as built: views at their bounds, texts, Tab order, help contexts, colours.

#include "ClockFixture.h"

#include "clockwin/LabelText.h"
#include "clockwin/ValueText.h"
#include "tv/core/Button.h"
#include "tv/core/CheckBoxes.h"
#include "tv/core/ListBox.h"
#include "tv/core/Palettes.h"
#include "tv/core/RadioButtons.h"
#include "tv/core/ScrollBar.h"

namespace {
const pc::TCivilTime Noon{2026, 12, 22, 12, 0, 0};

enum TKind { Label, Value, Button, List, Scroll, Check, Radio };

// The framework's name for a view's kind, as far as the window uses them.
TKind KindOf(const tv::TView* v) {
    if (dynamic_cast<const TValueText*>(v)) return Value;
    if (dynamic_cast<const TLabelText*>(v)) return Label;
    if (dynamic_cast<const tv::TButton*>(v)) return Button;
    if (dynamic_cast<const tv::TListBox*>(v)) return List;
    if (dynamic_cast<const tv::TScrollBar*>(v)) return Scroll;
    if (dynamic_cast<const tv::TCheckBoxes*>(v)) return Check;
    return Radio;
}

// Every view the window inserts, in the order it inserts them (the Tab order), with its bounds
// and, for a caption or a button, its text.
const struct TInsertion {
    const char* name;
    TKind kind;
    tv::TRect bounds;
    const char* text;
} Insertions[] = {
    {"TestScrollBar", Scroll, {38, 17, 39, 20}, nullptr},
    {"TestList", List, {17, 17, 38, 20}, nullptr},
    {"SecondsScrollBar", Scroll, {58, 17, 59, 20}, nullptr},
    {"SecondsList", List, {55, 17, 58, 20}, nullptr},
    {"SelectTestLabel", Label, {5, 18, 17, 19}, "Select Test"},
    {"SecondsOutLabel", Label, {43, 18, 55, 19}, "Seconds Out"},
    {"DosDateLabel", Label, {5, 3, 15, 4}, "DOS  Date"},
    {"RtcDateLabel", Label, {5, 4, 15, 5}, "RTC  Date"},
    {"BiosDateLabel", Label, {5, 5, 15, 6}, "BIOS Date"},
    {"DayLabel", Label, {16, 2, 24, 3}, "Day"},
    {"MonthLabel", Label, {25, 2, 33, 3}, "Month"},
    {"YearLabel", Label, {34, 2, 42, 3}, "Year"},
    {"DosTimeLabel", Label, {5, 7, 15, 8}, "DOS  Time"},
    {"RtcTimeLabel", Label, {5, 8, 15, 9}, "RTC  Time"},
    {"BiosTimeLabel", Label, {5, 9, 15, 10}, "BIOS Time"},
    {"HourLabel", Label, {16, 6, 24, 7}, "Hour"},
    {"MinutesLabel", Label, {25, 6, 33, 7}, "Minutes"},
    {"SecondsLabel", Label, {34, 6, 42, 7}, "Seconds"},
    {"PowerStatusLabel", Label, {50, 11, 70, 12}, "Power.exe Status"},
    {"CmosReadingsLabel", Label, {8, 15, 33, 16}, "CMOS readings"},
    {"NoticeLabel", Label, {45, 4, 72, 5}, nullptr},
    {"VisitLabel", Label, {45, 5, 72, 6}, "Visit our WEB"},
    {"WebAddressLabel", Label, {45, 6, 72, 7}, nullptr},
    {"DosDayField", Value, {16, 3, 24, 4}, nullptr},
    {"RtcDayField", Value, {16, 4, 24, 5}, nullptr},
    {"DosMonthField", Value, {25, 3, 33, 4}, nullptr},
    {"RtcMonthField", Value, {25, 4, 33, 5}, nullptr},
    {"DosYearField", Value, {34, 3, 42, 4}, nullptr},
    {"RtcYearField", Value, {34, 4, 42, 5}, nullptr},
    {"BiosDayField", Value, {16, 5, 24, 6}, nullptr},
    {"BiosMonthField", Value, {25, 5, 33, 6}, nullptr},
    {"BiosYearField", Value, {34, 5, 42, 6}, nullptr},
    {"BiosHourField", Value, {16, 9, 24, 10}, nullptr},
    {"BiosMinuteField", Value, {25, 9, 33, 10}, nullptr},
    {"BiosSecondField", Value, {34, 9, 42, 10}, nullptr},
    {"DosHourField", Value, {16, 7, 24, 8}, nullptr},
    {"RtcHourField", Value, {16, 8, 24, 9}, nullptr},
    {"DosMinuteField", Value, {25, 7, 33, 8}, nullptr},
    {"RtcMinuteField", Value, {25, 8, 33, 9}, nullptr},
    {"DosSecondField", Value, {34, 7, 42, 8}, nullptr},
    {"RtcSecondField", Value, {34, 8, 42, 9}, nullptr},
    {"CmosReadingsField", Value, {22, 15, 30, 16}, nullptr},
    {"SimulateButton", Button, {32, 11, 48, 15}, "~S~imulate"},
    {"QuitButton", Button, {32, 15, 47, 17}, "~Q~uit"},
    {"HelpIndexButton", Button, {45, 8, 60, 10}, "~H~elp Index"},
    {"OptionBoxes", Check, {5, 11, 30, 14}, nullptr},
    {"PowerButtons", Radio, {50, 12, 70, 16}, nullptr},
};
} // namespace

class WindowLayout : public ClockFixture {
protected:
    void SetUp() override { Boot(Noon); }
    // The view the window inserted under that name; the frame comes before every insertion.
    tv::TView* View(std::string_view name) const {
        for (size_t i = 0; i < std::size(Insertions); ++i)
            if (Insertions[i].name == name) return W->Subviews().at(i + 1);
        ADD_FAILURE() << "no view " << name;
        return nullptr;
    }
};

TEST_F(WindowLayout, CentredOn80x25) {
    EXPECT_EQ(W->MakeGlobal({0, 0}), (tv::TPoint{3, 2}));
    EXPECT_EQ(W->Size, (tv::TPoint{73, 21}));
}

TEST_F(WindowLayout, EveryViewAtItsBoundsInInsertionOrder) {
    const std::vector<tv::TView*>& views = W->Subviews();
    // The frame comes first, then the 47 insertions, in this order.
    ASSERT_EQ(views.size(), std::size(Insertions) + 1);
    for (size_t i = 0; i < std::size(Insertions); ++i) {
        const TInsertion& r = Insertions[i];
        EXPECT_EQ(KindOf(views[i + 1]), r.kind) << r.name;
        EXPECT_EQ(views[i + 1]->GetBounds(), r.bounds) << r.name;
    }
    // The Restore button takes the Simulate button's place, in front of every other view.
    Command(cmSimulate);
    NextRefresh();
    ASSERT_NE(ButtonIn("~R~estore"), nullptr);
    EXPECT_EQ(ButtonIn("~R~estore")->GetBounds(), (tv::TRect{32, 11, 48, 15}));
    EXPECT_EQ(W->Subviews().back(), ButtonIn("~R~estore"));
    EXPECT_EQ(ButtonIn("~S~imulate"), nullptr);
}

TEST_F(WindowLayout, Texts) {
    for (size_t i = 0; i < std::size(Insertions); ++i) {
        const TInsertion& r = Insertions[i];
        if (r.text == nullptr) continue;
        const tv::TView* v = W->Subviews()[i + 1];
        if (const auto* label = dynamic_cast<const TLabelText*>(v)) {
            EXPECT_EQ(label->Text, r.text) << r.name;
        } else if (const auto* button = dynamic_cast<const tv::TButton*>(v)) {
            EXPECT_EQ(button->Title, r.text) << r.name;
        } else {
            ADD_FAILURE() << r.name << " has no text";
        }
    }
    EXPECT_LE(static_cast<TLabelText*>(View("NoticeLabel"))->Text.size(), 27u);
    EXPECT_LE(static_cast<TLabelText*>(View("WebAddressLabel"))->Text.size(), 27u);
}

TEST_F(WindowLayout, InitialScreenBeforeAnyRefresh) {
    // No idle call yet: every value field reads "  00".
    for (const char* name : {"DosDayField", "RtcYearField", "BiosSecondField", "CmosReadingsField"})
        EXPECT_EQ(static_cast<TValueText*>(View(name))->DisplayText(), "  00") << name;
    struct { int col, row; const char* text; } cells[] = {
        {5, 3, "DOS  Date"},   {16, 3, "  00    "},   {16, 2, "Day"},     {45, 5, "Visit our WEB"},
        {5, 11, " [ ] Year 2000 Correction"},          {50, 14, " (\x07) Std"}, {50, 12, " ( ) Not Installed"},
        {17, 17, " Test 1999 -> 2000"}, {17, 19, " Test 2000 -> 2001"},
        {55, 17, " 30"}, {55, 18, " 20"}, {55, 19, " 10"}, {22, 15, "  00"}, {8, 15, "CMOS r"},
    };
    for (const auto& c : cells)
        EXPECT_EQ(ScreenText(c.col, c.row, int(std::string(c.text).size())), c.text) << c.col << "," << c.row;
    EXPECT_EQ(TestList().Focused, 0);
    EXPECT_EQ(SecondsList().Focused, 3);
    EXPECT_EQ(SecondsList().TopItem, 1);
    EXPECT_EQ(Options().Value, 0u);
}

TEST_F(WindowLayout, TabOrderFollowsInsertionBothWays) {
    const std::vector<tv::TView*> order = {View("TestList"), View("SecondsList"), View("SimulateButton"),
                                           View("QuitButton"), View("HelpIndexButton"), View("OptionBoxes"),
                                           View("PowerButtons")};
    ASSERT_EQ(W->Current, View("TestList")) << "the test list has the focus at start";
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
    struct { const char* view; int item; uint16_t context; } cases[] = {
        {"TestList", -1, 2},     {"SecondsList", -1, 2},  {"SimulateButton", -1, 6},
        {"QuitButton", -1, 2},   {"HelpIndexButton", -1, 2},
        {"OptionBoxes", 0, 11},  {"OptionBoxes", 1, 12},  {"OptionBoxes", 2, 13},
        {"PowerButtons", 0, 15}, {"PowerButtons", 1, 16}, {"PowerButtons", 2, 17}, {"PowerButtons", 3, 18},
    };
    for (const auto& c : cases) {
        tv::TView* v = View(c.view);
        v->Select();
        if (c.item >= 0) static_cast<tv::TCluster*>(v)->Sel = c.item;
        EXPECT_EQ(App->GetHelpCtx(), c.context) << c.view << " item " << c.item;
    }
    Command(cmSimulate);
    NextRefresh();
    ASSERT_NE(ButtonIn("~R~estore"), nullptr);
    ButtonIn("~R~estore")->Select();
    EXPECT_EQ(App->GetHelpCtx(), 6) << "the Restore button";
}

TEST_F(WindowLayout, EnterAtStartPressesHelpIndex) {
    Options().Select();
    Screen->PushKey(tv::kbEnter);
    // The help request ends in help or in the error box; either closes on Esc. (A modal view
    // on an in-memory screen with nothing queued would wait forever.)
    Screen->PushKey(tv::kbEsc);
    Pump(12);
    EXPECT_EQ(W->Current, ButtonIn("~H~elp Index"));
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
        EXPECT_EQ(View("DosDateLabel")->MapColor(1), c.palette[69 - 1]);
        EXPECT_EQ(View("DosDayField")->MapColor(1), c.palette[79 - 1]);
        tv::TPoint o = W->MakeGlobal({0, 0});
        EXPECT_EQ(Screen->At(o.X + 5, o.Y + 3).Attr, c.palette[69 - 1]) << (c.arg ? c.arg : "colour");
        EXPECT_EQ(Screen->At(o.X + 17, o.Y + 3).Attr, c.palette[79 - 1]);
    }
    App.reset();
    Boot(Noon);
    EXPECT_EQ(View("DosDateLabel")->MapColor(1), 0x1E) << "yellow on blue";
    EXPECT_EQ(View("DosDayField")->MapColor(1), 0x30) << "black on cyan";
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
    ASSERT_TRUE(S().IsSimulating());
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
