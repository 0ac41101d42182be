// The desktop: its pattern, centring on insertion and again after the screen's size changes,
// screens smaller than the window.

#include "TvFixture.h"

#include "tv/core/DeskTop.h"
#include "tv/core/Dialog.h"
#include "tv/core/MenuBar.h"

using tv::TRect;

class DeskTop : public TvTest {};

TEST_F(DeskTop, PatternMenuBarAndStatusLineAtStart) {
    Boot(80, 25);
    EXPECT_EQ(App->DeskTop->GetBounds(), TRect(0, 1, 80, 24));
    EXPECT_EQ(App->Current, App->DeskTop);
    EXPECT_EQ(Screen->At(0, 1).Char, 0xB0);
    EXPECT_EQ(Screen->At(79, 23).Attr, 0x71);
    EXPECT_EQ(Screen->Text(0, 0, 80), std::string(80, ' ')) << "an empty menu bar";
    EXPECT_EQ(Screen->At(40, 0).Attr, 0x70);
    // F10 and clicks on the menu bar do nothing.
    Screen->PushKey(tv::kbF10);
    Screen->PushMouse(tv::evMouseDown, {3, 0}, tv::mbLeftButton);
    Screen->PushMouse(tv::evMouseUp, {3, 0}, 0);
    Pump();
    EXPECT_EQ(App->EndState, 0);
    EXPECT_EQ(App->Current, App->DeskTop);
}

TEST_F(DeskTop, CentresOnInsertionAndAfterEveryResize) {
    // A 73 x 21 window, as the clock tool uses, through several screen sizes.
    struct { int cols, rows; tv::TPoint origin, size; } cases[] = {
        {80, 25, {3, 1}, {73, 21}},   // desktop 80 x 23
        {100, 40, {13, 8}, {73, 21}}, // desktop 100 x 38
        {81, 26, {4, 1}, {73, 21}},   // odd differences round down
        {60, 15, {0, 0}, {60, 13}},   // smaller than the window: cut to the desktop
        {80, 25, {3, 1}, {73, 21}},   // and back to its own size
    };
    Boot(80, 25);
    auto* d = new tv::TDialog(TRect(1, 1, 74, 22), "Big");
    d->Options |= tv::ofCentered;
    App->InsertWindow(d);
    for (const auto& k : cases) {
        Screen->PushResize(k.cols, k.rows);
        Pump();
        EXPECT_EQ(d->Origin, k.origin) << k.cols << "x" << k.rows;
        EXPECT_EQ(d->Size, k.size) << k.cols << "x" << k.rows;
        // The frame's corners are drawn where the window now is.
        EXPECT_EQ(Screen->At(k.origin.X, k.origin.Y + 1).Char, 0xC9) << k.cols << "x" << k.rows;
        EXPECT_EQ(Screen->At(k.origin.X + k.size.X - 1, k.origin.Y + k.size.Y).Char, 0xBC) << k.cols << "x" << k.rows;
    }
}

TEST_F(DeskTop, CentringFollowsItsOwnAxisOnly) {
    Boot(80, 25);
    struct { uint16_t options; tv::TPoint origin; } cases[] = {
        {tv::ofCenterX, {30, 2}}, {tv::ofCenterY, {5, 8}}, {tv::ofCentered, {30, 8}}, {0, {5, 2}}};
    for (const auto& k : cases) {
        auto* d = new tv::TDialog(TRect(5, 2, 25, 9), "D");
        d->Options |= k.options;
        App->InsertWindow(d);
        EXPECT_EQ(d->Origin, k.origin) << k.options;
    }
}

TEST_F(DeskTop, TinyScreensDrawWhatFitsAndRecover) {
    Boot(80, 25);
    auto* d = new tv::TDialog(TRect(0, 0, 30, 10), "W");
    d->Options |= tv::ofCentered;
    App->InsertWindow(d);
    for (auto [c, r] : {std::pair{10, 4}, std::pair{0, 0}, std::pair{1, 2}, std::pair{3, 1}, std::pair{80, 25}}) {
        Screen->PushResize(c, r);
        Pump();
        App->RedrawScreen();
    }
    EXPECT_EQ(d->Origin, (tv::TPoint{25, 6}));
    EXPECT_EQ(Screen->At(25, 7).Char, 0xC9);
}
