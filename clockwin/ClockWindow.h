#pragma once
// The tool's one window: three clocks side by side, the test choices, the options,
// the power driver's state and the four buttons. It owns everything its refresh and its
// simulation keep from one second to the next.

#include <array>
#include <memory>
#include <string>

#include "clockwin/Tables.h"
#include "services/DateTimeRec.h"
#include "services/TickCounter.h"
#include "tv/Dialog.h"

namespace pc { class TMachine; }
namespace tv {
class TButton; class TCheckBoxes; class TRadioButtons; class TListBox; class TScrollBar; class TCollection;
}

namespace clockwin {

class TLabelText;
class TValueText;
class TSimulationGuard;

// The program's own commands.
inline constexpr uint16_t cmSimulate = 100;
inline constexpr uint16_t cmRestore = 101;
inline constexpr uint16_t cmQuitTool = 102;
inline constexpr uint16_t cmHelpIndex = 103;

// Help contexts.
inline constexpr uint16_t hcClockWindow = 2;
inline constexpr uint16_t hcSimulation = 6;
inline constexpr uint16_t hcOptions = 11;
inline constexpr uint16_t hcPowerStates = 15;

// The items of the option boxes.
enum TOption : uint8_t { OptionCentury, OptionReadBios, OptionChangeDosDate };

class TClockWindow : public tv::TDialog {
public:
    explicit TClockWindow(pc::TMachine& M);
    ~TClockWindow() override;

    tv::TPalette GetPalette() const override;
    void HandleEvent(tv::TEvent& Event) override;

    void RefreshClock();
    void StartSimulation();
    void EndSimulation();
    // Reads the tick count into the counter and passes the midnights that read took on to DOS;
    // keeps a simulation's real time while the refresh pauses.
    void FeedTickCounter();
    // Every clock of the machine was just moved by Ns at once, as a time daemon sets a PC: the
    // real time moved with them, so a simulation's counter takes the move as time passed, and the
    // next refresh shows the moved clocks at once.
    void ClocksMoved(int64_t Ns);

    tv::TButton* SimulateButton;
    tv::TButton* RestoreButton;
    tv::TButton* QuitButton;
    tv::TButton* HelpIndexButton;

    // The value fields of the three clock rows, by row and column, and by name.
    std::array<std::array<TValueText*, ClockColumns>, ClockRows> ClockFields{};
    TValueText*& DosDayField = ClockFields[RowDos][ColDay];
    TValueText*& RtcDayField = ClockFields[RowRtc][ColDay];
    TValueText*& BiosDayField = ClockFields[RowBios][ColDay];
    TValueText*& DosMonthField = ClockFields[RowDos][ColMonth];
    TValueText*& RtcMonthField = ClockFields[RowRtc][ColMonth];
    TValueText*& BiosMonthField = ClockFields[RowBios][ColMonth];
    TValueText*& DosYearField = ClockFields[RowDos][ColYear];
    TValueText*& RtcYearField = ClockFields[RowRtc][ColYear];
    TValueText*& BiosYearField = ClockFields[RowBios][ColYear];
    TValueText*& DosHourField = ClockFields[RowDos][ColHour];
    TValueText*& RtcHourField = ClockFields[RowRtc][ColHour];
    TValueText*& BiosHourField = ClockFields[RowBios][ColHour];
    TValueText*& DosMinuteField = ClockFields[RowDos][ColMinute];
    TValueText*& RtcMinuteField = ClockFields[RowRtc][ColMinute];
    TValueText*& BiosMinuteField = ClockFields[RowBios][ColMinute];
    TValueText*& DosSecondField = ClockFields[RowDos][ColSecond];
    TValueText*& RtcSecondField = ClockFields[RowRtc][ColSecond];
    TValueText*& BiosSecondField = ClockFields[RowBios][ColSecond];
    TValueText* CmosReadingsField;

    // The captions of the rows and the columns.
    std::array<TLabelText*, ClockRows> DateLabels{}, TimeLabels{};
    std::array<TLabelText*, ClockColumns> ColumnLabels{};
    TLabelText*& DosDateLabel = DateLabels[RowDos];
    TLabelText*& RtcDateLabel = DateLabels[RowRtc];
    TLabelText*& BiosDateLabel = DateLabels[RowBios];
    TLabelText*& DosTimeLabel = TimeLabels[RowDos];
    TLabelText*& RtcTimeLabel = TimeLabels[RowRtc];
    TLabelText*& BiosTimeLabel = TimeLabels[RowBios];
    TLabelText*& DayLabel = ColumnLabels[ColDay];
    TLabelText*& MonthLabel = ColumnLabels[ColMonth];
    TLabelText*& YearLabel = ColumnLabels[ColYear];
    TLabelText*& HourLabel = ColumnLabels[ColHour];
    TLabelText*& MinutesLabel = ColumnLabels[ColMinute];
    TLabelText*& SecondsLabel = ColumnLabels[ColSecond];
    TLabelText* PowerStatusLabel;
    TLabelText* CmosReadingsLabel;
    TLabelText* SelectTestLabel;
    TLabelText* SecondsOutLabel;
    TLabelText *NoticeLabel, *VisitLabel, *WebAddressLabel;
    tv::TCheckBoxes* OptionBoxes;
    tv::TRadioButtons* PowerButtons;
    tv::TListBox* TestList;
    tv::TListBox* SecondsList;
    tv::TScrollBar* TestScrollBar;
    tv::TScrollBar* SecondsScrollBar;
    tv::TCollection* TestItems;
    tv::TCollection* SecondsItems;
    // Asked before a start moves a clock and told of every start and restore; none on the
    // emulated PC.
    TSimulationGuard* Guard = nullptr;

    // The refresh state.
    services::TDateRec DosDate{}, BiosDate{};
    services::TTimeRec DosTime{}, BiosTime{};
    uint16_t LastSecond = 0;
    uint8_t CmosSnapshot = 0;
    uint16_t CmosReadings = 0;
    services::TTickCounter TickCounter;

    // The simulation state.
    bool SimulateRequested = false;
    bool RestoreRequested = false;
    bool ChangeDosDate = false;
    bool Simulating = false;
    std::array<services::TDateRec, 9> TestDates{};  // entries 0 to 6 used
    services::TTimeRec SimTime{};
    int16_t SelectedTest = 0;
    services::TDateRec SavedDate{};

    // The power driver's state as last read.
    uint8_t PowerState = 0;

private:
    void InitRefreshState();
    void InitClockRows();
    void InitTestTables();
    void InitPowerButtons();
    void ShowClockRows(uint8_t Century, const std::array<uint8_t, ClockColumns>& Rtc, bool ReadBios);
    void CorrectCentury(uint8_t Year, uint8_t Century);
    void SynchronisePower();
    void ShowPowerItem(uint16_t Item);
    void PassMidnightsToDos();
    // Puts In where the Simulate and Restore buttons take turns and keeps Out.
    void SwapInButton(tv::TButton* In, tv::TButton* Out);

    pc::TMachine& Machine;
    // The objects no view owns: the lists' collections, their texts, and the one of the
    // Simulate and Restore buttons that is out of the window.
    std::unique_ptr<tv::TCollection> OwnedTestItems, OwnedSecondsItems;
    std::array<std::string, RolloverTests.size()> TestItemTexts;
    std::array<std::string, SecondsOutChoices.size()> SecondsItemTexts;
    std::unique_ptr<tv::TButton> OutButton;
};

} // namespace clockwin
