/*
 * Places views inside one another, draws them, and handles their state, focus, mouse tracking and
 * commands. Draw methods reach WriteRow through WriteLine, WriteChar or WriteStr, and Exposed runs
 * the same climb as a probe without writing. The Owner links also carry coordinates, palettes,
 * events and command lookups, so a view whose outermost owner is not a program draws nothing.
 * SetState and Locate have the owner redraw where a change may uncover something.
 */
#include "tv/core/View.h"

#include <algorithm>

#include "tv/core/Group.h"
#include "tv/core/Palettes.h"
#include "tv/core/Program.h"

namespace tv {

// ---------------------------------------------------------------------------------------------
// Writing to the screen. A run of cells climbs the owner chain: at each level it is clipped to
// what the owner lets the view reach (ClipFor) and to the owner's extent, and split around every
// visible sibling in front of it. Where a sibling's shadow lies over it, the run goes on in the
// shadow attribute. Nothing here allocates.
namespace {

// One job is passed by reference through a whole climb, so a Hit found in one piece of a split run
// stops the work on the others.
struct TWriteJob {
    const TCell* Src = nullptr;  // the cells; Src[0] sits at x = BaseX on the current level
    bool Probe = false;          // only find out whether some cell reaches the screen
    bool Hit = false;
};

// Declared ahead because Split and Climb call each other, one turn for each level of owners.
void Climb(TView* v, int y, int x1, int x2, int baseX, bool shadow, TWriteJob& job);

// The cells of row y (owner coordinates) that a sibling covers: its body, and its shadow
// (ShadowSize.X columns to the right from its second row, ShadowSize.Y rows below from its
// third column), both only where the owner lets the sibling draw.
void Cover(const TGroup* g, const TView* s, int y, int& bodyA, int& bodyB, int& shadeA, int& shadeB) {
    // Ranges are half open. With ShadowSize.X of 2, a sibling at (10, 5) sized 20 by 4 covers [10,
    // 30) on row 6 and shades [30, 32); on row 9, just below it, there is no body and the shade is
    // [12, 32), before clipping.
    const int ax = s->Origin.X, ay = s->Origin.Y;
    const int bx = ax + s->Size.X, by = ay + s->Size.Y;
    // Equal ends mean nothing is covered. Clipping may also leave an end before its start, so
    // callers must test A < B before using a range.
    bodyA = bodyB = shadeA = shadeB = 0;
    if (s->Size.X <= 0 || s->Size.Y <= 0) return;
    const TRect clip = g->ClipFor(s);
    if (y < clip.A.Y || y >= clip.B.Y) return;
    if (y >= ay && y < by) {
        bodyA = std::max(ax, clip.A.X);
        bodyB = std::min(bx, clip.B.X);
    }
    if (s->State & sfShadow) {
        if (y > ay && y < by) {
            shadeA = bx;
            shadeB = bx + ShadowSize.X;
        } else if (y >= by && y < by + ShadowSize.Y) {
            shadeA = ax + ShadowSize.X;
            shadeB = bx + ShadowSize.X;
        }
        shadeA = std::max(shadeA, clip.A.X);
        shadeB = std::min(shadeB, clip.B.X);
    }
}

// Row y, cells [x1, x2) in g's coordinates, checked against g's subviews from index k onwards.
void Split(TGroup* g, size_t k, int y, int x1, int x2, int baseX, bool shadow, TWriteJob& job) {
    // This also drops the empty pieces that the splits below produce, and ends a probe at its
    // first hit.
    if (x1 >= x2 || (job.Probe && job.Hit)) return;
    const auto& views = g->Subviews();
    for (size_t j = k; j < views.size(); ++j) {
        const TView* s = views[j];
        if (!(s->State & sfVisible)) continue;
        int bodyA, bodyB, shadeA, shadeB;
        Cover(g, s, y, bodyA, bodyB, shadeA, shadeB);
        if (bodyA < bodyB && bodyA < x2 && bodyB > x1) {
            // The pieces beside the body start again at j, not j + 1, because this sibling's
            // shadow may still lie on them. A run [0, 40) against body [10, 30) and shade [30, 32)
            // leaves [0, 10) and [30, 40), and the latter is then split at 32. Neither piece meets
            // the body again, so the recursion ends.
            Split(g, j, y, x1, std::min(x2, bodyA), baseX, shadow, job);
            Split(g, j, y, std::max(x1, bodyB), x2, baseX, shadow, job);
            return;
        }
        if (shadeA < shadeB && shadeA < x2 && shadeB > x1) {
            const int m1 = std::max(x1, shadeA), m2 = std::min(x2, shadeB);
            Split(g, j, y, x1, m1, baseX, shadow, job);
            // The shaded piece goes on to j + 1, since this sibling is done with it, but views
            // further in front may still hide it.
            Split(g, j + 1, y, m1, m2, baseX, true, job);
            Split(g, j, y, m2, x2, baseX, shadow, job);
            return;
        }
    }
    // No sibling in front covers this piece, so it goes on as part of the owner itself.
    Climb(g, y, x1, x2, baseX, shadow, job);
}

void Emit(TProgram& program, int y, int x1, int x2, int baseX, bool shadow, TWriteJob& job) {
    if (job.Probe) {
        job.Hit = true;
        return;
    }
    // Each level adds the same offset to x1 and baseX, so their difference stays an index into
    // Src. A run written at x = 3 in a view at column 10 has baseX 13; if clipping moves x1 to 15,
    // the first cell used is Src[2].
    const TCell* src = job.Src + (x1 - baseX);
    const int count = x2 - x1;
    if (!shadow) {
        program.Screen().Write(x1, y, src, count);
        return;
    }
    // The source cells belong to the caller, so the shadow attribute goes into a copy that keeps
    // the characters.
    TCell shaded[MaxViewWidth];
    for (int i = 0; i < count && i < MaxViewWidth; ++i) shaded[i] = TCell{src[i].Char, ShadowAttr};
    program.Screen().Write(x1, y, shaded, std::min(count, MaxViewWidth));
}

// Row y, cells [x1, x2) in v's own coordinates.
void Climb(TView* v, int y, int x1, int x2, int baseX, bool shadow, TWriteJob& job) {
    if (y < 0 || y >= v->Size.Y) return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, v->Size.X);
    if (x1 >= x2) return;
    TGroup* g = v->Owner;
    const int dx = v->Origin.X, dy = v->Origin.Y;
    // The outermost view has no siblings to check, and only a program has a screen to write to.
    if (g == nullptr) {
        if (TProgram* program = v->AsProgram())
            Emit(*program, y + dy, x1 + dx, x2 + dx, baseX + dx, shadow, job);
        return;
    }
    if (!(g->State & sfVisible)) return;
    const auto& views = g->Subviews();
    auto it = std::find(views.begin(), views.end(), v);
    if (it == views.end()) return;
    // The owner may keep part of itself clear of this view (a window its frame).
    const TRect clip = g->ClipFor(v);
    if (y + dy < clip.A.Y || y + dy >= clip.B.Y) return;
    const int gx1 = std::max(x1 + dx, clip.A.X), gx2 = std::min(x2 + dx, clip.B.X);
    // Later entries in Subviews lie in front of earlier ones, so the check starts just after this
    // view and ignores those behind it.
    Split(g, size_t(it - views.begin()) + 1, y + dy, gx1, gx2, baseX + dx, shadow, job);
}

void WriteRow(TView* v, int x, int y, int w, const TCell* cells) {
    if (w <= 0 || cells == nullptr) return;
    w = std::min(w, MaxViewWidth);
    TWriteJob job;
    job.Src = cells;
    Climb(v, y, x, x + w, x, false, job);
}

bool Reaches(TView* v, int x, int y, int w) {
    TWriteJob job;
    // Src may stay null, as Emit returns before reading it when probing.
    job.Probe = true;
    Climb(v, y, x, x + w, x, false, job);
    return job.Hit;
}

} // namespace

