// Drawing: Z-order, clipping to every owner and to the views in front, shadows, draw buffers,
// and views outside a program.

#include "TvFixture.h"

#include "tv/core/Background.h"
#include "tv/core/DeskTop.h"
#include "tv/core/DrawBuffer.h"
#include "tv/core/Palettes.h"
#include "tv/core/Window.h"

using tv::TRect;

class Drawing : public TvTest {
protected:
    void SetUp() override { Boot(40, 12); }
    // A group straight on the program (over the desktop) holding the probes.
    tv::TGroup* Host() {
        auto* g = new tv::TGroup(TRect(0, 1, 40, 11));
        App->Insert(g);
        return g;
    }
};

TEST_F(Drawing, LaterInsertsAreDrawnOverEarlierOnes) {
    tv::TGroup* g = Host();
    g->Insert(new TProbe(TRect(0, 0, 6, 1), "back", nullptr, 'B'));
    g->Insert(new TProbe(TRect(3, 0, 9, 1), "front", nullptr, 'F'));
    App->RedrawScreen();
    EXPECT_EQ(Screen->Text(0, 1, 9), "BBBFFFFFF");
}

TEST_F(Drawing, ABackViewRedrawnAloneDoesNotPaintOverTheFront) {
    struct { const char* name; TRect front; std::string row; } cases[] = {
        {"front in the middle", TRect(2, 0, 4, 1), "BBFFBBBB"},
        {"front at the left", TRect(0, 0, 3, 1), "FFFBBBBB"},
        {"front covers all", TRect(0, 0, 8, 1), "FFFFFFFF"},
        {"front elsewhere", TRect(0, 1, 8, 2), "BBBBBBBB"},
    };
    for (const auto& k : cases) {
        SetUp();
        tv::TGroup* g = Host();
        auto* back = new TProbe(TRect(0, 0, 8, 1), "back", nullptr, 'B');
        g->Insert(back);
        g->Insert(new TProbe(k.front, "front", nullptr, 'F'));
        Screen->Fill('.', 0x07);
        back->DrawView();
        // Only back's own visible cells are written; the front view's stay as the fill left them.
        std::string expected = k.row;
        for (char& ch : expected) if (ch == 'F') ch = '.';
        EXPECT_EQ(Screen->Text(0, 1, 8), expected) << k.name;
    }
}

TEST_F(Drawing, ClippingHoldsAtEveryLevel) {
    // An inner view in a back window must not show through a front window over it.
    auto* backWin = new tv::TWindow(TRect(0, 0, 20, 8), "A", 1);
    auto* inner = new TProbe(TRect(1, 1, 19, 7), "inner", nullptr, 'I');
    backWin->Insert(inner);
    App->DeskTop->Insert(backWin);
    auto* frontWin = new tv::TWindow(TRect(10, 2, 30, 9), "B", 2);
    App->DeskTop->Insert(frontWin);
    Screen->Fill('.', 0x07);
    inner->DrawView();
    // Desktop row 3 = screen row 4: inner from column 1, the front window from 10.
    EXPECT_EQ(Screen->Text(0, 4, 12), ".IIIIIIIII..");
    // An inner view wider than its window is cut at the window's frame, which it leaves alone.
    auto* wide = new TProbe(TRect(5, 1, 60, 2), "wide", nullptr, 'W');
    frontWin->Insert(wide);
    Screen->Fill('.', 0x07);
    wide->DrawView();
    EXPECT_EQ(Screen->Text(10, 4, 30), std::string(5, '.') + std::string(14, 'W') + std::string(11, '.'));
    // A view on the frame (a scroll bar there) reaches the frame's cells, and no further.
    auto* onFrame = new TProbe(TRect(19, 0, 25, 7), "on the frame", nullptr, 'F');
    onFrame->Options |= tv::ofOnFrame;
    frontWin->Insert(onFrame);
    Screen->Fill('.', 0x07);
    onFrame->DrawView();
    EXPECT_EQ(Screen->Text(28, 3, 4), ".F..");
    EXPECT_EQ(Screen->Text(28, 10, 4), "....");
}

