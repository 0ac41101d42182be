#pragma once
// The tool's one window: three clocks side by side, the test choices, the options,
// the power driver's state and the four buttons.

#include <memory>
#include <string>

#include "clockwin/SimulationGuard.h"
#include "tv/Dialog.h"

namespace pc { class TMachine; }
namespace tv {
class TButton; class TCheckBoxes; class TRadioButtons; class TListBox; class TScrollBar; class TCollection;
}
class TLabelText;
class TValueText;
class TTickCounter;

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

class TClockWindow : public tv::TDialog {
public:
    explicit TClockWindow(pc::TMachine& M);
    ~TClockWindow() override;

    tv::TPalette GetPalette() const override;
    void HandleEvent(tv::TEvent& Event) override;

    void RefreshClock();
    void StartSimulation();
    void EndSimulation();

    tv::TButton* SimulateButton;
    tv::TButton* RestoreButton;
    tv::TButton* QuitButton;
    tv::TButton* HelpIndexButton;
    TValueText *DosDayField, *RtcDayField, *BiosDayField;
    TValueText *DosMonthField, *RtcMonthField, *BiosMonthField;
    TValueText *DosYearField, *RtcYearField, *BiosYearField;
    TValueText *DosHourField, *RtcHourField, *BiosHourField;
    TValueText *DosMinuteField, *RtcMinuteField, *BiosMinuteField;
    TValueText *DosSecondField, *RtcSecondField, *BiosSecondField;
    TValueText* CmosReadingsField;
    TLabelText *DosDateLabel, *RtcDateLabel, *BiosDateLabel;
    TLabelText *DayLabel, *MonthLabel, *YearLabel;
    TLabelText *DosTimeLabel, *RtcTimeLabel, *BiosTimeLabel;
    TLabelText *HourLabel, *MinutesLabel, *SecondsLabel;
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
    // Asked before a start moves a clock and told of every start and restore.
    TSimulationGuard* Guard = &NoSimulationGuard();

private:
    void InitRefreshState();
    void InitTestTables();
    void InitPowerButtons();
    void CorrectCentury(uint8_t Year, uint8_t Century);
    void SynchronisePower();
    void PassMidnightsToDos();
    void FeedTickCounter();
    friend class TClockApp;

    pc::TMachine& Machine;
    // The objects no view owns die with the window (the button out of the window too).
    std::unique_ptr<tv::TCollection> OwnedTestItems, OwnedSecondsItems;
    std::unique_ptr<TTickCounter> OwnedTickCounter;
};

// The texts of the two lists.
extern const char* const TestNames[7];
extern const char* const SecondsTexts[7];