TView::TView(const TRect& bounds) { SetBounds(bounds); }

TView::~TView() {
    if (Owner != nullptr) Owner->Delete(this);
}

void TView::Draw() {
    TDrawBuffer b;
    b.MoveChar(0, ' ', MapColor(1), Size.X);
    WriteLine(0, 0, Size.X, Size.Y, b);
}

void TView::DrawView() {
    // Writing checks whether the owners are visible but not the view itself, so redraws must come
    // through here to keep a hidden view off the screen.
    if (GetState(sfVisible) && Exposed()) Draw();
}

TPalette TView::GetPalette() const { return TPalette(); }

// Each palette on the way up turns the index into one for the next level, and the last result is
// the screen attribute. A scroll bar's index 3 becomes 5 through its palette {4, 5, 5}, and the
// next palette that is not empty is asked for entry 5. Empty palettes pass the index on; a zero
// entry or an index past the end gives ErrorAttr.
uint8_t TView::MapColor(uint8_t index) const {
    if (index == 0) return ErrorAttr;
    int color = index;
    for (const TView* v = this; v != nullptr; v = v->Owner) {
        TPalette p = v->GetPalette();
        if (p.Empty()) continue;
        if (color > p.Size) return ErrorAttr;
        color = p[color];
        if (color == 0) return ErrorAttr;
    }
    return uint8_t(color);
}

