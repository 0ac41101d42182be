#pragma once
// A program for tests on an in-memory screen: its wait, palette and idle work are set by the test,
// and what it is asked to post and how often it idles are kept for the test to look at.

#include <functional>
#include <string>
#include <vector>

#include "tv/core/Program.h"

class TTestProgram : public tv::TApplication {
public:
    // A derived program with Init overrides passes Start = false and calls StartUp itself.
    explicit TTestProgram(tv::TScreenBackend& Screen, int TimeoutMs = 1000, bool Start = true);

    void PutEvent(const tv::TEvent& Event) override;
    tv::TPalette GetPalette() const override;
    void Idle() override;
    int IdleTimeoutMs() override { return Timeout; }

    int Timeout;
    int Idles = 0;
    std::vector<std::string>* Log = nullptr;   // gets "idle" at each idle call while set
    std::vector<tv::TEvent> Posted;            // every event put, in order
    const uint8_t* PaletteOverride = nullptr;  // e.g. the monochrome one
    std::function<void()> OnIdle;              // run once per idle call while set
};
