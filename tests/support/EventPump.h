#pragma once
// Runs a program's loop by hand in a test: fetch an event, handle it.

#include "tv/core/Program.h"
#include "tv/memory/MemoryScreen.h"

// Fetches and handles events, at most Rounds of them, until the screen's queue and the posted
// event are used up. A fetch that finds nothing calls the program's idle hook, so idle calls
// follow the last event.
void PumpEvents(tv::TProgram& App, const tv::TMemoryScreen& Screen, int Rounds);

// Delivers a command or a broadcast straight to a view, as the program's loop would hand it on.
// True when some view cleared it.
bool Deliver(tv::TView& Target, uint16_t What, uint16_t Command);
