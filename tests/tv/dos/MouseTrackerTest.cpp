// The mouse driver's reports, polled, as the framework's events.
#include <gtest/gtest.h>

#include "tv/dos/MouseTracker.h"

namespace {

// One polled state of the mouse, followed by the event it must give.
struct TReport {
    bool Left;
    tv::TPoint Cell;
    uint32_t Ticks;
    uint16_t What;  // evNothing: no event
    bool Double;
};

// One tracker takes all the reports in order, since a press, move or release shows only against
// the reports before it.
void Replay(const std::vector<TReport>& reports) {
    tv::TMouseTracker mouse;
    int i = 0;
    for (const TReport& r : reports) {
        SCOPED_TRACE("report " + std::to_string(i++));
        tv::TEvent ev;
        EXPECT_EQ(mouse.Report(r.Left, r.Cell, r.Ticks, ev), r.What != tv::evNothing);
        EXPECT_EQ(ev.What, r.What);
        // Without an event the remaining fields mean nothing and are not compared.
        if (r.What == tv::evNothing) continue;
        EXPECT_EQ(ev.Where, r.Cell);
        EXPECT_EQ(ev.Double, r.Double);
        EXPECT_EQ(ev.Buttons, r.What == tv::evMouseUp ? 0 : tv::mbLeftButton);
    }
}

TEST(MouseTracker, PressMoveWhileHeldAndRelease) {
    Replay({{false, {3, 4}, 0, tv::evNothing, false},
            {false, {5, 4}, 1, tv::evNothing, false},  // moving without the button: nothing
            {true, {5, 4}, 2, tv::evMouseDown, false},
            {true, {5, 4}, 3, tv::evNothing, false},
            {true, {6, 4}, 4, tv::evMouseMove, false},
            {false, {6, 4}, 5, tv::evMouseUp, false}});
}

TEST(MouseTracker, ASecondPressOnTheSameCellSoonIsADoubleClickAndAThirdIsNot) {
    // The time runs from press to press: 100 to 100 + soon is exactly the limit and still counts.
    // The third press comes 2 ticks after the second, yet is single, as the double click has used
    // up both presses.
    const uint32_t soon = tv::TMouseTracker::DoubleClickTicks;
    Replay({{true, {1, 1}, 100, tv::evMouseDown, false},
            {false, {1, 1}, 101, tv::evMouseUp, false},
            {true, {1, 1}, 100 + soon, tv::evMouseDown, true},
            {false, {1, 1}, 101 + soon, tv::evMouseUp, false},
            {true, {1, 1}, 102 + soon, tv::evMouseDown, false}});
}

TEST(MouseTracker, APressTooLateOrElsewhereIsSingle) {
    // The second press is one tick past the limit. The last comes 2 ticks after it, but one cell
    // to the right.
    const uint32_t late = tv::TMouseTracker::DoubleClickTicks + 1;
    Replay({{true, {1, 1}, 10, tv::evMouseDown, false},
            {false, {1, 1}, 11, tv::evMouseUp, false},
            {true, {1, 1}, 10 + late, tv::evMouseDown, false},
            {false, {1, 1}, 11 + late, tv::evMouseUp, false},
            {true, {2, 1}, 12 + late, tv::evMouseDown, false}});
}

} // namespace