uint16_t TView::GetColor(uint16_t indices) const {
    uint16_t result = MapColor(uint8_t(indices & 0xFF));
    // A zero high byte means no second colour and stays zero, where MapColor(0) would give
    // ErrorAttr.
    if (indices >> 8) result |= uint16_t(MapColor(uint8_t(indices >> 8)) << 8);
    return result;
}

void TView::WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf) {
    // The same buffer row is repeated on all h rows, and its first cell goes to column x.
    for (int row = 0; row < h; ++row) WriteRow(this, x, y + row, w, buf.Data());
}

void TView::WriteChar(int x, int y, uint8_t c, uint8_t colorIndex, int count) {
    if (count <= 0) return;
    // The cells live in a fixed array on the stack, so the count must be cut before it is filled.
    count = std::min(count, MaxViewWidth);
    TCell cells[MaxViewWidth];
    const TCell cell{c, MapColor(colorIndex)};
    std::fill(cells, cells + count, cell);
    WriteRow(this, x, y, count, cells);
}

void TView::WriteStr(int x, int y, std::string_view s, uint8_t colorIndex) {
    const int count = int(std::min<size_t>(s.size(), MaxViewWidth));
    if (count == 0) return;
    TCell cells[MaxViewWidth];
    const uint8_t attr = MapColor(colorIndex);
    for (int i = 0; i < count; ++i) cells[i] = TCell{static_cast<uint8_t>(s[size_t(i)]), attr};
    WriteRow(this, x, y, count, cells);
}