TEST_F(Drawing, AViewLeavesItsWindowsFrameAlsoWhereItCrossesIt) {
    // Lines of text at the window's four edges and one across the whole window.
    auto* win = new tv::TWindow(TRect(0, 0, 12, 6), "W", 1);
    for (int y : {0, 2, 5}) win->Insert(new TProbe(TRect(0, y, 12, y + 1), "row", nullptr, 'R'));
    win->Insert(new TProbe(TRect(11, 0, 12, 6), "right", nullptr, 'C'));
    App->DeskTop->Insert(win);
    App->RedrawScreen();
    // The window at screen (0,1): its frame whole, the rows inside it only.
    EXPECT_EQ(Screen->At(0, 1).Char, 0xC9);
    EXPECT_EQ(Screen->At(11, 1).Char, 0xBB);
    EXPECT_EQ(Screen->At(0, 6).Char, 0xC8);
    EXPECT_EQ(Screen->At(11, 6).Char, 0xBC);
    for (int y = 2; y < 6; ++y) {
        EXPECT_EQ(Screen->At(0, y).Char, 0xBA) << "left edge, row " << y;
        EXPECT_EQ(Screen->At(11, y).Char, 0xBA) << "right edge, row " << y;
    }
    EXPECT_EQ(Screen->Text(1, 3, 10), std::string(10, 'R'));
    for (int x = 1; x < 11; ++x) EXPECT_EQ(Screen->At(x, 6).Char, 0xCD) << "bottom edge, column " << x;
}

TEST_F(Drawing, WindowShadowDarkensWhatLiesUnder) {
    struct { const char* arg; const uint8_t* palette; uint8_t shadow; } cases[] = {
        {"colour", nullptr, 0x08}, {"monochrome", tv::CAppMonochrome, 0x08}, {"black and white", tv::CAppBlackWhite, 0x08}};
    for (const auto& k : cases) {
        struct TPaletteProgram : TTestProgram {
            const uint8_t* Pal;
            TPaletteProgram(tv::TScreenBackend& s, const uint8_t* p) : TTestProgram(s), Pal(p) {}
            tv::TPalette GetPalette() const override { return Pal ? tv::TPalette(Pal, 127) : TTestProgram::GetPalette(); }
        };
        App.reset();
        Screen = std::make_unique<tv::TMemoryScreen>(40, 12);
        TPaletteProgram program(*Screen, k.palette);
        auto* w = new tv::TWindow(TRect(2, 2, 12, 6), "S", 1);
        program.InsertWindow(w);
        program.RedrawScreen();
        // Window at screen (2,3)-(12,7): shadow columns 12-13 from row 4, row 7 from column 4.
        const uint8_t pattern = tv::TDeskTop::DefaultPattern;
        struct { int x, y; bool shadow; } cells[] = {
            {12, 3, false}, {12, 4, true}, {13, 6, true}, {14, 4, false},
            {3, 7, false},  {4, 7, true},  {13, 7, true}, {14, 7, false}, {5, 8, false}};
        for (const auto& c : cells) {
            tv::TCell cell = Screen->At(c.x, c.y);
            EXPECT_EQ(cell.Char, pattern) << k.arg << " " << c.x << "," << c.y << ": the pattern shows through";
            if (c.shadow)
                EXPECT_EQ(cell.Attr, k.shadow) << k.arg << " " << c.x << "," << c.y;
            else
                EXPECT_EQ(cell.Attr, program.MapColor(1)) << k.arg << " " << c.x << "," << c.y;
        }
        // The desktop redrawn alone keeps the shadow.
        program.DeskTop->Background->DrawView();
        EXPECT_EQ(Screen->At(12, 4).Attr, k.shadow) << k.arg;
    }
}

