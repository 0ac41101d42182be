#include "TestProgram.h"

TTestProgram::TTestProgram(tv::TScreenBackend& Screen, int TimeoutMs, bool Start)
    : tv::TApplication(Screen), Timeout(TimeoutMs) {
    if (Start) StartUp();
}

void TTestProgram::PutEvent(const tv::TEvent& Event) {
    Posted.push_back(Event);
    tv::TApplication::PutEvent(Event);
}

tv::TPalette TTestProgram::GetPalette() const {
    if (PaletteOverride != nullptr) return tv::TPalette(PaletteOverride, 127);
    return tv::TApplication::GetPalette();
}

void TTestProgram::Idle() {
    ++Idles;
    if (Log) Log->push_back("idle");
    tv::TApplication::Idle();
    if (OnIdle) OnIdle();
}
