// The help window and its viewer on the in-memory screen: size, place and colours, wrapping,
// reference selection and following, scrolling, the missing-topic text, and closing.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HelpTestSupport.h"
#include "tv/core/DeskTop.h"
#include "tv/core/Program.h"
#include "tv/core/ScrollBar.h"
#include "tv/help/reader/MemoryStream.h"
#include "tv/help/viewer/HelpWindow.h"
#include "tv/memory/MemoryScreen.h"

namespace {

// An application on the in-memory screen, started at once so that the desktop and status line
// exist before a test inserts a window. OnIdle is already built, and empty, when StartUp runs.
class TTestApp : public tv::TApplication {
public:
    explicit TTestApp(tv::TScreenBackend& screen) : TApplication(screen) { StartUp(); }
    void Idle() override {
        // Calling an empty std::function throws, and most tests leave it empty.
        if (OnIdle) OnIdle();
        TApplication::Idle();
    }
    std::function<void()> OnIdle;  // while set, run whenever the screen has no more input
};

// Three topics: the index with three references, the last far down below the first screenful;
// topic "one" leading back; topic "two" with a verbatim line wider than the viewer.
std::vector<uint8_t> HelpBytes() {
    std::string s = ".topic index 2\nGo to {first|one}, then {second|two}.\n\n"
                    "This paragraph is long enough that the viewer has to wrap it at the window's width.\n";
    // The leading space makes each line verbatim, so the fillers stay 19 lines instead of flowing
    // together into one paragraph.
    for (int i = 0; i < 19; ++i) s += " filler\n";
    s += " {third|one} is far down.\n";
    s += ".topic one 6\nONE {back|index}\n";
    // With its leading space the verbatim line is 77 columns wide, 31 more than the viewer shows.
    s += ".topic two 11\nTWO\n A verbatim line that is much wider than the forty-six columns of the viewer.\n";
    return helptest::Compile(s);
}

// The three share the background 7 in the high four bits and differ only in the foreground.
constexpr uint8_t TextAttr = 0x70, RefAttr = 0x7F, SelectedAttr = 0x7E;

// Shared set-up: Open puts a help window on the desktop side of a running application, Key feeds
// it, and Row, AttrAt and Find read the result back from the screen. Window and Viewer are plain
// pointers to the window opened last and dangle once a test deletes it.
class HelpViewerTest : public testing::Test {
protected:
    // Inserts the window without running it modally, so a test keeps control and can read the
    // screen right after. A test that opens several windows deletes each one before the next.
    void Open(uint16_t context, std::vector<uint8_t> bytes = HelpBytes()) {
        Window = new tv::THelpWindow(new tv::THelpFile(new tv::TMemoryStream(std::move(bytes))), context);
        App->Insert(Window);
        Viewer = Window->Viewer;
    }
    // Hands the key straight to the window, past the program's event queue, so neither the menu
    // bar nor the status line can take it first.
    void Key(uint16_t code) {
        tv::TEvent e;
        e.What = tv::evKeyDown;
        e.KeyCode = code;
        Window->HandleEvent(e);
    }
    // The viewer's row y as text, and the attribute of its column x.
    std::string Row(int y) const {
        // Turns the viewer's own coordinates into screen ones. With the window at (15, 3) and the
        // viewer at (2, 1) inside it, row 0 is read from screen position (17, 4). The result is as
        // wide as the viewer, trailing blanks included.
        tv::TPoint o = Viewer->MakeGlobal({0, y});
        return Screen.Text(o.X, o.Y, Viewer->Size.X);
    }
    uint8_t AttrAt(int x, int y) const {
        tv::TPoint o = Viewer->MakeGlobal({x, y});
        return Screen.At(o.X, o.Y).Attr;
    }
    // Where the text first shows in the viewer, as (column, row), or (-1, -1).
    tv::TPoint Find(const std::string& text) const {
        // Looks only at the rows in sight and at one row at a time, so text that is scrolled away
        // or broken across two lines gives (-1, -1).
        for (int y = 0; y < Viewer->Size.Y; ++y) {
            size_t x = Row(y).find(text);
            if (x != std::string::npos) return {int(x), y};
        }
        return {-1, -1};
    }

