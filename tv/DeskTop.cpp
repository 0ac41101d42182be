#include "tv/DeskTop.h"

#include <algorithm>

#include "tv/Background.h"

namespace tv {

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    Background = InitBackground(GetExtent());
    if (Background != nullptr) Insert(Background);
}

TDeskTop::~TDeskTop() { Background = nullptr; }

TBackground* TDeskTop::InitBackground(const TRect& bounds) { return new TBackground(bounds, DefaultPattern); }

void TDeskTop::ChangeBounds(const TRect& bounds) {
    const bool visible = State & sfVisible;
    State &= uint16_t(~sfVisible);
    TGroup::ChangeBounds(bounds);
    for (TView* v : Views) {
        if (v->Options & ofCenterX) v->Origin.X = std::max(0, (Size.X - v->Size.X) / 2);
        if (v->Options & ofCenterY) v->Origin.Y = std::max(0, (Size.Y - v->Size.Y) / 2);
    }
    if (visible) State |= sfVisible;
    DrawView();
}

void TDeskTop::HandleEvent(TEvent& event) {
    TGroup::HandleEvent(event);
    if (event.What != evCommand) return;
    if (event.Command == cmNext) {
        if (TView* p = FindNext(false)) {
            p->Select();
            ClearEvent(event);
        }
    } else if (event.Command == cmPrev) {
        if (TView* p = FindNext(true)) {
            p->Select();
            ClearEvent(event);
        }
    }
}

} // namespace tv
