#pragma once
// The tool's one window: three clocks side by side, the test choices, the options, the power
// driver's state and the four buttons. It lays them out, turns its commands into calls of the
// clock session, and shows the session's readings.

#include <array>
#include <memory>
#include <string>

#include "clockwin/Tables.h"
#include "clockwin/session/Reading.h"
#include "tv/core/Dialog.h"

namespace session { class TClockSession; }
namespace tv {
class TButton; class TCheckBoxes; class TRadioButtons; class TListBox; class TScrollBar; class TCollection;
}

namespace clockwin {

class TLabelText;
class TValueText;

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
    explicit TClockWindow(session::TClockSession& S);
    ~TClockWindow() override;

    tv::TPalette GetPalette() const override;
    void HandleEvent(tv::TEvent& Event) override;

    // A refresh of the session with the controls as they stand; a full one is shown.
    void RefreshClock();
    // Puts the real date and time back at once and the Simulate button in.
    void EndSimulation();

private:
    void InitClockRows();
    // What the controls hold, for the session.
    session::TChoices Choices() const;
    void ShowReading(const session::TReading& Reading);
    void ShowPowerItem(uint16_t Item);
    // The Restore button in the window while the session simulates, the Simulate button otherwise.
    void ShowSimulationButton();
    // Puts In where the Simulate and Restore buttons take turns and keeps Out.
    void SwapInButton(tv::TButton* In, tv::TButton* Out);

    session::TClockSession& Session;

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

    // The objects no view owns: the lists' collections, their texts, and the one of the
    // Simulate and Restore buttons that is out of the window.
    std::unique_ptr<tv::TCollection> OwnedTestItems, OwnedSecondsItems;
    std::array<std::string, RolloverTests.size()> TestItemTexts;
    std::array<std::string, SecondsOutChoices.size()> SecondsItemTexts;
    std::unique_ptr<tv::TButton> OutButton;
};

} // namespace clockwin
