#pragma once
// TGroup: a view made of subviews. Insertion order is kept; the newest view is in front.

#include <functional>
#include <vector>

#include "tv/core/View.h"

namespace tv {

class TGroup : public TView {
public:
    explicit TGroup(const TRect& bounds);
    ~TGroup() override;  // destroys every subview still inserted
    TGroup* AsGroup() override { return this; }

    // Puts p in front of every earlier view; lays it out by ofCenterX/ofCenterY; shows it.
    // Inserting a view that is already in this group changes nothing.
    void Insert(TView* p);
    // Takes p out and hides it; deleting a view that is not in the group changes nothing.
    void Delete(TView* p);
    // Subviews in insertion order: index 0 is the oldest (the back), the last is the front.
    const std::vector<TView*>& Subviews() const { return Views; }
    TView* First() const;                         // the front view, or nullptr
    TView* FirstThat(const std::function<bool(TView*)>& test) const; // front to back
    void ForEach(const std::function<void(TView*)>& action) const;   // front to back

    // Focus chain
    void SelectNext(bool forwards);  // false: older -> newer; true: the other way; wraps
    void SetCurrent(TView* p);
    bool FocusNext(bool forwards);
    // The next visible, enabled, selectable view from the current one in that direction.
    TView* FindNext(bool forwards) const;
    // Makes the front-most visible, enabled, selectable view current (none: no current view).
    void ResetCurrent();
    void BringToFront(TView* p);
    bool Contains(const TView* p) const;
    // Where centred subviews are laid out and where windows may be dragged, in the group's
    // coordinates: its extent by default.
    virtual TRect LayoutArea() const;
    // The part of the group that p may draw on and take the mouse in, in the group's
    // coordinates: the group's extent, or with a Border the interior inside it for every view
    // but the border itself and those on it (ofOnFrame). Asked for every sibling a row of
    // cells passes, so it is inline and plain.
    TRect ClipFor(const TView* p) const {
        TRect r = GetExtent();
        if (Border != nullptr && p != Border && !(p->Options & ofOnFrame)) r.Grow(-1, -1);
        return r;
    }

    // Takes p (a subview at any depth) out of its owner now and destroys it once the event
    // being dispatched is done (at the program's next GetEvent outside any dispatch, or with
    // the root): p may be deep inside its own HandleEvent.
    void DeferDestroy(TView* p);

    void Draw() override;            // every visible subview, back to front
    void Redraw();
    void HandleEvent(TEvent& event) override;
    void EndModal(uint16_t command) override;
    bool Valid(uint16_t command) override;     // every subview agrees
    uint16_t GetHelpCtx() const override;      // the current view's, else the group's own
    void SetState(uint16_t state, bool enable) override;
    void ChangeBounds(const TRect& bounds) override;
    uint16_t DataSize() const override;
    void GetData(void* rec) override;
    void SetData(const void* rec) override;

    // Modal execution
    uint16_t Execute() override;     // the group's own event loop until EndModal + Valid
    uint16_t ExecView(TView* p);     // inserts p if it has no owner, runs it modally, restores

    TView* Current = nullptr;
    // A view drawn on the group's outer rows and columns (a window's frame); the other views
    // are kept inside it.
    const TView* Border = nullptr;
    TPhase Phase = TPhase::phFocused;
    uint16_t EndState = 0;

protected:
    std::vector<TView*> Views;
    // Views waiting to be destroyed; only the root group of a tree keeps them.
    std::vector<TView*> Doomed;
    int DispatchDepth = 0;
    void FreeDoomed();
    // On each axis p asks to be centred on (ofCenterX, ofCenterY): its normal size, cut to
    // LayoutArea, in the middle of it. The other axis keeps what Bounds says.
    TRect CentredBounds(const TView* p, const TRect& Bounds) const;
};

} // namespace tv
