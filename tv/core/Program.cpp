/*
 * Acts as the root group: it fills the screen, holds the desktop, status line and menu bar, and
 * turns backend input into events. StartUp creates and inserts those subviews, and Run then enters
 * the modal loop, which calls GetEvent and HandleEvent in turn. GetEvent also deletes deferred
 * views, flushes the screen and runs idle work. Changes to the command set only raise a flag,
 * which Idle turns into a single broadcast.
 */
#include "tv/core/Program.h"

#include "tv/core/DeskTop.h"
#include "tv/core/MenuBar.h"
#include "tv/core/Palettes.h"
#include "tv/core/StatusLine.h"
#include "tv/core/Window.h"

namespace tv {

TProgram::TProgram(TScreenBackend& screen)
    : TGroup(TRect(TPoint{0, 0}, screen.Size())), ScreenBackend(screen) {
    // Set directly, as the root has no owner from which focus and activity could come.
    State = sfVisible | sfSelected | sfFocused | sfModal | sfActive | sfExposed;
    Options = 0;
    // No window is selected yet, so there is nothing for the window commands to act on.
    for (uint16_t c : {cmClose, cmZoom, cmResize, cmNext, cmPrev}) CurCommandSet.DisableCmd(c);
}

TProgram::~TProgram() {
    // The subviews go in the group's destructor; the pointers to them must not outlive them.
    DeskTop = nullptr;
    StatusLine = nullptr;
    MenuBar = nullptr;
}

// The desktop is inserted first and so lies behind the other two. An Init method may leave its
// pointer null, and that part is then left out.
void TProgram::StartUp() {
    InitScreen();
    InitDesktop();
    InitStatusLine();
    InitMenuBar();
    if (DeskTop != nullptr) Insert(DeskTop);
    if (StatusLine != nullptr) Insert(StatusLine);
    if (MenuBar != nullptr) Insert(MenuBar);
    // Comes after the inserts, so the focus starts in the desktop whichever view they made
    // current.
    if (DeskTop != nullptr) SetCurrent(DeskTop);
    RedrawScreen();
}

void TProgram::InitScreen() { SetBounds(TRect(TPoint{0, 0}, ScreenBackend.Size())); }

void TProgram::InitDesktop() {
    TRect r = GetExtent();
    // Leaves a row for the menu bar and one for the status line: on 25 rows the desktop spans 1 to
    // 24.
    r.A.Y += 1;
    r.B.Y -= 1;
    DeskTop = new TDeskTop(r);
}

void TProgram::InitStatusLine() {
    TRect r = GetExtent();
    r.A.Y = r.B.Y - 1;
    StatusLine = new TStatusLine(
        r, NewStatusDef(0, 0xFFFF,
                        NewStatusKey("~Alt-X~ Exit", kbAltX, cmQuit,
                        NewStatusKey("", kbF10, cmMenu,
                        NewStatusKey("", kbAltF3, cmClose,
                        NewStatusKey("", kbF5, cmZoom,
                        NewStatusKey("", kbCtrlF5, cmResize,
                        NewStatusKey("", kbF6, cmNext, nullptr)))))),
                        nullptr));
}

void TProgram::InitMenuBar() {
    TRect r = GetExtent();
    r.B.Y = r.A.Y + 1;
    MenuBar = new TMenuBar(r);
}

void TProgram::GetEvent(TEvent& event) {
    if (DispatchDepth == 0) FreeDoomed();
    // An event that was put back goes out before new input and is cleared first, so it is
    // delivered once.
    if (Pending.What != evNothing) {
        event = Pending;
        Pending = TEvent{};
        return;
    }
    const int timeout = IdleTimeoutMs();
    // With no wait at all, idle work comes first, so a stream of input cannot starve it.
    if (timeout == 0) Idle();
    // Cursor and screen are brought up to date before the wait, so the effect of the last event is
    // visible during it.
    UpdateCursor();
    ScreenBackend.Flush();
    TEvent ev;
    switch (ScreenBackend.WaitEvent(ev, timeout)) {
    case TWaitResult::Event:
        event = ev;
        // The status line sees keys, and clicks on itself, before any other view and may change
        // the event.
        if (StatusLine != nullptr && StatusLine->GetState(sfVisible) &&
            (event.What == evKeyDown || (event.What == evMouseDown && StatusLine->MouseInView(event.Where))))
            StatusLine->HandleEvent(event);
        return;
    case TWaitResult::Timeout:
        if (timeout != 0) Idle();
        break;
    case TWaitResult::Resized:
        ScreenResized();
        break;
    case TWaitResult::Terminate:
        SignalTerminate();
        break;
    }
    // Without input the caller gets an empty event, so the modal loop comes round and can notice
    // that the program is quitting.
    event = TEvent{};
}

// There is one slot: a second call before the next GetEvent replaces the first event.
void TProgram::PutEvent(const TEvent& event) { Pending = event; }

void TProgram::Idle() {
    if (StatusLine != nullptr) StatusLine->Update();
    if (CommandSetChanged) {
        // Lowered before the broadcast, so a handler that changes commands raises it again for the
        // next Idle.
        CommandSetChanged = false;
        Message(this, evBroadcast, cmCommandSetChanged);
    }
}

int TProgram::IdleTimeoutMs() { return 1000; }

void TProgram::SignalTerminate() { Quit(); }

// Only sets the flag; the loops in Execute do the leaving, and views are not asked through Valid.
void TProgram::Quit() { QuitRequested = true; }

TPalette TProgram::GetPalette() const { return TPalette(CAppColor); }

void TProgram::HandleEvent(TEvent& event) {
    TGroup::HandleEvent(event);
    // Reached when no view has cleared the command. Unlike Quit, this way out still passes through
    // Valid in Execute, so a view can refuse.
    if (event.What == evCommand && event.Command == cmQuit) {
        EndModal(cmQuit);
        ClearEvent(event);
    }
}

uint16_t TProgram::Run() { return Execute(); }

// A window that fails its validity check has been deleted when null comes back, so the caller must
// not use w after that.
TWindow* TProgram::InsertWindow(TWindow* w) {
    TView* v = ValidView(w);
    if (v == nullptr) return nullptr;
    if (DeskTop != nullptr)
        DeskTop->Insert(v);
    else
        Insert(v);
    return w;
}

TView* TProgram::ValidView(TView* p) {
    if (p == nullptr) return nullptr;
    if (!p->Valid(cmValid)) {
        delete p;
        return nullptr;
    }
    return p;
}

void TProgram::OutOfMemory() {}

void TProgram::EnableCommands(const TCommandSet& commands) {
    for (uint16_t c = 0; c < 256; ++c)
        if (commands.Has(c)) EnableCommand(c);
}

void TProgram::DisableCommands(const TCommandSet& commands) {
    for (uint16_t c = 0; c < 256; ++c)
        if (commands.Has(c)) DisableCommand(c);
}

void TProgram::EnableCommand(uint16_t command) {
    if (!CurCommandSet.Has(command)) {
        CurCommandSet.EnableCmd(command);
        CommandSetChanged = true;
    }
}

void TProgram::DisableCommand(uint16_t command) {
    // Commands above 255 are left alone, so they cannot be switched off here.
    if (command <= 255 && CurCommandSet.Has(command)) {
        CurCommandSet.DisableCmd(command);
        CommandSetChanged = true;
    }
}

void TProgram::SetCommands(const TCommandSet& commands) {
    // Setting an equal set raises no flag, so ExecView's restore causes no broadcast when nothing
    // changed.
    if (!(CurCommandSet == commands)) {
        CurCommandSet = commands;
        CommandSetChanged = true;
    }
}

void TProgram::RedrawScreen() {
    DrawView();
    UpdateCursor();
}

void TProgram::ScreenResized() {
    const TPoint size = ScreenBackend.Size();
    ChangeBounds(TRect(TPoint{0, 0}, size));
    RedrawScreen();
}

TRect TProgram::LayoutArea() const {
    // Centred views are placed within the desktop. InitDesktop sets the pointer before StartUp
    // inserts the view, hence the test with Contains.
    return DeskTop != nullptr && Contains(DeskTop) ? DeskTop->GetBounds() : GetExtent();
}

void TProgram::UpdateCursor() {
    TView* v = this;
    // Follows Current down through nested groups to the innermost view, whose cursor is the one to
    // show.
    while (TGroup* g = v->AsGroup()) {
        if (g->Current == nullptr) break;
        v = g->Current;
    }
    if (v != this && v->GetState(sfCursorVis | sfFocused) && v->GetExtent().Contains(v->Cursor)) {
        const TPoint at = v->MakeGlobal(v->Cursor);
        // The cell must show this view: inside every owner and under no view in front.
        bool shown = true;
        // Climbs owner by owner, because a view in front of an enclosing group covers the cell
        // just as a direct sibling does.
        for (TView* w = v; w->Owner != nullptr && shown; w = w->Owner) {
            if (!w->Owner->MouseInView(at)) shown = false;
            for (TView* s = w->NextView(); s != nullptr && shown; s = s->NextView())
                if ((s->State & sfVisible) && s->MouseInView(at)) shown = false;
        }
        if (shown) {
            ScreenBackend.SetCursor(at.X, at.Y, true);
            return;
        }
    }
    // Reached when no subview is current or its cursor cell cannot be seen: the hardware cursor is
    // hidden.
    ScreenBackend.SetCursor(0, 0, false);
}

} // namespace tv