TEST_F(Drawing, HidingAViewShowsWhatWasBehindIt) {
    tv::TGroup* g = Host();
    g->Insert(new TProbe(TRect(0, 0, 40, 10), "back", nullptr, 'B'));
    auto* front = new TProbe(TRect(0, 0, 3, 1), "front", nullptr, 'F');
    g->Insert(front);
    App->RedrawScreen();
    ASSERT_EQ(Screen->Text(0, 1, 4), "FFFB");
    front->Hide();
    EXPECT_EQ(Screen->Text(0, 1, 4), "BBBB");
    front->Show();
    EXPECT_EQ(Screen->Text(0, 1, 4), "FFFB");
    front->MoveTo(5, 0);
    EXPECT_EQ(Screen->Text(0, 1, 9), "BBBBBFFFB");
}

TEST_F(Drawing, ViewsOutsideAProgramDrawNowhere) {
    const long before = Screen->CellsWritten();
    tv::TGroup loose(TRect(0, 0, 10, 5));
    auto* p = new TProbe(TRect(0, 0, 5, 1), "p");
    loose.Insert(p);
    loose.DrawView();
    p->DrawView();
    p->WriteStr(0, 0, "text", 1);
    p->WriteChar(0, 0, 'x', 1, 3);
    EXPECT_FALSE(p->Exposed());
    EXPECT_EQ(Screen->CellsWritten(), before);
    EXPECT_EQ(p->Program(), nullptr);
}

TEST_F(Drawing, ExposedOnlyWhileSomeCellShows) {
    tv::TGroup* g = Host();
    auto* back = new TProbe(TRect(0, 0, 4, 2), "back");
    g->Insert(back);
    auto* cover = new TProbe(TRect(0, 0, 4, 1), "cover");
    g->Insert(cover);
    EXPECT_TRUE(back->Exposed()) << "its second row shows";
    cover->GrowTo(4, 2);
    EXPECT_FALSE(back->Exposed());
    back->Draws = 0;
    back->DrawView();
    EXPECT_EQ(back->Draws, 0) << "a hidden-away view is not drawn";
    g->Hide();
    EXPECT_FALSE(cover->Exposed()) << "its owner is hidden";
}

TEST(DrawBuffer, CStrToggleAndClipping) {
    tv::TDrawBuffer b;
    b.MoveChar(0, ' ', 0x07, 12);
    EXPECT_EQ(b.MoveCStr(1, "~A~lt-X", 0x7470), 5);
    std::string text;
    for (int i = 0; i < 7; ++i) text.push_back(char(b[i].Char));
    EXPECT_EQ(text, " Alt-X ");
    EXPECT_EQ(b[1].Attr, 0x74);
    EXPECT_EQ(b[2].Attr, 0x70);
    EXPECT_EQ(b[6].Attr, 0x07);
    // Attribute 0 keeps what was there; runs past either end are cut, never written outside.
    b.MoveStr(3, "xy", 0);
    EXPECT_EQ(b[3].Attr, 0x70);
    EXPECT_EQ(b.MoveStr(-2, "abcd", 0x1E), 2);
    EXPECT_EQ(b[0].Char, 'c');
    EXPECT_EQ(b.MoveStr(tv::MaxViewWidth - 1, "zz", 0x1E), 1);
    b.MoveChar(tv::MaxViewWidth - 2, '-', 0x1E, 50);
    b.PutChar(tv::MaxViewWidth, 'q');
    b.PutAttribute(-1, 0);
    EXPECT_EQ(b[tv::MaxViewWidth - 1].Char, '-');
}

TEST(DrawBuffer, HotKeysAndWidths) {
    struct { const char* text; int width; char hot; } cases[] = {
        {"~Q~uit", 4, 'Q'}, {"~a~bc", 3, 'A'}, {"plain", 5, 0}, {"", 0, 0}, {"end~", 3, 0}, {"~~x", 1, 0}};
    for (const auto& k : cases) {
        EXPECT_EQ(tv::CStrLen(k.text), k.width) << k.text;
        EXPECT_EQ(tv::HotKey(k.text), k.hot) << k.text;
    }
}
