#pragma once
// Small views and a program on the in-memory screen, for the framework's own tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestProgram.h"
#include "tv/core/Group.h"
#include "tv/core/Program.h"
#include "tv/core/View.h"
#include "tv/memory/MemoryScreen.h"

// A view that fills itself with one character and writes what reaches it into a shared log.
class TProbe : public tv::TView {
public:
    TProbe(const tv::TRect& r, std::string name, std::vector<std::string>* log = nullptr, uint8_t glyph = '#')
        : TView(r), Name(std::move(name)), Log(log), Glyph(glyph) {}

    void Draw() override;
    void HandleEvent(tv::TEvent& event) override;

    std::string Name;
    std::vector<std::string>* Log;
    uint8_t Glyph;
    bool Clears = false;  // clears every event it gets
    int Draws = 0;
};

class TvTest : public ::testing::Test {
protected:
    void Boot(int cols = 80, int rows = 25, int timeoutMs = 1000);
    // Fetches and handles events until the screen's queue and the posted event are used up.
    void Pump(int rounds = 16);
    std::string Row(int y) const { return Screen->Text(0, y, Screen->Size().X); }

    std::unique_ptr<tv::TMemoryScreen> Screen;
    std::unique_ptr<TTestProgram> App;
    std::vector<std::string> Log;
};

// The phase a group is running, as a word.
const char* PhaseName(tv::TPhase phase);