bool TView::Exposed() const {
    if (!GetState(sfVisible) || Size.X <= 0 || Size.Y <= 0) return false;
    // A hidden owner hides everything in it: no need to probe the rows.
    for (const TGroup* g = Owner; g != nullptr; g = g->Owner)
        if (!(g->State & sfVisible)) return false;
    // The climb takes a non-const view for the sake of drawing; a probe changes nothing in it.
    auto* self = const_cast<TView*>(this);
    for (int y = 0; y < Size.Y; ++y)
        if (Reaches(self, 0, y, Size.X)) return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Events

void TView::HandleEvent(TEvent& event) {
    // A press on an unselected view selects it and is used up, unless ofFirstClick lets the same
    // press act as well. If the focus is refused, the press is used up too. Overrides that call
    // this first must therefore test event.What again afterwards.
    if (event.What == evMouseDown && (Options & ofSelectable) && !(State & (sfSelected | sfDisabled))) {
        if (!Focus() || !(Options & ofFirstClick)) ClearEvent(event);
    }
}

void TView::ClearEvent(TEvent& event) {
    event.What = evNothing;
    event.InfoPtr = this;
}

void TView::GetEvent(TEvent& event) {
    if (Owner != nullptr)
        Owner->GetEvent(event);
    else
        event = TEvent{};
}

void TView::PutEvent(const TEvent& event) {
    if (Owner != nullptr) Owner->PutEvent(event);
}

bool TView::MouseEvent(TEvent& event, uint16_t mask) {
    // A wait that keeps finding nothing ends as a release: there is no pointer to follow
    // (a screen with no more input, or no program at all).
    constexpr int MaxIdleWaits = 256;
    int idle = 0;
    do {
        // Events outside the mask are dropped while waiting. False means a release or a wait given
        // up, and callers tell them apart by event.What, which is evMouseUp or evNothing.
        GetEvent(event);
        if (event.What == evNothing) {
            TProgram* program = Program();
            if (program == nullptr || program->Quitting() || ++idle >= MaxIdleWaits) return false;
        } else {
            idle = 0;
        }
    } while (!(event.What & (mask | evMouseUp)));
    return event.What != evMouseUp;
}

bool TView::MouseInView(TPoint mouse) const { return GetExtent().Contains(MakeLocal(mouse)); }

TPoint TView::MakeLocal(TPoint global) const {
    // For a view at (2, 1) in a window at (10, 5) in a program at (0, 0), global (15, 8) becomes
    // (3, 2).
    for (const TView* v = this; v != nullptr; v = v->Owner) global = global - v->Origin;
    return global;
}

TPoint TView::MakeGlobal(TPoint local) const {
    for (const TView* v = this; v != nullptr; v = v->Owner) local = local + v->Origin;
    return local;
}

void TView::EndModal(uint16_t command) {
    TView* top = TopView();
    // Without the test against this, a modal view that keeps this base version would call itself
    // forever.
    if (top != nullptr && top != this) top->EndModal(command);
}

bool TView::Valid(uint16_t) { return true; }

uint16_t TView::Execute() { return cmCancel; }

// ---------------------------------------------------------------------------------------------
// Focus and state

void TView::Select() {
    if (!(Options & ofSelectable)) return;
    if (Options & ofTopSelect) MakeFirst();
    if (Owner != nullptr) Owner->SetCurrent(this);
}

void TView::MakeFirst() {
    if (Owner != nullptr) Owner->BringToFront(this);
}

void TView::SetState(uint16_t state, bool enable) {
    // Compared with State below, so that setting a bit that is already set neither redraws nor
    // broadcasts. Without an owner the bits still change, but nobody is told.
    const uint16_t before = State;
    if (enable)
        State |= state;
    else
        State &= uint16_t(~state);
    if (Owner == nullptr || before == State) return;
    const uint16_t changed = uint16_t(before ^ State);
    if (changed & sfVisible) {
        // Something beneath shows again when a view goes, and a shadow darkens what lies under it.
        if (enable && !(State & sfShadow))
            DrawView();
        else
            Owner->DrawView();
        // The owner's current view may have just gone, or a candidate for it may have appeared.
        if (Options & ofSelectable) Owner->ResetCurrent();
    }
    if ((changed & sfShadow) && (State & sfVisible)) Owner->DrawView();
    if (changed & sfFocused) {
        Message(Owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
    }
}

void TView::Show() {
    if (!(State & sfVisible)) SetState(sfVisible, true);
}

void TView::Hide() {
    if (State & sfVisible) SetState(sfVisible, false);
}

bool TView::Focus() {
    if (State & (sfSelected | sfModal)) return true;
    if (Owner == nullptr) return true;
    // Owners are focused first, from the outside in, and a refusal on the way leaves this view
    // unselected. A selected or modal view ends the climb.
    if (!Owner->Focus()) return false;
    Select();
    return true;
}

uint16_t TView::GetHelpCtx() const {
    if (State & sfDragging) return hcDragging;
    return HelpCtx;
}

TView* TView::TopView() {
    // The nearest modal view wins, the view itself included; otherwise it is the program, or null
    // if there is none.
    for (TView* v = this; v != nullptr; v = v->Owner)
        if (v->State & sfModal) return v;
    return Program();
}

// ---------------------------------------------------------------------------------------------
// Geometry

TRect TView::GetBounds() const { return TRect(Origin, Origin + Size); }

TRect TView::GetExtent() const { return TRect(TPoint{0, 0}, Size); }

void TView::SetBounds(const TRect& bounds) {
    // Only stores the place; ChangeBounds and Locate do the redrawing.
    Origin = bounds.A;
    Size = bounds.B - bounds.A;
}

void TView::ChangeBounds(const TRect& bounds) {
    SetBounds(bounds);
    DrawView();
}

void TView::Locate(const TRect& bounds) {
    if (bounds == GetBounds()) return;
    if (Owner != nullptr && (State & sfVisible)) {
        // Draw nothing until the owner redraws the old and the new place together.
        State &= uint16_t(~sfVisible);
        ChangeBounds(bounds);
        // The bit is changed directly because SetState would redraw twice and could make the owner
        // choose another current view.
        State |= sfVisible;
        Owner->DrawView();
    } else {
        ChangeBounds(bounds);
    }
}

void TView::CalcBounds(TRect& bounds, TPoint delta) {
    bounds = GetBounds();
    if (Owner == nullptr) return;
    // The owner must already have its new size, since size - d is taken as the old one. If it
    // grows from 80 to 100 columns, an edge at 40 moves to (40 * 100 + 40) / 80 = 50 with
    // gfGrowRel, and to 60 without it.
    const TPoint s = Owner->Size;
    auto grow = [&](int& i, int size, int d) {
        if (GrowMode & gfGrowRel) {
            const int before = size - d;
            if (before != 0) i = (i * size + (before >> 1)) / before;
        } else {
            i += d;
        }
    };
    if (GrowMode & gfGrowLoX) grow(bounds.A.X, s.X, delta.X);
    if (GrowMode & gfGrowHiX) grow(bounds.B.X, s.X, delta.X);
    if (GrowMode & gfGrowLoY) grow(bounds.A.Y, s.Y, delta.Y);
    if (GrowMode & gfGrowHiY) grow(bounds.B.Y, s.Y, delta.Y);
}

void TView::DragView(TEvent& Event, const TRect& Limits) {
    if (Owner == nullptr) return;
    const TPoint shadow = (State & sfShadow) ? ShadowSize : TPoint{0, 0};
    // The lower limit wins if the view is too large. With limits 0 to 80 and a shadow of 2, a view
    // 20 wide can go as far as 58, while one 90 wide gives -12 as the upper limit and is held at
    // 0.
    auto place = [](int want, int lo, int hi) { return std::max(lo, std::min(want, hi)); };
    // Where the pointer holds the view stays under it.
    const TPoint grip = Owner->MakeLocal(Event.Where) - Origin;
    SetState(sfDragging, true);
    bool more = true;
    while (more) {
        // The release carries a position as well, so the view is placed once more before the loop
        // ends.
        more = MouseEvent(Event, evMouseMove);
        if (!more && Event.What != evMouseUp) break;  // no release to follow: stay put
        const TPoint want = Owner->MakeLocal(Event.Where) - grip;
        MoveTo(place(want.X, Limits.A.X, Limits.B.X - Size.X - shadow.X),
               place(want.Y, Limits.A.Y, Limits.B.Y - Size.Y - shadow.Y));
    }
    SetState(sfDragging, false);
}

void TView::MoveTo(int x, int y) { Locate(TRect(TPoint{x, y}, TPoint{x + Size.X, y + Size.Y})); }

// Here x and y are the new width and height, not a corner.
void TView::GrowTo(int x, int y) { Locate(TRect(Origin, TPoint{Origin.X + x, Origin.Y + y})); }

// ---------------------------------------------------------------------------------------------
// Cursor: the program puts the screen's cursor where the focused view asks before each flush.

void TView::SetCursor(int x, int y) { Cursor = {x, y}; }

void TView::ShowCursor() { SetState(sfCursorVis, true); }

void TView::HideCursor() { SetState(sfCursorVis, false); }

// ---------------------------------------------------------------------------------------------

uint16_t TView::DataSize() const { return 0; }
void TView::GetData(void*) {}
void TView::SetData(const void*) {}

bool TView::CommandEnabled(uint16_t command) const {
    const TProgram* program = Program();
    // Outside a program there is no command set to ask, so every command counts as enabled.
    return program == nullptr || program->CommandEnabled(command);
}

void TView::EnableCommand(uint16_t command) {
    if (TProgram* program = Program()) program->EnableCommand(command);
}

void TView::DisableCommand(uint16_t command) {
    if (TProgram* program = Program()) program->DisableCommand(command);
}

TView* TView::Root() {
    TView* v = this;
    while (v->Owner != nullptr) v = v->Owner;
    return v;
}

TProgram* TView::Program() const {
    const TView* v = this;
    while (v->Owner != nullptr) v = v->Owner;
    return const_cast<TView*>(v)->AsProgram();
}

TView* TView::NextView() const {
    if (Owner == nullptr) return nullptr;
    const auto& views = Owner->Subviews();
    auto it = std::find(views.begin(), views.end(), this);
    if (it == views.end() || it + 1 == views.end()) return nullptr;
    // The next entry in Subviews is the sibling just in front of this one.
    return *(it + 1);
}

TView* TView::PrevView() const {
    if (Owner == nullptr) return nullptr;
    const auto& views = Owner->Subviews();
    auto it = std::find(views.begin(), views.end(), this);
    if (it == views.end() || it == views.begin()) return nullptr;
    return *(it - 1);
}

void Message(TView* receiver, uint16_t what, uint16_t command, void* info) {
    if (receiver == nullptr) return;
    // The event is a local copy handled before the call returns, so the caller does not learn
    // whether anyone cleared it.
    TEvent e = MessageEvent(what, command, info);
    receiver->HandleEvent(e);
}

} // namespace tv