    // Must stay above App: the application holds a reference to the screen, and members are
    // destroyed in reverse order.
    tv::TMemoryScreen Screen{80, 25};
    std::unique_ptr<TTestApp> App = std::make_unique<TTestApp>(Screen);
    tv::THelpWindow* Window = nullptr;
    tv::THelpViewer* Viewer = nullptr;
};

TEST_F(HelpViewerTest, WindowIsHelpFiftyByEighteenCentredWithTheViewerInside) {
    Open(2);
    // Centred on the desktop, not the screen: (80 - 50) / 2 = 15 across, and with 23 desktop rows
    // starting at row 1, 1 + (23 - 18) / 2 = 3 down. The right and bottom edges are exclusive.
    EXPECT_EQ(Window->GetBounds(), tv::TRect(15, 3, 65, 21));
    EXPECT_EQ(Window->Title, "Help");
    EXPECT_NE(Screen.Text(15, 3, 50).find(" Help "), std::string::npos);
    // In the window's own coordinates: two columns free at each side and one row above and below,
    // which leaves 46 by 16.
    EXPECT_EQ(Viewer->GetBounds(), tv::TRect(2, 1, 48, 17));
}

TEST_F(HelpViewerTest, ColoursComeFromApplicationEntries24To31) {
    Open(2);
    // Row 0 reads "Go to first, then second.", so the words begin at columns 6 and 18. The offsets
    // below pick the last letter of "first" and the full stop behind "second".
    tv::TPoint first = Find("first"), second = Find("second");
    ASSERT_EQ(first.Y, 0);
    EXPECT_EQ(AttrAt(0, 0), TextAttr);                  // "Go to"
    EXPECT_EQ(AttrAt(first.X, 0), SelectedAttr);        // the first reference starts selected
    EXPECT_EQ(AttrAt(first.X + 4, 0), SelectedAttr);
    EXPECT_EQ(AttrAt(second.X, 0), RefAttr);
    EXPECT_EQ(AttrAt(second.X + 6, 0), TextAttr);       // the full stop after it
    EXPECT_EQ(AttrAt(45, 0), TextAttr);                 // blank rest of the line
    EXPECT_EQ(Screen.At(15, 3).Attr, 0x7F);             // active frame, entry 25
    EXPECT_EQ(Screen.At(18, 3).Attr, 0x7A);             // close icon, entry 26
    EXPECT_EQ(Screen.At(64, 4).Attr, 0x13);             // scroll bar arrow, entry 28
}

TEST_F(HelpViewerTest, WrapsParagraphsToTheViewersWidth) {
    Open(2);
    EXPECT_EQ(Row(1), std::string(46, ' '));
    // This text with its closing blank fills the 46 columns exactly, so "has" must move to the
    // next line.
    EXPECT_EQ(Row(2), "This paragraph is long enough that the viewer ");
    EXPECT_EQ(Row(3), "has to wrap it at the window's width." + std::string(9, ' '));
    EXPECT_EQ(Row(4).substr(0, 8), " filler ");
}

TEST_F(HelpViewerTest, TabAndShiftTabMoveThroughReferencesWrapping) {
    Open(2);
    // Each step starts from the selection the one before it left. The third wraps from the last
    // reference to the first, the fourth from the first to the last.
    const std::vector<std::pair<uint16_t, int>> steps = {
        {tv::kbTab, 1}, {tv::kbTab, 2}, {tv::kbTab, 0}, {tv::kbShiftTab, 2}, {tv::kbShiftTab, 1}, {tv::kbShiftTab, 0}};
    for (auto [key, selected] : steps) {
        Key(key);
        EXPECT_EQ(Viewer->Selected(), selected);
    }
    // The steps end on reference 0 with the view at the top. The places are noted before Tab so
    // that the same cells are checked after it, and both words are on row 0, so nothing scrolls in
    // between.
    tv::TPoint first = Find("first"), second = Find("second");
    Key(tv::kbTab);
    EXPECT_EQ(AttrAt(first.X, first.Y), RefAttr);
    EXPECT_EQ(AttrAt(second.X, second.Y), SelectedAttr);
}

TEST_F(HelpViewerTest, SelectingAReferenceScrollsItIntoView) {
    Open(2);
    ASSERT_EQ(Find("third").Y, -1);  // below the window at first
    Key(tv::kbShiftTab);             // wraps back to the last reference
    EXPECT_EQ(Viewer->Selected(), 2);
    tv::TPoint third = Find("third");
    ASSERT_EQ(third.Y, Viewer->Size.Y - 1);  // scrolled just far enough: on the bottom row
    EXPECT_EQ(AttrAt(third.X, third.Y), SelectedAttr);
    Key(tv::kbTab);  // back to the first, at the top
    EXPECT_EQ(Viewer->Delta().Y, 0);
    EXPECT_EQ(Find("first").Y, 0);
}

TEST_F(HelpViewerTest, EnterFollowsTheSelectedReference) {
    Open(2);
    Key(tv::kbTab);
    Key(tv::kbEnter);
    EXPECT_EQ(Viewer->Context(), 11);
    // The blank after "TWO" matters: the old topic had a "t" in that column, so it shows that the
    // old line was fully overwritten.
    EXPECT_EQ(Row(0).substr(0, 4), "TWO ");
    EXPECT_EQ(Viewer->Selected(), -1);  // it has no reference
    Key(tv::kbEnter);                   // nothing to follow
    EXPECT_EQ(Viewer->Context(), 11);
}

TEST_F(HelpViewerTest, FollowingLoadsAtTheTopWithTheFirstReferenceSelected) {
    Open(2);
    Key(tv::kbShiftTab);  // "third", far down
    // Makes sure that the view really is scrolled, or the return to (0, 0) below would prove
    // nothing.
    ASSERT_GT(Viewer->Delta().Y, 0);
    Key(tv::kbEnter);
    EXPECT_EQ(Viewer->Context(), 6);
    EXPECT_EQ(Viewer->Delta(), (tv::TPoint{0, 0}));
    EXPECT_EQ(Viewer->Selected(), 0);
    EXPECT_EQ(AttrAt(Find("back").X, 0), SelectedAttr);
}

TEST_F(HelpViewerTest, ClickOnAReferenceFollowsIt) {
    Open(2);
    tv::TEvent e;
    e.What = tv::evMouseDown;
    e.Buttons = tv::mbLeftButton;
    e.Where = Viewer->MakeGlobal({1, 0});  // "Go to": plain text
    Window->HandleEvent(e);
    EXPECT_EQ(Viewer->Context(), 2);
    // The same event is used again, and a handler that takes an event may clear What, so it is set
    // once more.
    e.What = tv::evMouseDown;
    // Aims at the third letter, since a click anywhere on the reference should follow it, not only
    // one on its first column.
    e.Where = Viewer->MakeGlobal({Find("second").X + 2, 0});
    Window->HandleEvent(e);
    EXPECT_EQ(Viewer->Context(), 11);
    EXPECT_EQ(Row(0).substr(0, 3), "TWO");
}

TEST_F(HelpViewerTest, MissingTopicShowsAnEmptyLineThenNoHelpAvailable) {
    // A good file without topic 99 and a file that is no help file must look the same to the user.
    for (const auto& bytes : {HelpBytes(), std::vector<uint8_t>{'j', 'u', 'n', 'k'}}) {
        Open(99, bytes);
        EXPECT_EQ(Row(0), std::string(46, ' '));
        EXPECT_EQ(Row(1), " No help available in this context." + std::string(11, ' '));
        EXPECT_EQ(Viewer->Selected(), -1);
        // With no reference there is nothing to select or follow, and both keys must leave the
        // text and the context asked for in place.
        Key(tv::kbTab);
        Key(tv::kbEnter);
        EXPECT_EQ(Viewer->Context(), 99);
        delete Window;
    }
}

TEST_F(HelpViewerTest, KeysScrollWithinTheTopic) {
    Open(2);  // 24 lines in a 16-row viewer: the top line goes from 0 to 8
    const int lines = Viewer->Topic().NumLines();
    ASSERT_EQ(lines, 24);
    const std::vector<std::pair<uint16_t, int>> steps = {
        {tv::kbUp, 0}, {tv::kbDown, 1}, {tv::kbPgDn, 8}, {tv::kbDown, 8}, {tv::kbPgUp, 0},
        {tv::kbEnd, 8}, {tv::kbHome, 0}, {tv::kbCtrlPgDn, 8}, {tv::kbCtrlPgUp, 0}};
    for (auto [key, top] : steps) {
        Key(key);
        EXPECT_EQ(Viewer->Delta().Y, top) << std::hex << key;
    }
    Key(tv::kbDown);
    Key(tv::kbDown);
    EXPECT_EQ(Row(0), "This paragraph is long enough that the viewer ");
}

TEST_F(HelpViewerTest, LeftAndRightScrollAWideVerbatimLine) {
    Open(11);
    // The furthest scroll puts the end of the widest line in the last column: 77 - 46 = 31.
    const int maxX = Viewer->Topic().MaxLineWidth() - Viewer->Size.X;
    ASSERT_GT(maxX, 0);
    Key(tv::kbLeft);
    EXPECT_EQ(Viewer->Delta().X, 0);
    // One step is one column, which hides just the leading space of the verbatim line.
    Key(tv::kbRight);
    EXPECT_EQ(Row(1).substr(0, 10), "A verbatim");
    // More presses than needed, to show that the view stops at the limit.
    for (int i = 0; i < maxX + 5; ++i) Key(tv::kbRight);
    EXPECT_EQ(Viewer->Delta().X, maxX);
    // The last seven columns hold the last seven characters of the line, so no blank column shows
    // beyond its end.
    EXPECT_EQ(Row(1).substr(46 - 7), "viewer.");
}

// Searches the window's direct subviews and gives the first bar of the wanted direction, or null
// when there is none. The bar still belongs to the window.
tv::TScrollBar* Bar(tv::THelpWindow* w, bool vertical) {
    for (tv::TView* v : w->Subviews())
        if (auto* bar = dynamic_cast<tv::TScrollBar*>(v); bar && bar->Vertical() == vertical) return bar;
    return nullptr;
}

TEST_F(HelpViewerTest, ScrollBarsFollowTheViewAndMoveIt) {
    Open(2);
    tv::TScrollBar* v = Bar(Window, true);
    ASSERT_NE(v, nullptr);
    ASSERT_NE(Bar(Window, false), nullptr);
    // The bar's range is the range of the top line: 24 lines less the 16 in sight.
    EXPECT_EQ(v->Max, 8);
    Key(tv::kbPgDn);
    EXPECT_EQ(v->Value, 8);
    // The link works both ways: above, a key moved the bar; here the bar moves the view.
    v->SetValue(2);  // as a click on the bar does
    EXPECT_EQ(Viewer->Delta().Y, 2);
    EXPECT_EQ(Row(0), "This paragraph is long enough that the viewer ");
}

TEST_F(HelpViewerTest, RunModallyEscOrCloseEndsItWithCancel) {
    for (bool byClose : {false, true}) {
        // Not opened through Open, because ExecView inserts the window itself.
        auto* w = new tv::THelpWindow(new tv::THelpFile(new tv::TMemoryStream(HelpBytes())), 2);
        if (byClose) {
            tv::TEvent close;
            close.What = tv::evCommand;
            close.Command = tv::cmClose;
            // Queued before ExecView, whose loop would otherwise have no event to end it. The Esc
            // key is pushed early for the same reason.
            App->PutEvent(close);
        } else {
            Screen.PushKey(tv::kbEsc);
        }
        EXPECT_EQ(App->ExecView(w), tv::cmCancel) << (byClose ? "cmClose" : "Esc");
        // ExecView takes the window out again without destroying it, so the test must delete it.
        EXPECT_EQ(w->Owner, nullptr);
        delete w;
    }
}

// Terminal sizes one after another, from 80 x 25, and where the window must end up.
struct TResizeRun {
    // Used in failure messages only, so unlike the names of a parameterised test it may hold
    // spaces and commas.
    const char* Name;
    std::vector<tv::TPoint> Sizes;
    tv::TRect Final;
};
// Only the last size decides the final place, whatever came between. For 100 x 40 that is (100 -
// 50) / 2 = 25 across and 1 + (38 - 18) / 2 = 11 down. At 80 x 19 the desktop has 17 rows, so the
// window loses one; at 41 columns it takes the full width.
const TResizeRun ResizeRuns[] = {
    {"3 columns, 2, back", {{3, 25}, {2, 25}, {80, 25}}, {15, 3, 65, 21}},
    {"3x3, 2x2, back", {{3, 3}, {2, 2}, {80, 25}}, {15, 3, 65, 21}},
    {"1x1 and back", {{1, 1}, {80, 25}}, {15, 3, 65, 21}},
    {"0x0 and back", {{0, 0}, {80, 25}}, {15, 3, 65, 21}},
    {"tiny, then larger", {{10, 4}, {100, 40}}, {25, 11, 75, 29}},
    {"too few rows: cut to the desktop", {{80, 19}}, {15, 1, 65, 18}},
    {"too few columns", {{40, 25}, {41, 25}}, {0, 3, 41, 21}},
    {"many steps", {{79, 24}, {5, 30}, {1, 2}, {120, 3}, {81, 26}}, {15, 4, 65, 22}},
};

// The window lies inside the desktop, its frame and title drawn, the status line in sight.
void ExpectLaidOut(const tv::TMemoryScreen& Screen, const TTestApp& App, const tv::THelpWindow& W,
                   const tv::TRect& Want, const std::string& What) {
    EXPECT_EQ(W.GetBounds(), Want) << What;
    const tv::TRect desk = App.DeskTop->GetBounds();
    EXPECT_GE(W.Origin.Y, desk.A.Y) << What;
    EXPECT_LE(W.Origin.Y + W.Size.Y, desk.B.Y) << What;
    // The double-line corners of code page 437, upper left and lower right. The right and bottom
    // edges are exclusive, hence the - 1.
    EXPECT_EQ(Screen.At(Want.A.X, Want.A.Y).Char, 0xC9) << What;
    EXPECT_EQ(Screen.At(Want.B.X - 1, Want.B.Y - 1).Char, 0xBC) << What;
    EXPECT_NE(Screen.Text(Want.A.X, Want.A.Y, 50).find(" Help "), std::string::npos) << What;
    EXPECT_NE(Screen.Text(0, Screen.Size().Y - 1, 20).find("Alt-X"), std::string::npos) << What << ": status line";
}

TEST_F(HelpViewerTest, ResizesLayTheWindowOutAgainInsideTheDesktop) {
    for (const TResizeRun& run : ResizeRuns) {
        // The run before may have left another size. GetEvent takes the queued resize and lays
        // everything out, so the window opens on an 80 x 25 screen.
        Screen.PushResize(80, 25);
        tv::TEvent e;
        App->GetEvent(e);
        Open(2);
        for (tv::TPoint size : run.Sizes) {
            Screen.PushResize(size.X, size.Y);
            App->GetEvent(e);
            // Inside the desktop at every step, however small.
            const tv::TRect desk = App->DeskTop->GetBounds();
            EXPECT_GE(Window->Size.X, 0) << run.Name;
            EXPECT_GE(Window->Size.Y, 0) << run.Name;
            EXPECT_GE(Window->Origin.X, desk.A.X) << run.Name << " at " << size.X << "x" << size.Y;
            EXPECT_GE(Window->Origin.Y, desk.A.Y) << run.Name << " at " << size.X << "x" << size.Y;
            // On a screen of very few rows or columns the desktop's far edge can fall before its
            // near one. The larger of the two is then the limit, and an empty window at the near
            // edge passes.
            EXPECT_LE(Window->Origin.X + Window->Size.X, std::max(desk.A.X, desk.B.X)) << run.Name;
            EXPECT_LE(Window->Origin.Y + Window->Size.Y, std::max(desk.A.Y, desk.B.Y)) << run.Name;
        }
        ExpectLaidOut(Screen, *App, *Window, run.Final, run.Name);
        const tv::TPoint size = Window->Size;
        // The margins stay the same when the window is cut: 41 columns leave the viewer 2 to 39,
        // and 17 rows leave it 1 to 16.
        EXPECT_EQ(Viewer->GetBounds(), tv::TRect(2, 1, size.X - 2, size.Y - 1)) << run.Name << ": the viewer inside";
        delete Window;
    }
}

TEST_F(HelpViewerTest, ResizesWhileRunModally) {
    // What the help access does: the window run by the program, the terminal resized meanwhile.
    for (const TResizeRun& run : ResizeRuns) {
        Screen.PushResize(80, 25);
        auto* w = new tv::THelpWindow(new tv::THelpFile(new tv::TMemoryStream(HelpBytes())), 2);
        // All sizes are queued before the loop starts, so the modal loop handles them itself.
        // OnIdle runs once the input is used up, which is after the last size.
        for (tv::TPoint size : run.Sizes) Screen.PushResize(size.X, size.Y);
        bool checked = false;
        App->OnIdle = [&] {
            // Idle can come again before Esc has ended the loop, and the checks should run only
            // once.
            if (checked) return;
            checked = true;
            ExpectLaidOut(Screen, *App, *w, run.Final, run.Name);
            EXPECT_TRUE(w->GetState(tv::sfModal)) << run.Name;
            Screen.PushKey(tv::kbEsc);  // keys still reach it
        };
        EXPECT_EQ(App->ExecView(w), tv::cmCancel) << run.Name;
        // The lambda refers to locals of this pass, so it must be gone before they are.
        App->OnIdle = nullptr;
        // Without this a run in which OnIdle was never called would pass with nothing checked.
        EXPECT_TRUE(checked) << run.Name;
        delete w;
    }
}

TEST_F(HelpViewerTest, DraggedByItsTitleBarWithinTheDesktop) {
    // The program runs the window, yet it moves only over the desktop, rows 1 to 23.
    struct { tv::TPoint to; tv::TPoint origin; } moves[] = {
        {{25, 4}, {20, 4}}, {{20, 40}, {15, 5}}, {{20, 0}, {15, 1}}, {{0, 3}, {0, 3}}, {{99, 3}, {28, 3}},
    };
    // The title bar is gripped at (20, 3), five columns from the left edge, so the window aims for
    // the pointer's column less 5 and the pointer's row. Beyond the desktop it stops: at column 0
    // and row 1 on one side, at 80 - 50 - 2 = 28 and 24 - 18 - 1 = 5 on the other, which keeps two
    // columns and one row free.
    for (const auto& m : moves) {
        Screen.PushResize(80, 25);
        tv::TEvent e;
        App->GetEvent(e);
        Open(2);
        ASSERT_EQ(Window->Origin, (tv::TPoint{15, 3}));
        Screen.PushMouse(tv::evMouseDown, {20, 3}, tv::mbLeftButton);
        Screen.PushMouse(tv::evMouseMove, m.to, tv::mbLeftButton);
        Screen.PushMouse(tv::evMouseUp, m.to, 0);
        // One pass for each event pushed. The press may use up the move and the release while it
        // is handled, and the later passes then find nothing.
        for (int i = 0; i < 3; ++i) {
            App->GetEvent(e);
            if (e.What != tv::evNothing) App->HandleEvent(e);
        }
        EXPECT_EQ(Window->Origin, m.origin) << "to " << m.to.X << "," << m.to.Y;
        EXPECT_NE(Screen.Text(m.origin.X, m.origin.Y, 50).find(" Help "), std::string::npos);
        EXPECT_NE(Screen.Text(0, 24, 20).find("Alt-X"), std::string::npos) << "the status line stays";
        // Row 0 is blank in this application, so a window drawn over it would show.
        EXPECT_EQ(Screen.Text(0, 0, 80), std::string(80, ' ')) << "so does the menu bar";
        delete Window;
    }
}

TEST_F(HelpViewerTest, HelpRequestInsideItDoesNothing) {
    Open(6);
    tv::TEvent help;
    help.What = tv::evCommand;
    help.Command = tv::cmHelp;
    Window->HandleEvent(help);
    EXPECT_EQ(help.What, tv::evCommand);  // left for whoever asked, untouched
    // F1 as a key must not load another topic either, and the window stays inserted.
    Key(tv::kbF1);
    EXPECT_EQ(Viewer->Context(), 6);
    EXPECT_EQ(Window->Owner, App.get());
}

// Reports its own destruction through a flag that belongs to the test, so the flag must outlive
// the stream.
class TWatchedStream : public tv::TMemoryStream {
public:
    TWatchedStream(std::vector<uint8_t> bytes, bool& gone) : TMemoryStream(std::move(bytes)), Gone(gone) {}
    ~TWatchedStream() override { Gone = true; }
    bool& Gone;
};

// Ownership runs from the window to the file to the stream, so a single delete must reach all
// three. The check before it shows that inserting the window does not drop the stream early.
TEST_F(HelpViewerTest, DestroyingTheWindowDestroysTheFileAndItsStream) {
    bool gone = false;
    auto* w = new tv::THelpWindow(new tv::THelpFile(new TWatchedStream(HelpBytes(), gone)), 2);
    App->Insert(w);
    EXPECT_FALSE(gone);
    delete w;
    EXPECT_TRUE(gone);
}

} // namespace
