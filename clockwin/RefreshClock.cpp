// The window's side of the once-a-second refresh: the controls go to the session as choices, and
// a full refresh's reading goes into the value fields, the power buttons and the button that
// takes turns.

#include "clockwin/ClockWindow.h"

#include "clockwin/TwoDigits.h"
#include "clockwin/ValueText.h"
#include "session/ClockSession.h"
#include "tv/Button.h"
#include "tv/CheckBoxes.h"
#include "tv/ListBox.h"
#include "tv/RadioButtons.h"

namespace clockwin {

session::TChoices TClockWindow::Choices() const {
    session::TChoices C;
    C.CenturyCorrection = OptionBoxes->Mark(OptionCentury);
    C.ReadBios = OptionBoxes->Mark(OptionReadBios);
    C.ChangeDosDate = OptionBoxes->Mark(OptionChangeDosDate);
    C.PowerItem = uint16_t(PowerButtons->Value);
    C.Test = TestList->Focused;
    C.SecondsOut = SecondsList->Focused;
    return C;
}

void TClockWindow::RefreshClock() {
    const std::optional<session::TReading> Reading = Session.RefreshClock(Choices());
    if (!Reading) return;
    ShowSimulationButton();
    ShowReading(*Reading);
}

void TClockWindow::ShowReading(const session::TReading& Reading) {
    const auto& Rtc = Reading.Rows[RowRtc];
    for (uint8_t Col = 0; Col < ClockColumns; ++Col) {
        // The chip's year is its century byte and its year byte side by side.
        if (Col == ColYear) ClockFields[RowRtc][Col]->SetText(TwoDigits(Reading.Century) + TwoDigits(Rtc[Col]));
        else ClockFields[RowRtc][Col]->SetText(TwoDigits(Rtc[Col]));
        ClockFields[RowDos][Col]->SetText(TwoDigits(Reading.Rows[RowDos][Col]));
    }
    CmosReadingsField->SetText(TwoDigits(Reading.CmosReadings));
    for (uint8_t Col = 0; Col < ClockColumns; ++Col) {
        if (Reading.BiosShown) ClockFields[RowBios][Col]->SetText(TwoDigits(Reading.Rows[RowBios][Col]));
        else ClockFields[RowBios][Col]->SetText("--");
    }
    ShowPowerItem(Reading.PowerItem);
}

void TClockWindow::ShowPowerItem(uint16_t Item) {
    // Setting the buttons draws them; a second that changed nothing leaves them as drawn.
    if (PowerButtons->Value != Item) PowerButtons->SetData(Item);
}

void TClockWindow::ShowSimulationButton() {
    if (Session.IsSimulating()) SwapInButton(RestoreButton, SimulateButton);
    else SwapInButton(SimulateButton, RestoreButton);
}

void TClockWindow::SwapInButton(tv::TButton* In, tv::TButton* Out) {
    // Already in: nothing moves, nothing is drawn.
    if (In->Owner == this) return;
    Delete(Out);
    Insert(In);
    if (OutButton.get() == In) {
        (void)OutButton.release();
        OutButton.reset(Out);
    }
}

} // namespace clockwin
