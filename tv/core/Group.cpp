/*
 * Keeps an ordered list of subviews, stored back to front so that the last element is the front
 * view, and routes drawing, events, state changes and data through it. HandleEvent chooses
 * receivers by the kind of event. Execute repeats GetEvent and HandleEvent until EndModal leaves a
 * nonzero EndState, and ExecView wraps that loop for one view. Current is the subview that the
 * focus follows, and SetCurrent moves the state flags along with it. Views closed during a
 * dispatch wait in the root's Doomed list until nothing can still be using them.
 */
#include "tv/core/Group.h"

#include <algorithm>
#include <array>

#include "tv/core/Program.h"

namespace tv {

namespace {

// The subviews as they were when a dispatch began, front first: a handler may insert or
// delete views meanwhile. Small groups need no heap.
class TSnapshot {
public:
    // Up to 64 views are copied into Local and 65 or more go to Heap; operator[] repeats the same
    // size test to find them.
    explicit TSnapshot(const std::vector<TView*>& views) : Count(views.size()) {
        if (Count > Local.size()) Heap.assign(views.rbegin(), views.rend());
        else std::reverse_copy(views.begin(), views.end(), Local.begin());
    }
    size_t Size() const { return Count; }
    TView* operator[](size_t i) const { return Count > Local.size() ? Heap[i] : Local[i]; }

private:
    size_t Count;
    std::array<TView*, 64> Local{};
    std::vector<TView*> Heap;
};

constexpr uint16_t FocusedEvents = evKeyboard | evCommand;
constexpr uint16_t PositionalEvents = evMouse;

} // namespace

// EventMask accepts every event class, because the group filters by each subview's own mask when
// it passes an event on.
TGroup::TGroup(const TRect& bounds) : TView(bounds) {
    Options |= ofSelectable;
    EventMask = 0xFFFF;
}

TGroup::~TGroup() {
    // The subviews go first, each no longer owned, so none of them redraws or refocuses us.
    std::vector<TView*> views;
    // With the member emptied first, Contains answers false for all the views while they are being
    // deleted.
    views.swap(Views);
    Current = nullptr;
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        (*it)->Owner = nullptr;
        delete *it;
    }
    // Views that were deferred but not yet reached by a GetEvent are deleted here.
    FreeDoomed();
}

TRect TGroup::LayoutArea() const { return GetExtent(); }

// An axis without its centring flag keeps the values from Bounds. On a centred axis the size comes
// from NormalSize, cut to the room there is: in an area from 0 to 80 a width of 40 gives 20 to 60,
// and a width of 100 gives 0 to 80.
TRect TGroup::CentredBounds(const TView* p, const TRect& Bounds) const {
    const TRect area = LayoutArea();
    const TPoint want = p->NormalSize();
    TRect r = Bounds;
    auto place = [](int& a, int& b, int areaA, int areaB, int size) {
        const int room = std::max(0, areaB - areaA);
        size = std::clamp(size, 0, room);
        a = areaA + (room - size) / 2;
        b = a + size;
    };
    if (p->Options & ofCenterX) place(r.A.X, r.B.X, area.A.X, area.B.X, want.X);
    if (p->Options & ofCenterY) place(r.A.Y, r.B.Y, area.A.Y, area.B.Y, want.Y);
    return r;
}

bool TGroup::Contains(const TView* p) const {
    return p != nullptr && std::find(Views.begin(), Views.end(), p) != Views.end();
}

// Puts p in front of the other subviews, taking it from its former owner if it had one. Null, the
// group itself and a view already in this group are ignored.
void TGroup::Insert(TView* p) {
    if (p == nullptr || p == this || p->Owner == this) return;
    if (p->Owner != nullptr) p->Owner->Delete(p);
    const bool visible = p->State & sfVisible;
    // The view stays hidden while it is linked and centred, so Show below finds it with its owner
    // and final bounds.
    p->State &= uint16_t(~sfVisible);
    Views.push_back(p);
    p->Owner = this;
    if (p->Options & (ofCenterX | ofCenterY)) p->ChangeBounds(CentredBounds(p, p->GetBounds()));
    if (visible) p->Show();
    if (State & sfActive) p->SetState(sfActive, true);
}

// Unlinks p without destroying it, so the caller decides what becomes of it. A view of another
// owner is ignored.
void TGroup::Delete(TView* p) {
    if (p == nullptr || p->Owner != this) return;
    const bool visible = p->State & sfVisible;
    // Hide comes while p still has its owner and its place in the list; the search and the
    // unlinking follow.
    p->Hide();
    if (Current == p) {
        // A view that was current without being selectable: nothing else took over.
        Current = nullptr;
        if (State & sfFocused) p->SetState(sfFocused, false);
        p->SetState(sfSelected, false);
    }
    auto it = std::find(Views.begin(), Views.end(), p);
    if (it != Views.end()) Views.erase(it);
    p->Owner = nullptr;
    // Only the flag is put back, as there is no owner to show p in. A later Insert reads it and
    // shows the view again.
    if (visible) p->State |= sfVisible;
}

