/*
 * Draws a probe as one repeated glyph, logs the events its base handler lets through, and builds
 * the screen and program that tests pump events into.
 */
#include "TvFixture.h"

#include "EventPump.h"

#include "tv/core/DrawBuffer.h"

void TProbe::Draw() {
    ++Draws;
    tv::TDrawBuffer b;
    b.MoveChar(0, Glyph, MapColor(1), Size.X);
    WriteLine(0, 0, Size.X, Size.Y, b);
}

void TProbe::HandleEvent(tv::TEvent& event) {
    TView::HandleEvent(event);
    if (event.What == tv::evNothing) return;
    if (Log) {
        std::string entry = Name;
        // Broadcasts and mouse events are logged by bare name, without a phase.
        if (Owner && (event.What & (tv::evKeyboard | tv::evCommand))) entry += std::string(":") + PhaseName(Owner->Phase);
        Log->push_back(entry);
    }
    if (Clears) ClearEvent(event);
}

const char* PhaseName(tv::TPhase phase) {
    switch (phase) {
    case tv::TPhase::phPreProcess: return "pre";
    case tv::TPhase::phPostProcess: return "post";
    default: return "focused";
    }
}

void TvTest::Boot(int cols, int rows, int timeoutMs) {
    // The old program goes first, while the screen it was built on still exists.
    App.reset();
    Screen = std::make_unique<tv::TMemoryScreen>(cols, rows);
    App = std::make_unique<TTestProgram>(*Screen, timeoutMs);
}

void TvTest::Pump(int rounds) { PumpEvents(*App, *Screen, rounds); }
