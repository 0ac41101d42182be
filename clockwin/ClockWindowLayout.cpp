// Building the clock window: every view at its place, in the order that is also the Tab order.

#include "clockwin/ClockWindow.h"

#include "clockwin/ClockState.h"
#include "clockwin/LabelText.h"
#include "clockwin/ValueText.h"
#include "services/Cmos.h"
#include "services/TickCounter.h"
#include "tv/Button.h"
#include "tv/CheckBoxes.h"
#include "tv/Collection.h"
#include "tv/ListBox.h"
#include "tv/RadioButtons.h"
#include "tv/SItem.h"
#include "tv/ScrollBar.h"

using tv::TRect;

const char* const TestNames[7] = {
    "Test 1999 -> 2000", "Test 2000 Leap Year", "Test 2000 -> 2001", "Test 2001 -> 2002",
    "Test 2002 -> 2003", "Test 2003 -> 2004", "Test 2004 Leap Year"};
const char* const SecondsTexts[7] = {"60", "30", "20", "10", "8", "5", "3"};

namespace {
// The blue dialog's colours, entry 30 doubled onto 92.
const uint8_t CClockWindow[32] = {
    64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79,
    80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 92, 94, 95};

TLabelText* Label(int ax, int ay, int bx, int by, const char* text) {
    return new TLabelText(TRect(ax, ay, bx, by), text);
}
TValueText* Value(int ax, int ay, int bx, int by) { return new TValueText(TRect(ax, ay, bx, by)); }
} // namespace

void TClockWindow::InitRefreshState() {
    LastSecond = 0;
    OwnedTickCounter = std::make_unique<TTickCounter>(Machine);
    TickCounter = OwnedTickCounter.get();
    CmosSnapshot = ReadCmosReg(Machine, 0x0D);
    CmosReadings = 0;
}