TView* TGroup::First() const { return Views.empty() ? nullptr : Views.back(); }

// Asks from the front view backwards. A view removed by an earlier test call is skipped, since
// only the snapshot still holds it.
TView* TGroup::FirstThat(const std::function<bool(TView*)>& test) const {
    TSnapshot views(Views);
    for (size_t i = 0; i < views.Size(); ++i)
        if (Contains(views[i]) && test(views[i])) return views[i];
    return nullptr;
}

void TGroup::ForEach(const std::function<void(TView*)>& action) const {
    TSnapshot views(Views);
    for (size_t i = 0; i < views.Size(); ++i)
        if (Contains(views[i])) action(views[i]);
}

// ---------------------------------------------------------------------------------------------
// Focus chain

TView* TGroup::FindNext(bool forwards) const {
    const int n = int(Views.size());
    if (n == 0) return nullptr;
    // Forwards means from the front view towards the back, which is down the indices.
    const int step = forwards ? -1 : 1;
    int i = -1;
    if (Current != nullptr) {
        auto it = std::find(Views.begin(), Views.end(), Current);
        if (it != Views.end()) i = int(it - Views.begin());
    }
    // With three views and no current one, forwards starts at 0 and first tries (0 - 1 + 3) % 3 =
    // 2, the front view; backwards starts at 2 and first tries 0.
    if (i < 0) i = forwards ? 0 : n - 1;  // so the first step lands on the first candidate
    // In n steps each view is tried once and the current one last, so it is returned when no other
    // qualifies.
    for (int k = 0; k < n; ++k) {
        i = (i + step + n) % n;
        TView* v = Views[size_t(i)];
        if ((v->State & sfVisible) && !(v->State & sfDisabled) && (v->Options & ofSelectable)) return v;
    }
    return nullptr;
}

void TGroup::SelectNext(bool forwards) {
    if (TView* p = FindNext(forwards)) p->Select();
}

// Having nowhere to go counts as success; otherwise the answer is that of the view's Focus.
bool TGroup::FocusNext(bool forwards) {
    TView* p = FindNext(forwards);
    return p == nullptr || p->Focus();
}

void TGroup::SetCurrent(TView* p) {
    if (Current == p) return;
    TView* old = Current;
    // Current changes before any SetState call, so code reached from those calls already sees the
    // new view.
    Current = p;
    if (old != nullptr) {
        if (State & sfFocused) old->SetState(sfFocused, false);
        old->SetState(sfSelected, false);
    }
    // Taking the state from the old view may have led to another SetCurrent. In that case p is no
    // longer current and must not be marked selected.
    if (p != nullptr && Current == p) {
        p->SetState(sfSelected, true);
        if (State & sfFocused) p->SetState(sfFocused, true);
    }
}

// Makes the frontmost view that is visible, enabled and selectable current, or none if there is no
// such view.
void TGroup::ResetCurrent() {
    for (auto it = Views.rbegin(); it != Views.rend(); ++it) {
        TView* v = *it;
        if ((v->State & sfVisible) && !(v->State & sfDisabled) && (v->Options & ofSelectable)) {
            SetCurrent(v);
            return;
        }
    }
    SetCurrent(nullptr);
}

void TGroup::BringToFront(TView* p) {
    auto it = std::find(Views.begin(), Views.end(), p);
    // A view that is not ours, or is in front already, needs neither a move nor a redraw.
    if (it == Views.end() || it + 1 == Views.end()) return;
    Views.erase(it);
    Views.push_back(p);
    // A shadow falls outside the view's own rectangle, so the views around it have to be painted
    // too.
    if (p->State & sfShadow)
        DrawView();
    else
        p->DrawView();
}

// ---------------------------------------------------------------------------------------------
// Deferred destruction

void TGroup::DeferDestroy(TView* p) {
    if (p == nullptr) return;
    // The root is looked up before p is unlinked: if this group is p or lies inside it, the way up
    // would end at p afterwards.
    TGroup* root = Root()->AsGroup();
    if (p->Owner != nullptr) p->Owner->Delete(p);
    if (root == nullptr || root == p) return;  // p is the root: its maker owns it
    // Even with nothing being dispatched p may be on the caller's stack: it waits for the
    // program's next GetEvent outside any dispatch, or for the root's destruction.
    if (std::find(root->Doomed.begin(), root->Doomed.end(), p) == root->Doomed.end()) root->Doomed.push_back(p);
}

