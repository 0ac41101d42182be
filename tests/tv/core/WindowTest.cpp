// Frames, windows and dialogs: frame glyphs and title, the close icon, closing that destroys
// safely, window commands, and the dialog's Enter and Esc.

#include "TvFixture.h"

#include "tv/core/DeskTop.h"
#include "tv/core/Dialog.h"
#include "tv/core/Frame.h"
#include "tv/core/Window.h"

using tv::TRect;

namespace {

// Counts its destruction; after the inherited HandleEvent it touches its own members, as a
// derived window does.
class TCountedWindow : public tv::TWindow {
public:
    // The count goes into the caller's int because a member could no longer be read once the
    // window is gone.
    TCountedWindow(TRect r, int* destroyed) : TWindow(r, "Counted", 1), Destroyed(destroyed) {}
    ~TCountedWindow() override { ++*Destroyed; }
    // If the inherited call deleted the window on cmClose, the two writes after it would touch
    // freed memory. They also leave a trace, Handled and Title, by which a test sees that the
    // override ran to its end.
    void HandleEvent(tv::TEvent& e) override {
        TWindow::HandleEvent(e);
        ++Handled;
        Title = "still here";
    }
    // Refuses cmClose while AllowClose is false and accepts all other commands, so a test can
    // block the closing alone.
    bool Valid(uint16_t c) override { return c != tv::cmClose || AllowClose; }
    int* Destroyed;
    int Handled = 0;
    bool AllowClose = true;
};

// A null info addresses no window in particular, so the command goes to whichever window the focus
// leads to. A window's address means that one window, and a window ignores a close that carries
// another address.
tv::TEvent Close(void* info = nullptr) {
    tv::TEvent e;
    e.What = tv::evCommand;
    e.Command = tv::cmClose;
    e.InfoPtr = info;
    return e;
}

} // namespace

class Windows : public TvTest {
protected:
    // Two tests call this again at the top of each loop pass, so that each of their cases starts
    // from its own Boot.
    void SetUp() override { Boot(40, 14); }
    // Takes window columns and rows to screen cells, so the expected positions hold wherever the
    // desktop lies on the screen.
    tv::TPoint WinAt(tv::TView* w, int x, int y) { return w->MakeGlobal({x, y}); }
};

