/*
 * Runs a program on an 80 by 25 memory screen, feeds it input and reads back what it drew. Key and
 * Click queue events on Screen and then pump App, so their effects are complete on return, while
 * Broadcast goes straight to Dialog. Positions are view-local and become screen positions through
 * MakeGlobal. App holds a reference to Screen, so Screen is made first and must outlive it.
 */
#include "ControlsFixture.h"

#include "EventPump.h"

#include "tv/core/DeskTop.h"

void ControlsFixture::SetUp() {
    Screen = std::make_unique<tv::TMemoryScreen>(80, 25);
    App = std::make_unique<TTestProgram>(*Screen);
    Dialog = new tv::TDialog(tv::TRect(2, 1, 62, 21), "Controls");
    Dialog->Palette = tv::dpBlueDialog;
    App->DeskTop->Insert(Dialog);
    ASSERT_TRUE(Dialog->GetState(tv::sfActive)) << "the dialog is the active window";
}

// App goes while members of derived fixtures, such as the collection in ListBoxes, still exist.
// Left to the destructors, it would outlive them.
void ControlsFixture::TearDown() { App.reset(); }

void ControlsFixture::Pump(int rounds) { PumpEvents(*App, *Screen, rounds); }

void ControlsFixture::Key(uint16_t keyCode) {
    Screen->PushKey(keyCode);
    Pump();
}

void ControlsFixture::Click(tv::TView* v, tv::TPoint press, tv::TPoint release) {
    Screen->PushMouse(tv::evMouseDown, v->MakeGlobal(press), tv::mbLeftButton);
    if (!(release == press)) Screen->PushMouse(tv::evMouseMove, v->MakeGlobal(release), tv::mbLeftButton);
    // The whole gesture is queued before Pump, so a view that tracks the mouse until release finds
    // the rest waiting.
    Screen->PushMouse(tv::evMouseUp, v->MakeGlobal(release), 0);
    Pump();
}

bool ControlsFixture::Broadcast(uint16_t command) { return Deliver(*Dialog, tv::evBroadcast, command); }

tv::TCell ControlsFixture::Cell(tv::TView* v, int x, int y) const {
    tv::TPoint p = v->MakeGlobal({x, y});
    return Screen->At(p.X, p.Y);
}

std::string ControlsFixture::Text(tv::TView* v, int x, int y, int len) const {
    tv::TPoint p = v->MakeGlobal({x, y});
    return Screen->Text(p.X, p.Y, len);
}

std::vector<ControlsFixture::TPosted> ControlsFixture::TakePosted() {
    std::vector<TPosted> out;
    for (const tv::TEvent& e : App->Posted)
        if (e.What == tv::evCommand || (e.What == tv::evBroadcast && e.Command != tv::cmDefault))
            out.push_back({e.What, e.Command, e.InfoPtr});
    // This also drops the events that the filter skipped, so the next call starts from an empty
    // list.
    App->Posted.clear();
    return out;
}