void TGroup::FreeDoomed() {
    while (!Doomed.empty()) {
        TView* p = Doomed.back();
        // The entry leaves the list before the delete, so a destructor may defer further views and
        // the loop picks them up.
        Doomed.pop_back();
        delete p;
    }
}

// ---------------------------------------------------------------------------------------------
// Drawing

void TGroup::Draw() {
    // Painting runs from back to front, so views nearer the front are painted later.
    for (TView* v : Views)
        if (v->State & sfVisible) v->DrawView();
}

void TGroup::Redraw() { DrawView(); }

// ---------------------------------------------------------------------------------------------
// Events

void TGroup::HandleEvent(TEvent& event) {
    // How deep the root is in dispatching: views closed meanwhile wait until it is over.
    const bool root = Owner == nullptr;
    // While the count is above zero TProgram::GetEvent frees nothing, so a modal loop started by a
    // handler during a root dispatch does not delete views which that dispatch still uses.
    if (root) ++DispatchDepth;
    // The destructor lowers the count on every way out, the early return below included.
    struct TDepthGuard {
        TGroup* G;
        bool Root;
        ~TDepthGuard() {
            if (Root) --G->DispatchDepth;
        }
    } guard{this, root};

    TView::HandleEvent(event);
    if (event.What == evNothing) return;

    // Membership is tested at the moment of delivery, because an earlier handler may have removed
    // the view. A disabled view gets no mouse, key or command event.
    auto deliver = [&](TView* v) {
        if (v == nullptr || !Contains(v)) return;
        if ((v->State & sfDisabled) && (event.What & (PositionalEvents | FocusedEvents))) return;
        if (event.What & v->EventMask) v->HandleEvent(event);
    };

    // Keys and commands pass through three rounds: views with ofPreProcess, then the current view,
    // then views with ofPostProcess. Phase tells a handler which round is calling it, and the
    // event stops travelling once a handler has cleared it.
    if (event.What & FocusedEvents) {
        TSnapshot views(Views);
        Phase = TPhase::phPreProcess;
        for (size_t i = 0; i < views.Size() && event.What != evNothing; ++i)
            if (views[i]->Options & ofPreProcess) deliver(views[i]);
        Phase = TPhase::phFocused;
        // Current is read only now, so a change made during the first round already counts.
        if (event.What != evNothing) deliver(Current);
        Phase = TPhase::phPostProcess;
        for (size_t i = 0; i < views.Size() && event.What != evNothing; ++i)
            if (Contains(views[i]) && (views[i]->Options & ofPostProcess)) deliver(views[i]);
        Phase = TPhase::phFocused;
    } else if (event.What & PositionalEvents) {
        Phase = TPhase::phFocused;
        // Only the frontmost view under the mouse is offered the event; if it is disabled, nothing
        // behind it gets the click. The break must follow the delivery at once, since the handler
        // may have changed Views and made the iterator invalid.
        for (auto it = Views.rbegin(); it != Views.rend(); ++it) {
            TView* v = *it;
            if ((v->State & sfVisible) && v->MouseInView(event.Where) && ClipFor(v).Contains(MakeLocal(event.Where))) {
                deliver(v);
                break;
            }
        }
    } else if (event.What != evNothing) {
        // Other events, such as broadcasts, go to each subview whose mask accepts them, disabled
        // ones too, until one clears the event.
        Phase = TPhase::phFocused;
        TSnapshot views(Views);
        for (size_t i = 0; i < views.Size() && event.What != evNothing; ++i) {
            TView* v = views[i];
            if (Contains(v) && (event.What & v->EventMask)) v->HandleEvent(event);
        }
    }
}

// The result is kept here if this group runs the modal loop or is the root; otherwise the request
// is left to TView::EndModal.
void TGroup::EndModal(uint16_t command) {
    if ((State & sfModal) || Owner == nullptr)
        EndState = command;
    else
        TView::EndModal(command);
}

// Asks the front view first and stops at the first refusal, so views further back may not be
// asked. An empty group agrees.
bool TGroup::Valid(uint16_t command) {
    TSnapshot views(Views);
    for (size_t i = 0; i < views.Size(); ++i)
        if (Contains(views[i]) && !views[i]->Valid(command)) return false;
    return true;
}

uint16_t TGroup::GetHelpCtx() const {
    uint16_t h = Current != nullptr ? Current->GetHelpCtx() : hcNoContext;
    if (h == hcNoContext) h = TView::GetHelpCtx();
    return h;
}

