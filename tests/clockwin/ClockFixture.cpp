#include "ClockFixture.h"

#include <algorithm>
#include <stdexcept>

#include "EventPump.h"
#include "clockwin/ValueText.h"
#include "tv/core/Button.h"
#include "tv/core/CheckBoxes.h"
#include "tv/core/ListBox.h"
#include "tv/core/RadioButtons.h"

namespace {
// The n-th view of type T in the group, from the back.
template <class T>
T* NthOf(const tv::TGroup& group, int n) {
    for (tv::TView* v : group.Subviews())
        if (auto* t = dynamic_cast<T*>(v); t != nullptr && n-- == 0) return t;
    return nullptr;
}
} // namespace

void ClockFixture::Boot(pc::TCivilTime when, bool driver, uint8_t driverState, const char* palette) {
    Palette = palette;
    PcBench::Boot(when, driver, driverState);
    Palette = nullptr;
}

void ClockFixture::Detach() {
    App.reset();
    W = nullptr;
}

void ClockFixture::Attach() {
    Screen = std::make_unique<tv::TMemoryScreen>(80, 25);
    const char* argv[] = {"vantoro1", Palette, nullptr};
    App = std::make_unique<TClockApp>(*Screen, *Trace, Upkeep.get(), Palette ? 2 : 1, argv);
    W = App->ClockWindow;
    ASSERT_NE(W, nullptr);
}

void ClockFixture::Command(uint16_t command) { Deliver(*App, tv::evCommand, command); }

void ClockFixture::Pump(int rounds) { PumpEvents(*App, *Screen, rounds); }

void ClockFixture::Key(uint16_t keyCode) {
    Screen->PushKey(keyCode);
    Pump();
}

namespace {
std::string Trimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}
} // namespace

std::string ClockFixture::Shown(TClockRow row, TClockColumn col) const {
    const TColumnSpec& c = ColumnSpecs[col];
    return Trimmed(ScreenText(c.X + 2, c.CaptionY + 1 + row, ColumnWidth - 2));
}

std::string ClockFixture::ShownReadings() const { return Trimmed(ScreenText(24, 15, 6)); }

std::string ClockFixture::ScreenText(int col, int row, int len) const {
    tv::TPoint o = W->MakeGlobal({0, 0});
    return Screen->Text(o.X + col, o.Y + row, len);
}

tv::TCheckBoxes& ClockFixture::Options() const { return *NthOf<tv::TCheckBoxes>(*W, 0); }
tv::TRadioButtons& ClockFixture::PowerButtons() const { return *NthOf<tv::TRadioButtons>(*W, 0); }
tv::TListBox& ClockFixture::TestList() const { return *NthOf<tv::TListBox>(*W, 0); }
tv::TListBox& ClockFixture::SecondsList() const { return *NthOf<tv::TListBox>(*W, 1); }

TValueText& ClockFixture::ValueFieldAt(int x, int y) const {
    for (int i = 0; TValueText* f = NthOf<TValueText>(*W, i); ++i)
        if (f->Origin == tv::TPoint{x, y}) return *f;
    throw std::logic_error("no value field there");
}

tv::TButton* ClockFixture::ButtonIn(const char* title) const {
    for (int i = 0; tv::TButton* b = NthOf<tv::TButton>(*W, i); ++i)
        if (b->Title == title) return b;
    return nullptr;
}

void ClockFixture::SetOption(int item, bool on) {
    if (Options().Mark(item) != on) Options().Press(item);
}

void ClockFixture::SelectTest(int item) { TestList().FocusItem(item); }
void ClockFixture::SelectSecondsOut(int item) { SecondsList().FocusItem(item); }