TClockWindow::TClockWindow(pc::TMachine& M)
    : tv::TDialog(TRect(1, 1, 74, 22), "Vantoro1"), Machine(M) {
    // The dialog's own set-up touches no clock, so the refresh state may follow it.
    InitRefreshState();
    Options |= tv::ofCentered;
    HelpCtx = hcClockWindow;

    DosDateLabel = Label(5, 3, 15, 4, "DOS  Date");
    RtcDateLabel = Label(5, 4, 15, 5, "RTC  Date");
    BiosDateLabel = Label(5, 5, 15, 6, "BIOS Date");
    DayLabel = Label(16, 2, 24, 3, "Day");
    DosDayField = Value(16, 3, 24, 4);
    RtcDayField = Value(16, 4, 24, 5);
    BiosDayField = Value(16, 5, 24, 6);
    MonthLabel = Label(25, 2, 33, 3, "Month");
    DosMonthField = Value(25, 3, 33, 4);
    RtcMonthField = Value(25, 4, 33, 5);
    BiosMonthField = Value(25, 5, 33, 6);
    YearLabel = Label(34, 2, 42, 3, "Year");
    DosYearField = Value(34, 3, 42, 4);
    RtcYearField = Value(34, 4, 42, 5);
    BiosYearField = Value(34, 5, 42, 6);
    DosTimeLabel = Label(5, 7, 15, 8, "DOS  Time");
    RtcTimeLabel = Label(5, 8, 15, 9, "RTC  Time");
    BiosTimeLabel = Label(5, 9, 15, 10, "BIOS Time");
    HourLabel = Label(16, 6, 24, 7, "Hour");
    DosHourField = Value(16, 7, 24, 8);
    RtcHourField = Value(16, 8, 24, 9);
    BiosHourField = Value(16, 9, 24, 10);
    MinutesLabel = Label(25, 6, 33, 7, "Minutes");
    DosMinuteField = Value(25, 7, 33, 8);
    RtcMinuteField = Value(25, 8, 33, 9);
    BiosMinuteField = Value(25, 9, 33, 10);
    SecondsLabel = Label(34, 6, 42, 7, "Seconds");
    DosSecondField = Value(34, 7, 42, 8);
    RtcSecondField = Value(34, 8, 42, 9);
    BiosSecondField = Value(34, 9, 42, 10);
    SimulateButton = new tv::TButton(TRect(32, 11, 48, 15), "~S~imulate", cmSimulate, tv::bfDefault);
    RestoreButton = new tv::TButton(TRect(32, 11, 48, 15), "~R~estore", cmRestore, tv::bfDefault);
    QuitButton = new tv::TButton(TRect(32, 15, 47, 17), "~Q~uit", cmQuitTool, tv::bfDefault);
    NoticeLabel = Label(45, 4, 72, 5, "Rollover clock tester");
    VisitLabel = Label(45, 5, 72, 6, "Visit our WEB");
    WebAddressLabel = Label(45, 6, 72, 7, "vantoro1.example");
    HelpIndexButton = new tv::TButton(TRect(45, 8, 60, 10), "~H~elp Index", cmHelpIndex, tv::bfDefault);
    OptionBoxes = new tv::TCheckBoxes(
        TRect(5, 11, 30, 14),
        tv::NewSItem("Year 2000 Correction", tv::NewSItem("Read Bios", tv::NewSItem("Change DOS date", nullptr))));
    CmosReadingsLabel = Label(8, 15, 33, 16, "CMOS readings");
    CmosReadingsField = Value(22, 15, 30, 16);
    PowerStatusLabel = Label(50, 11, 70, 12, "Power.exe Status");
    PowerButtons = new tv::TRadioButtons(
        TRect(50, 12, 70, 16),
        tv::NewSItem("Not Installed",
                     tv::NewSItem("Deactivated", tv::NewSItem("Std", tv::NewSItem("Adv", nullptr)))));
    SelectTestLabel = Label(5, 18, 17, 19, "Select Test");
    TestScrollBar = new tv::TScrollBar(TRect(38, 17, 39, 20));
    TestList = new tv::TListBox(TRect(17, 17, 38, 20), 1, TestScrollBar);
    OwnedTestItems = std::make_unique<tv::TCollection>(7, 1);
    TestItems = OwnedTestItems.get();
    for (const char* name : TestNames) TestItems->Insert(const_cast<char*>(name));
    TestList->NewList(TestItems);
    SecondsOutLabel = Label(43, 18, 55, 19, "Seconds Out");
    SecondsScrollBar = new tv::TScrollBar(TRect(58, 17, 59, 20));
    SecondsList = new tv::TListBox(TRect(55, 17, 58, 20), 1, SecondsScrollBar);
    OwnedSecondsItems = std::make_unique<tv::TCollection>(7, 1);
    SecondsItems = OwnedSecondsItems.get();
    for (const char* text : SecondsTexts) SecondsItems->Insert(const_cast<char*>(text));
    SecondsList->NewList(SecondsItems);
    SecondsList->FocusItem(3);

    for (tv::TView* v : std::initializer_list<tv::TView*>{
             TestScrollBar, TestList, SecondsScrollBar, SecondsList, SelectTestLabel, SecondsOutLabel,
             DosDateLabel, RtcDateLabel, BiosDateLabel, DayLabel, MonthLabel, YearLabel, DosTimeLabel,
             RtcTimeLabel, BiosTimeLabel, HourLabel, MinutesLabel, SecondsLabel, PowerStatusLabel,
             CmosReadingsLabel, NoticeLabel, VisitLabel, WebAddressLabel, DosDayField, RtcDayField,
             DosMonthField, RtcMonthField, DosYearField, RtcYearField, BiosDayField, BiosMonthField,
             BiosYearField, BiosHourField, BiosMinuteField, BiosSecondField, DosHourField, RtcHourField,
             DosMinuteField, RtcMinuteField, DosSecondField, RtcSecondField, CmosReadingsField,
             SimulateButton, QuitButton, HelpIndexButton, OptionBoxes, PowerButtons})
        Insert(v);

    PowerButtons->HelpCtx = hcPowerStates;
    OptionBoxes->HelpCtx = hcOptions;
    SimulateButton->HelpCtx = hcSimulation;
    RestoreButton->HelpCtx = hcSimulation;
    TestList->HelpCtx = tv::hcNoContext;
    SecondsList->HelpCtx = tv::hcNoContext;
    HelpIndexButton->HelpCtx = hcClockWindow;

    SelectNext(false);
    InitTestTables();
    InitPowerButtons();
}

TClockWindow::~TClockWindow() {
    // The Simulate or Restore button that is out of the window belongs to nobody else.
    for (tv::TButton* b : {SimulateButton, RestoreButton})
        if (b->Owner == nullptr) delete b;
    if (TickCounter == OwnedTickCounter.get()) TickCounter = nullptr;
}

tv::TPalette TClockWindow::GetPalette() const { return tv::TPalette(CClockWindow); }