void TGroup::SetState(uint16_t state, bool enable) {
    TView::SetState(state, enable);
    // Activity and dragging concern all subviews, while focus goes down to the current one alone.
    // The mask keeps other bits of the same call from reaching the subviews.
    if (state & (sfActive | sfDragging)) {
        TSnapshot views(Views);
        for (size_t i = 0; i < views.Size(); ++i)
            if (Contains(views[i])) views[i]->SetState(uint16_t(state & (sfActive | sfDragging)), enable);
    }
    if ((state & sfFocused) && Current != nullptr) Current->SetState(sfFocused, enable);
}

void TGroup::ChangeBounds(const TRect& bounds) {
    // Must be taken before SetBounds replaces Size. Growing from 80x25 to 100x30 gives {20, 5}.
    const TPoint delta{(bounds.B.X - bounds.A.X) - Size.X, (bounds.B.Y - bounds.A.Y) - Size.Y};
    SetBounds(bounds);
    if (delta.X != 0 || delta.Y != 0) {
        // Each subview follows by its grow mode, and the centred ones are laid out again in the
        // area the others leave, so a window is never lost to a run of tiny sizes. One redraw
        // of the whole group at the end.
        const bool visible = State & sfVisible;
        State &= uint16_t(~sfVisible);
        auto centred = [](const TView* v) { return (v->Options & (ofCenterX | ofCenterY)) != 0; };
        for (TView* v : Views) {
            if (centred(v)) continue;
            TRect r;
            v->CalcBounds(r, delta);
            v->ChangeBounds(r);
        }
        // The centred views need a second pass because LayoutArea may be the bounds of another
        // subview, as it is in TProgram, and that one has to be resized first.
        for (TView* v : Views) {
            if (!centred(v)) continue;
            TRect r;
            v->CalcBounds(r, delta);
            v->ChangeBounds(CentredBounds(v, r));
        }
        if (visible) State |= sfVisible;
    }
    DrawView();
}

// The total is 16 bits wide, so the parts together must stay below 65536 bytes.
uint16_t TGroup::DataSize() const {
    uint16_t total = 0;
    for (TView* v : Views) total = uint16_t(total + v->DataSize());
    return total;
}

// The record is the subviews' data end to end in Views order: sizes of 2 and 4 bytes land at
// offsets 0 and 2. The buffer must hold them all, and BringToFront alters the order and with it
// the layout.
void TGroup::GetData(void* rec) {
    if (rec == nullptr) return;
    auto* p = static_cast<uint8_t*>(rec);
    for (TView* v : Views) {
        v->GetData(p);
        p += v->DataSize();
    }
}

void TGroup::SetData(const void* rec) {
    if (rec == nullptr) return;
    auto* p = static_cast<const uint8_t*>(rec);
    for (TView* v : Views) {
        v->SetData(p);
        p += v->DataSize();
    }
}

// ---------------------------------------------------------------------------------------------
// Modal execution

uint16_t TGroup::Execute() {
    TProgram* program = Program();
    do {
        // Cleared in each round, so that after a refusal by Valid the loop waits for a fresh
        // command.
        EndState = 0;
        do {
            // A program that is quitting leaves every nested loop this way, without asking Valid.
            if (program != nullptr && program->Quitting()) {
                EndState = cmQuit;
                return cmQuit;
            }
            TEvent e;
            GetEvent(e);
            HandleEvent(e);
        } while (EndState == 0);
        if (program != nullptr && program->Quitting()) return cmQuit;
    } while (!Valid(EndState));
    return EndState;
}

// Runs p modally in this group and then puts back its options, the current view and the command
// set. A view without an owner is inserted for the run and taken out afterwards; p is not
// destroyed here.
uint16_t TGroup::ExecView(TView* p) {
    if (p == nullptr) return cmCancel;
    const uint16_t saveOptions = p->Options;
    TGroup* saveOwner = p->Owner;
    TView* saveCurrent = Current;
    TProgram* program = Program();
    TCommandSet saveCommands;
    if (program != nullptr) program->GetCommands(saveCommands);

    p->Options |= ofSelectable;
    // Set before Execute, since a group's EndModal looks at this flag to decide where the result
    // belongs.
    p->SetState(sfModal, true);
    if (saveOwner == nullptr) Insert(p);
    if (p->Owner == this) SetCurrent(p);
    const uint16_t result = p->Execute();
    if (saveOwner == nullptr) Delete(p);
    // The view that was current may have gone meanwhile.
    if (saveCurrent == nullptr || Contains(saveCurrent)) SetCurrent(saveCurrent);
    p->SetState(sfModal, false);
    p->Options = saveOptions;
    // Commands switched on or off while the view was running go back to what they were.
    if (program != nullptr) program->SetCommands(saveCommands);
    return result;
}

} // namespace tv
