#pragma once
// The tool as the program builds it, on an emulated PC in virtual time and an in-memory screen.
// The tests read what the screen shows, or the session; the controls they set they find as the
// framework lists them.

#include <string>

#include "PcBench.h"
#include "app/ClockApp.h"
#include "clockwin/ClockWindow.h"
#include "clockwin/session/ClockSession.h"
#include "tv/memory/MemoryScreen.h"

namespace tv { class TButton; class TCheckBoxes; class TListBox; class TRadioButtons; }
namespace clockwin { class TValueText; }

// The tests speak the names of the program's parts.
using namespace app;
using namespace clockwin;
using namespace services;

class ClockFixture : public PcBench {
protected:
    // As PcBench's, with the palettes argument given to the program when not null.
    void Boot(pc::TCivilTime when, bool driver = true, uint8_t driverState = pc::power::StateStd,
              const char* palette = nullptr);
    void Idle() override { App->Idle(); }
    uint16_t LastDosSecond() const override { return App->Session().LastDosSecond(); }
    session::TClockSession& S() { return App->Session(); }

    // Delivers a command to the window as a button or the status line would.
    void Command(uint16_t command);
    // Handles the events now queued on the screen or posted.
    void Pump(int rounds = 8);
    void Key(uint16_t keyCode);

    // What a clock row's field shows, without its two leading blanks and the blanks after it.
    std::string Shown(TClockRow row, TClockColumn col) const;
    std::string ShownReadings() const;
    // A window-relative text of the screen.
    std::string ScreenText(int col, int row, int len) const;

    // The window's controls, as its group lists them.
    tv::TCheckBoxes& Options() const;
    tv::TRadioButtons& PowerButtons() const;
    tv::TListBox& TestList() const;
    tv::TListBox& SecondsList() const;
    // The value field whose top left corner is at (x, y) of the window.
    TValueText& ValueFieldAt(int x, int y) const;
    // The button in the window with that title (hot letter marks included); null when it is out.
    tv::TButton* ButtonIn(const char* title) const;

    void SetOption(int item, bool on);
    void SelectTest(int item);
    void SelectSecondsOut(int item);

    std::unique_ptr<tv::TMemoryScreen> Screen;
    std::unique_ptr<TClockApp> App;
    TClockWindow* W = nullptr;

private:
    void Detach() override;
    void Attach() override;
    const char* Palette = nullptr;
};