TEST_F(Windows, FrameDoubleWhenActiveSingleWhenPassiveWithCentredTitle) {
    auto* a = new tv::TWindow(TRect(0, 0, 20, 5), "Ab", 1);
    App->InsertWindow(a);
    // The title with its two blanks is 4 columns wide, so it starts at column (20 - 4) / 2 = 8 and
    // ends at 11. That leaves three line cells between the icon and the title, and seven between
    // the title and the corner.
    tv::TPoint o = WinAt(a, 0, 0);
    // Active: double line, close icon at columns 2-4, " Ab " centred in 20 columns.
    EXPECT_EQ(Screen->Text(o.X, o.Y, 20), "\xC9\xCD[\xFE]\xCD\xCD\xCD Ab \xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB");
    // The 18 is the window's 20 columns less the two side borders.
    EXPECT_EQ(Screen->Text(o.X, o.Y + 1, 20), "\xBA" + std::string(18, ' ') + "\xBA");
    EXPECT_EQ(Screen->Text(o.X, o.Y + 4, 20), "\xC8" + std::string(18, '\xCD') + "\xBC");
    EXPECT_EQ(Screen->At(o.X, o.Y).Attr, 0x1F) << "blue window, active frame";
    // Column 3 is the middle cell of the icon. Its attribute differs from the frame's in the low
    // four bits only, which hold the foreground colour: 0x1A against 0x1F.
    EXPECT_EQ(Screen->At(o.X + 3, o.Y).Attr, 0x1A) << "close icon";
    // A second window takes the focus: the first turns passive, single line, no close icon.
    App->InsertWindow(new tv::TWindow(TRect(22, 0, 40, 5), "B", 2));
    EXPECT_FALSE(a->GetState(tv::sfActive));
    // The title keeps columns 8 to 11; only the line style changes, and the three icon cells turn
    // into plain line.
    EXPECT_EQ(Screen->Text(o.X, o.Y, 20), "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4 Ab \xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
    EXPECT_EQ(Screen->Text(o.X, o.Y + 4, 1), "\xC0");
    EXPECT_EQ(Screen->At(o.X, o.Y).Attr, 0x17) << "passive frame";
}

TEST_F(Windows, TitleTooLongIsCutAndTinyFramesDoNotCrash) {
    // One frame with room for a part of its title, then three with no room for any: a single cell,
    // 3 by 2, and an empty rectangle.
    struct { TRect r; const char* title; } cases[] = {
        {TRect(0, 0, 16, 3), "A very long title indeed"}, {TRect(0, 0, 1, 1), "T"}, {TRect(0, 0, 3, 2), "T"},
        {TRect(0, 0, 0, 0), "T"}};
    for (const auto& k : cases) {
        auto* w = new tv::TWindow(k.r, k.title, 1);
        App->InsertWindow(w);
        App->RedrawScreen();
        // Only the 16-column frame has text to compare. The others pass by getting through
        // insertion, redraw and removal. Here the title is cut to \"A ve\", 6 columns with its
        // blanks, which starts at (16 - 6) / 2 = 5, right after the icon's columns 2 to 4.
        if (k.r.Width() == 16) {
            // Cut so that the close icon keeps its columns.
            EXPECT_EQ(Screen->Text(w->MakeGlobal({}).X + 2, w->MakeGlobal({}).Y, 10), "[\xFE] A ve \xCD");
        }
        // Delete only takes the window out of the desktop, so the test still owns it and has to
        // free it.
        App->DeskTop->Delete(w);
        delete w;
    }
}

TEST_F(Windows, CloseIconPressAndReleasePostsClose) {
    // The icon covers columns 2 to 4. Press and release may fall on different cells of it, as in 2
    // and 4, but a release at 6 calls the close off, and a press at 5 is already beside the icon.
    // The last case hits the icon's place in a window without wfClose.
    struct { int pressX, releaseX; bool closeFlag; bool posts; } cases[] = {
        {3, 3, true, true}, {2, 4, true, true}, {3, 6, true, false}, {5, 5, true, false}, {3, 3, false, false}};
    for (const auto& k : cases) {
        SetUp();
        auto* w = new tv::TWindow(TRect(0, 0, 20, 5), "W", 1);
        // The flag is cleared before the window is inserted, so the window is never shown with an
        // icon.
        if (!k.closeFlag) w->Flags &= uint8_t(~tv::wfClose);
        App->InsertWindow(w);
        // Both mouse events are queued before the press is handled, because the answer to the
        // press depends on where the release comes.
        Screen->PushMouse(tv::evMouseDown, WinAt(w, k.pressX, 0), tv::mbLeftButton);
        Screen->PushMouse(tv::evMouseUp, WinAt(w, k.releaseX, 0), 0);
        tv::TEvent e;
        App->GetEvent(e);
        App->HandleEvent(e);
        // The close is not carried out on the spot: it is posted as a command, and this call
        // fetches it.
        App->GetEvent(e);
        if (k.posts) {
            EXPECT_EQ(e.What, tv::evCommand) << k.pressX << "-" << k.releaseX;
            EXPECT_EQ(e.Command, tv::cmClose);
            // The command names its window, so no other window takes it for its own.
            EXPECT_EQ(e.InfoPtr, w);
        } else {
            EXPECT_NE(e.What, tv::evCommand) << k.pressX << "-" << k.releaseX << " close " << k.closeFlag;
        }
    }
}

TEST_F(Windows, CloseDestroysTheWindowOnlyOnceTheEventIsDone) {
    for (bool throughProgram : {true, false}) {
        SetUp();
        int destroyed = 0;
        auto* w = new TCountedWindow(TRect(0, 0, 20, 6), &destroyed);
        App->InsertWindow(w);
        // Inserting the window may already have sent it events, so the count is compared with this
        // value and not with zero.
        const int handled = w->Handled;
        tv::TEvent e = Close(throughProgram ? nullptr : w);
        if (throughProgram)
            App->HandleEvent(e);  // through the desktop into the window
        else
            w->HandleEvent(e);    // straight to the window
        // The window must outlive the event that closes it: the checks below still read its
        // members through w.
        EXPECT_EQ(destroyed, 0) << throughProgram;
        EXPECT_GT(w->Handled, handled) << "its HandleEvent ran to the end";
        EXPECT_EQ(w->Title, "still here");
        EXPECT_EQ(w->Owner, nullptr) << "out of the desktop already";
        EXPECT_EQ(App->DeskTop->Subviews().size(), 1u) << "only the background is left";
        EXPECT_EQ(App->DeskTop->Current, nullptr);
        EXPECT_FALSE(App->CommandEnabled(tv::cmClose)) << "no window selected any more";
        // The event was used up by the close, so nothing after the window can act on it a second
        // time.
        EXPECT_EQ(e.What, tv::evNothing);
        tv::TEvent next;
        // Fetching the next event is what destroys the closed window. From here on w points to
        // nothing and must not be used.
        App->GetEvent(next);
        EXPECT_EQ(destroyed, 1) << throughProgram;
    }
}

TEST_F(Windows, ClosedWindowNotYetCollectedDiesWithTheProgram) {
    int destroyed = 0;
    auto* w = new TCountedWindow(TRect(0, 0, 20, 6), &destroyed);
    App->InsertWindow(w);
    tv::TEvent e = Close();
    App->HandleEvent(e);
    // No event was fetched since the close, so the window has left the desktop but still exists.
    // Destroying the desktop's views would not reach it, so the program itself has to destroy it,
    // and exactly once.
    App.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(Windows, CloseIsRefusedByValidAndIgnoresOtherWindowsAndMissingFlag) {
    int destroyed = 0;
    auto* w = new TCountedWindow(TRect(0, 0, 20, 6), &destroyed);
    App->InsertWindow(w);
    // One window goes through all the cases, which works only because each of them leaves it open.
    // The address of the counter stands for another window: it only has to differ from w.
    struct { const char* what; bool allow; bool flag; void* info; } cases[] = {
        {"Valid refuses", false, true, nullptr},
        {"for another window", true, true, &destroyed},
        {"no wfClose", true, false, nullptr},
    };
    for (const auto& k : cases) {
        w->AllowClose = k.allow;
        // The flag is set again as well as cleared, so a case does not depend on the one before
        // it.
        w->Flags = k.flag ? uint8_t(w->Flags | tv::wfClose) : uint8_t(w->Flags & ~tv::wfClose);
        tv::TEvent e = Close(k.info);
        App->HandleEvent(e);
        EXPECT_EQ(destroyed, 0) << k.what;
        EXPECT_EQ(w->Owner, App->DeskTop) << k.what;
    }
}

TEST_F(Windows, ModalWindowTurnsCloseIntoCancel) {
    tv::TDialog d(TRect(0, 0, 20, 6), "Modal");
    // The command is queued first because ExecView returns only when the modal state has ended;
    // nothing after the call could end it.
    App->PutEvent(Close());
    EXPECT_EQ(App->DeskTop->ExecView(&d), tv::cmCancel);
    // ExecView takes the dialog out of the desktop again but does not destroy it, which is why it
    // can live on the stack here.
    EXPECT_EQ(d.Owner, nullptr);
}

TEST_F(Windows, SelectingAWindowEnablesItsCommandsDeselectingDisablesThem) {
    const uint16_t commands[] = {tv::cmClose, tv::cmZoom, tv::cmResize, tv::cmNext, tv::cmPrev};
    for (uint16_t c : commands) EXPECT_FALSE(App->CommandEnabled(c)) << "before any window: " << c;
    auto* w = new tv::TWindow(TRect(0, 0, 20, 6), "W", 1);
    App->InsertWindow(w);
    for (uint16_t c : commands) EXPECT_TRUE(App->CommandEnabled(c)) << c;
    // Taking the only window out leaves none selected, and this alone must switch the commands off
    // again.
    App->DeskTop->Delete(w);
    for (uint16_t c : commands) EXPECT_FALSE(App->CommandEnabled(c)) << c;
    delete w;
    // A dialog has no zoom.
    auto* d = new tv::TDialog(TRect(0, 0, 20, 6), "D");
    App->InsertWindow(d);
    EXPECT_TRUE(App->CommandEnabled(tv::cmClose));
    EXPECT_FALSE(App->CommandEnabled(tv::cmZoom));
}

TEST_F(Windows, DialogEnterBecomesDefaultBroadcastAnsweredFromTheFront) {
    // Logs its name when the default broadcast reaches it and, with Clears set, uses the event up
    // so that views further back do not get it.
    struct TDefault : TProbe {
        using TProbe::TProbe;
        void HandleEvent(tv::TEvent& e) override {
            if (e.What == tv::evBroadcast && e.Command == tv::cmDefault) {
                Log->push_back(Name);
                if (Clears) ClearEvent(e);
            }
        }
    };
    auto* d = new tv::TDialog(TRect(0, 0, 30, 8), "D");
    auto* back = new TDefault(TRect(1, 1, 5, 2), "back", &Log);
    auto* front = new TDefault(TRect(1, 3, 5, 4), "front", &Log);
    for (TProbe* p : {static_cast<TProbe*>(back), static_cast<TProbe*>(front)}) {
        // The probes have to ask for broadcasts in their mask to be given the event.
        p->EventMask |= tv::evBroadcast;
        p->Clears = true;
    }
    d->Insert(back);
    // The view inserted last lies in front, so this one is asked first.
    d->Insert(front);
    App->InsertWindow(d);
    Screen->PushKey(tv::kbEnter);
    tv::TEvent e;
    App->GetEvent(e);
    App->HandleEvent(e);
    // Handling Enter only queued the broadcast; it arrives as an event of its own, with the dialog
    // as its sender.
    App->GetEvent(e);
    EXPECT_EQ(e.What, tv::evBroadcast);
    EXPECT_EQ(e.Command, tv::cmDefault);
    EXPECT_EQ(e.InfoPtr, d);
    App->HandleEvent(e);
    // The back probe would have logged too, had it been given the event; its absence shows that
    // the broadcast stopped at the front.
    EXPECT_EQ(Log, (std::vector<std::string>{"front"}));
}

TEST_F(Windows, EscInADialogThatIsNotModalDoesNothing) {
    auto* d = new tv::TDialog(TRect(0, 0, 30, 8), "D");
    App->InsertWindow(d);
    Screen->PushKey(tv::kbEsc);
    Pump();
    EXPECT_EQ(d->Owner, App->DeskTop);
    // An EndState of 0 means that no end was asked for, neither of the dialog nor, in the next
    // line, of the program.
    EXPECT_EQ(d->EndState, 0);
    EXPECT_EQ(App->EndState, 0);
}

TEST_F(Windows, TabMovesTheFocusThroughTheWindow) {
    auto* w = new tv::TWindow(TRect(0, 0, 30, 8), "W", 1);
    auto* a = new TProbe(TRect(1, 1, 3, 2), "a");
    auto* b = new TProbe(TRect(1, 2, 3, 3), "b");
    a->Options |= tv::ofSelectable;
    b->Options |= tv::ofSelectable;
    w->Insert(a);
    // The selectable view inserted last becomes the current one, so the test starts at b and the
    // first Tab has to wrap round.
    w->Insert(b);
    App->InsertWindow(w);
    ASSERT_EQ(w->Current, b);
    Screen->PushKey(tv::kbTab);
    Pump();
    EXPECT_EQ(w->Current, a) << "wrapped past the frame";
    Screen->PushKey(tv::kbShiftTab);
    Pump();
    EXPECT_EQ(w->Current, b);
}
