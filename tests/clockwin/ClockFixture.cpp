#include "ClockFixture.h"

#include "EventPump.h"
#include "clockwin/ValueText.h"
#include "services/DosClock.h"
#include "tv/CheckBoxes.h"
#include "tv/ListBox.h"

void ClockFixture::Boot(pc::TCivilTime when, bool driver, uint8_t driverState, const char* palette) {
    App.reset();
    W = nullptr;
    pc::TPcConfig config;
    config.Boot = when;
    config.PowerDriverLoaded = driver;
    config.PowerState = driverState;
    BootNs = Clock.NowNs();
    Pc = std::make_unique<pc::TEmulatedPc>(Clock, config);
    Trace = std::make_unique<TTracingMachine>(*Pc);
    Screen = std::make_unique<tv::TMemoryScreen>(80, 25);
    const char* argv[] = {"vantoro1", palette, nullptr};
    App = std::make_unique<TClockApp>(*Screen, *Trace, nullptr, palette ? 2 : 1, argv);
    W = App->ClockWindow;
    ASSERT_NE(W, nullptr);
}

void ClockFixture::Run(int64_t ns) {
    while (ns > 0) {
        int64_t step = std::min<int64_t>(ns, Second / 10);
        Clock.Advance(step);
        ns -= step;
        App->Idle();
    }
}

void ClockFixture::NextRefresh() {
    const uint16_t before = W->LastSecond;
    for (int i = 0; i < 300 && W->LastSecond == before; ++i) {
        Clock.Advance(Second / 100);
        App->Idle();
    }
    ASSERT_NE(W->LastSecond, before) << "no refresh within three seconds";
}

void ClockFixture::Command(uint16_t command) { Deliver(*App, tv::evCommand, command); }

void ClockFixture::Pump(int rounds) { PumpEvents(*App, *Screen, rounds); }

void ClockFixture::Key(uint16_t keyCode) {
    Screen->PushKey(keyCode);
    Pump();
}

std::string ClockFixture::Shown(TValueText* field) const {
    std::string_view s = field->DisplayText();
    return std::string(s.substr(std::min<size_t>(2, s.size())));
}

std::string ClockFixture::ScreenText(int col, int row, int len) const {
    tv::TPoint o = W->MakeGlobal({0, 0});
    return Screen->Text(o.X + col, o.Y + row, len);
}

void ClockFixture::SetCmos(uint8_t reg, uint8_t value) {
    Pc->OutPort(pc::CmosIndexPort, reg);
    Pc->OutPort(pc::CmosDataPort, value);
    // Leave register D selected, as the tool's own reads do.
    Pc->OutPort(pc::CmosIndexPort, pc::cmos::RegD);
}

void ClockFixture::SetOption(int item, bool on) {
    if (W->OptionBoxes->Mark(item) != on) W->OptionBoxes->Press(item);
}

void ClockFixture::SelectTest(int item) { W->TestList->FocusItem(item); }
void ClockFixture::SelectSecondsOut(int item) { W->SecondsList->FocusItem(item); }

TDateRec ClockFixture::DosDateNow() {
    TDateRec d{};
    GetDosDate(*Pc, d);
    return d;
}

TTimeRec ClockFixture::DosTimeNow() {
    TTimeRec t{};
    GetDosTime(*Pc, t);
    return t;
}

std::vector<std::string> ClockFixture::TakeLog() {
    std::vector<std::string> log;
    log.swap(Trace->Log);
    return log;
}
