// The window's side of the once-a-second refresh: the controls go to the session as choices, and
// a full refresh's reading goes into the value fields, the power buttons and the button that
// takes turns.

#include "clockwin/ClockWindow.h"

#include "clockwin/TwoDigits.h"
#include "clockwin/ValueText.h"
#include "clockwin/session/ClockSession.h"
#include "tv/core/Button.h"
#include "tv/core/CheckBoxes.h"
#include "tv/core/ListBox.h"
#include "tv/core/RadioButtons.h"

namespace clockwin {

session::TChoices TClockWindow::Choices() const {
    session::TChoices c;
    c.CenturyCorrection = OptionBoxes->Mark(OptionCentury);
    c.ReadBios = OptionBoxes->Mark(OptionReadBios);
    c.ChangeDosDate = OptionBoxes->Mark(OptionChangeDosDate);
    c.PowerItem = uint16_t(PowerButtons->Value);
    c.Test = TestList->Focused;
    c.SecondsOut = SecondsList->Focused;
    return c;
}

void TClockWindow::RefreshClock() {
    const std::optional<session::TReading> reading = Session.RefreshClock(Choices());
    if (!reading) return;
    ShowSimulationButton();
    ShowReading(*reading);
}

void TClockWindow::ShowReading(const session::TReading& Reading) {
    const auto& rtc = Reading.Rows[RowRtc];
    for (uint8_t col = 0; col < ClockColumns; ++col) {
        // The chip's year is its century byte and its year byte side by side.
        if (col == ColYear) ClockFields[RowRtc][col]->SetText(TwoDigits(Reading.Century) + TwoDigits(rtc[col]));
        else ClockFields[RowRtc][col]->SetText(TwoDigits(rtc[col]));
        ClockFields[RowDos][col]->SetText(TwoDigits(Reading.Rows[RowDos][col]));
    }
    CmosReadingsField->SetText(TwoDigits(Reading.CmosReadings));
    for (uint8_t col = 0; col < ClockColumns; ++col) {
        if (Reading.BiosShown) ClockFields[RowBios][col]->SetText(TwoDigits(Reading.Rows[RowBios][col]));
        else ClockFields[RowBios][col]->SetText("--");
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
