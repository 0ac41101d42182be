// Moving a window by dragging its title bar: it follows the pointer, stays inside the desktop
// with its shadow, and what it uncovers is drawn again.

#include "TvFixture.h"

#include <vector>

#include "tv/core/DeskTop.h"
#include "tv/core/Dialog.h"
#include "tv/core/Palettes.h"
#include "tv/core/Window.h"

using tv::TPoint;
using tv::TRect;

namespace {

// A press, the moves while the button is held, and the release, in screen cells.
struct TDrag {
    const char* Name;
    TPoint Press;
    std::vector<TPoint> Moves;
    TPoint Release;
    TPoint Origin;  // where the window ends, in desktop coordinates
};

// A 20 x 6 dialog at (10, 5) of the 80 x 23 desktop, that is screen row 6; its title bar
// is screen row 6 from column 10 to 29, the close icon at columns 12-14.
const TDrag Drags[] = {
    {"press and release without a move", {20, 6}, {}, {20, 6}, {10, 5}},
    {"right and down", {20, 6}, {{22, 7}, {30, 10}}, {30, 10}, {20, 9}},
    {"the release place counts", {20, 6}, {{21, 6}}, {25, 8}, {15, 7}},
    {"a left end of the title bar", {10, 6}, {{11, 7}}, {11, 7}, {11, 6}},
    {"past the left edge", {20, 6}, {{2, 6}}, {2, 6}, {0, 5}},
    {"past the right edge, shadow kept in", {20, 6}, {{79, 6}}, {79, 6}, {58, 5}},
    {"up into the menu bar", {20, 6}, {{20, 0}}, {20, 0}, {10, 0}},
    {"down over the status line, shadow kept in", {20, 6}, {{20, 24}}, {20, 24}, {10, 16}},
    {"far outside the screen", {20, 6}, {{-50, 300}}, {-50, 300}, {0, 16}},
    {"press inside the window, not the title bar", {20, 8}, {{30, 12}}, {30, 12}, {10, 5}},
    {"press on the bottom line", {20, 11}, {{30, 12}}, {30, 12}, {10, 5}},
};

class Drag : public TvTest {
protected:
    void SetUp() override {
        Boot(80, 25);
        Win = new tv::TDialog(TRect(10, 5, 30, 11), "Move");
        App->InsertWindow(Win);
    }
    void Run(const TDrag& d, uint8_t buttons = tv::mbLeftButton) {
        Screen->PushMouse(tv::evMouseDown, d.Press, buttons);
        for (TPoint p : d.Moves) Screen->PushMouse(tv::evMouseMove, p, buttons);
        Screen->PushMouse(tv::evMouseUp, d.Release, 0);
        Pump();
    }
    // Every cell of the screen, to compare before and after.
    std::vector<tv::TCell> Cells() const {
        std::vector<tv::TCell> all;
        for (int y = 0; y < Screen->Size().Y; ++y)
            for (int x = 0; x < Screen->Size().X; ++x) all.push_back(Screen->At(x, y));
        return all;
    }
    tv::TDialog* Win = nullptr;
};

} // namespace

TEST_F(Drag, TheWindowFollowsThePointerInsideTheDesktop) {
    for (const TDrag& d : Drags) {
        Win->MoveTo(10, 5);
        Pump();
        Run(d);
        EXPECT_EQ(Win->Origin, d.Origin) << d.Name;
        EXPECT_FALSE(Win->GetState(tv::sfDragging)) << d.Name;
        // Drawn where it is now: its corner, and its shadow right of its second row.
        const TPoint at = Win->MakeGlobal({0, 0});
        EXPECT_EQ(Screen->At(at.X, at.Y).Char, 0xC9) << d.Name;
        EXPECT_EQ(Screen->At(at.X + 20, at.Y + 1).Attr, tv::ShadowAttr) << d.Name;
        EXPECT_EQ(Screen->At(at.X + 20, at.Y).Char, 0xB0) << d.Name << ": no shadow beside the top row";
        EXPECT_EQ(Row(24).substr(1, 5), "Alt-X") << d.Name << ": the status line stays";
    }
}

TEST_F(Drag, WhatTheWindowLeavesIsDrawnAgain) {
    const std::vector<tv::TCell> before = Cells();
    Run(Drags[0]);
    EXPECT_TRUE(Cells() == before) << "a press and release without a move changes nothing on the screen";
    Run({"away", {20, 6}, {{40, 12}}, {40, 12}, {}});
    ASSERT_EQ(Win->Origin, (TPoint{30, 11}));
    // Where the window and its shadow were, the desktop pattern shows again.
    for (int y = 6; y < 13; ++y)
        for (int x = 10; x < 30; ++x) {
            ASSERT_EQ(Screen->At(x, y).Char, 0xB0) << x << "," << y;
            ASSERT_EQ(Screen->At(x, y).Attr, 0x71) << x << "," << y;
        }
}

TEST_F(Drag, OnlyTheLeftButtonAndOnlyAWindowThatMayMove) {
    const TDrag right = Drags[1];
    Run(right, tv::mbRightButton);
    EXPECT_EQ(Win->Origin, (TPoint{10, 5})) << "right button";
    Win->Flags &= uint8_t(~tv::wfMove);
    Run(right);
    EXPECT_EQ(Win->Origin, (TPoint{10, 5})) << "no wfMove";
    Win->Flags |= tv::wfMove;
    Run(right);
    EXPECT_EQ(Win->Origin, right.Origin) << "wfMove again";
}

TEST_F(Drag, AWindowLargerThanTheDesktopKeepsItsTopLeftCorner) {
    auto* big = new tv::TWindow(TRect(0, 0, 79, 22), "Big", 1);  // with its shadow, wider than 80
    App->InsertWindow(big);
    Run({"big", {20, 1}, {{25, 5}}, {25, 5}, {}});
    EXPECT_EQ(big->Origin, (TPoint{0, 0}));
}

TEST_F(Drag, AnInactiveWindowIsFirstSelected) {
    auto* front = new tv::TDialog(TRect(50, 2, 70, 8), "Front");
    App->InsertWindow(front);
    ASSERT_FALSE(Win->GetState(tv::sfSelected));
    Run(Drags[1]);
    EXPECT_TRUE(Win->GetState(tv::sfSelected)) << "the press selects it";
    EXPECT_EQ(Win->Origin, (TPoint{10, 5})) << "and does no more";
    Run(Drags[1]);
    EXPECT_EQ(Win->Origin, Drags[1].Origin) << "then it moves";
}
