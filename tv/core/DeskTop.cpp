#include "tv/core/DeskTop.h"

#include "tv/core/Background.h"

namespace tv {

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    Background = InitBackground(GetExtent());
    if (Background != nullptr) Insert(Background);
}

TDeskTop::~TDeskTop() { Background = nullptr; }

TBackground* TDeskTop::InitBackground(const TRect& bounds) { return new TBackground(bounds, DefaultPattern); }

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
