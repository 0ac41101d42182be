// Building the clock window: every view at its place, in the order that is also the Tab order.

#include "clockwin/ClockWindow.h"

#include "clockwin/LabelText.h"
#include "clockwin/ValueText.h"
#include "clockwin/session/ClockSession.h"
#include "tv/core/Button.h"
#include "tv/core/CheckBoxes.h"
#include "tv/core/Collection.h"
#include "tv/core/ListBox.h"
#include "tv/core/RadioButtons.h"
#include "tv/core/SItem.h"
#include "tv/core/ScrollBar.h"

namespace clockwin {

using tv::TRect;

namespace {
// The blue dialog's colours, entry 30 doubled onto 92.
const uint8_t CClockWindow[32] = {
    64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79,
    80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 92, 94, 95};

// The line of a clock row's field in a column: the rows follow the column's caption.
int FieldY(TClockColumn Col, int Row) { return ColumnSpecs[Col].CaptionY + 1 + Row; }

TLabelText* Label(int AX, int AY, int BX, int BY, const char* Text) {
    return new TLabelText(TRect(AX, AY, BX, BY), Text);
}

// A list's collection over the window's own copies of a table's texts.
template <size_t N>
std::unique_ptr<tv::TCollection> ListOf(const std::array<const char*, N>& Texts, std::array<std::string, N>& Copies) {
    auto items = std::make_unique<tv::TCollection>(int(N), 1);
    for (size_t i = 0; i < N; ++i) {
        Copies[i] = Texts[i];
        items->Insert(Copies[i].data());
    }
    return items;
}
} // namespace

void TClockWindow::InitClockRows() {
    constexpr int CaptionEnd = RowCaptionX + RowCaptionWidth;
    for (int row = 0; row < ClockRows; ++row) {
        const int dateY = FieldY(DateColumns[0], row), timeY = FieldY(TimeColumns[0], row);
        DateLabels[row] = Label(RowCaptionX, dateY, CaptionEnd, dateY + 1, RowSpecs[row].DateCaption);
        TimeLabels[row] = Label(RowCaptionX, timeY, CaptionEnd, timeY + 1, RowSpecs[row].TimeCaption);
    }
    for (uint8_t col = 0; col < ClockColumns; ++col) {
        const TColumnSpec& c = ColumnSpecs[col];
        ColumnLabels[col] = Label(c.X, c.CaptionY, c.X + ColumnWidth, c.CaptionY + 1, c.Caption);
        for (int row = 0; row < ClockRows; ++row) {
            const int y = FieldY(TClockColumn(col), row);
            ClockFields[row][col] = new TValueText(TRect(c.X, y, c.X + ColumnWidth, y + 1));
        }
    }
}

TClockWindow::TClockWindow(session::TClockSession& S) : tv::TDialog(TRect(1, 1, 74, 22), "Vantoro1"), Session(S) {
    Options |= tv::ofCentered;
    HelpCtx = hcClockWindow;

    InitClockRows();
    SimulateButton = new tv::TButton(TRect(32, 11, 48, 15), "~S~imulate", cmSimulate, tv::bfDefault);
    RestoreButton = new tv::TButton(TRect(32, 11, 48, 15), "~R~estore", cmRestore, tv::bfDefault);
    OutButton.reset(RestoreButton);
    QuitButton = new tv::TButton(TRect(32, 15, 47, 17), "~Q~uit", cmQuitTool, tv::bfDefault);
    NoticeLabel = Label(45, 4, 72, 5, "Rollover clock tester");
    VisitLabel = Label(45, 5, 72, 6, "Visit our WEB");
    WebAddressLabel = Label(45, 6, 72, 7, "vantoro1.example");
    HelpIndexButton = new tv::TButton(TRect(45, 8, 60, 10), "~H~elp Index", cmHelpIndex, tv::bfDefault);
    OptionBoxes = new tv::TCheckBoxes(
        TRect(5, 11, 30, 14),
        tv::NewSItem("Year 2000 Correction", tv::NewSItem("Read Bios", tv::NewSItem("Change DOS date", nullptr))));
    CmosReadingsLabel = Label(8, 15, 33, 16, "CMOS readings");
    CmosReadingsField = new TValueText(TRect(22, 15, 30, 16));
    PowerStatusLabel = Label(50, 11, 70, 12, "Power.exe Status");
    PowerButtons = new tv::TRadioButtons(
        TRect(50, 12, 70, 16),
        tv::NewSItem("Not Installed",
                     tv::NewSItem("Deactivated", tv::NewSItem("Std", tv::NewSItem("Adv", nullptr)))));
    SelectTestLabel = Label(5, 18, 17, 19, "Select Test");
    TestScrollBar = new tv::TScrollBar(TRect(38, 17, 39, 20));
    TestList = new tv::TListBox(TRect(17, 17, 38, 20), 1, TestScrollBar);
    OwnedTestItems = ListOf(TestNames, TestItemTexts);
    TestItems = OwnedTestItems.get();
    TestList->NewList(TestItems);
    SecondsOutLabel = Label(43, 18, 55, 19, "Seconds Out");
    SecondsScrollBar = new tv::TScrollBar(TRect(58, 17, 59, 20));
    SecondsList = new tv::TListBox(TRect(55, 17, 58, 20), 1, SecondsScrollBar);
    OwnedSecondsItems = ListOf(SecondsTexts, SecondsItemTexts);
    SecondsItems = OwnedSecondsItems.get();
    SecondsList->NewList(SecondsItems);
    SecondsList->FocusItem(DefaultSecondsOut);

    for (tv::TView* v : std::initializer_list<tv::TView*>{
             TestScrollBar, TestList, SecondsScrollBar, SecondsList, SelectTestLabel, SecondsOutLabel})
        Insert(v);
    for (TLabelText* v : DateLabels) Insert(v);
    for (TClockColumn col : DateColumns) Insert(ColumnLabels[col]);
    for (TLabelText* v : TimeLabels) Insert(v);
    for (TClockColumn col : TimeColumns) Insert(ColumnLabels[col]);
    for (TLabelText* v : {PowerStatusLabel, CmosReadingsLabel, NoticeLabel, VisitLabel, WebAddressLabel}) Insert(v);
    // The fields go in by pairs of DOS and chip, with the BIOS row between the date and the time.
    for (TClockColumn col : DateColumns) {
        Insert(ClockFields[RowDos][col]);
        Insert(ClockFields[RowRtc][col]);
    }
    for (TValueText* v : ClockFields[RowBios]) Insert(v);
    for (TClockColumn col : TimeColumns) {
        Insert(ClockFields[RowDos][col]);
        Insert(ClockFields[RowRtc][col]);
    }
    for (tv::TView* v : std::initializer_list<tv::TView*>{
             CmosReadingsField, SimulateButton, QuitButton, HelpIndexButton, OptionBoxes, PowerButtons})
        Insert(v);

    PowerButtons->HelpCtx = hcPowerStates;
    OptionBoxes->HelpCtx = hcOptions;
    SimulateButton->HelpCtx = hcSimulation;
    RestoreButton->HelpCtx = hcSimulation;
    TestList->HelpCtx = tv::hcNoContext;
    SecondsList->HelpCtx = tv::hcNoContext;
    HelpIndexButton->HelpCtx = hcClockWindow;

    SelectNext(false);
    ShowPowerItem(Session.FirstPowerItem());
}

// The button out of the window goes with OutButton, the views in it with the group.
TClockWindow::~TClockWindow() = default;

tv::TPalette TClockWindow::GetPalette() const { return tv::TPalette(CClockWindow); }

} // namespace clockwin
