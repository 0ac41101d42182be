#pragma once
// TListViewer: rows of items in one or more columns, one focused, scrolled so that the
// focused item shows, with optional linked scroll bars. What an item says comes from GetText.

#include <cstdint>
#include <string_view>

#include "tv/core/ScrollBar.h"
#include "tv/core/View.h"

namespace tv {

class TListViewer : public TView {
public:
    TListViewer(const TRect& bounds, uint16_t numCols, TScrollBar* hScrollBar, TScrollBar* vScrollBar);
    ~TListViewer() override;

    void ChangeBounds(const TRect& bounds) override;
    void Draw() override;
    TPalette GetPalette() const override;  // 5 entries: dialog 26, 26, 27, 28, 29
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t state, bool enable) override;

    // Focuses the item (kept within the range), scrolls so that it shows, moves a linked
    // scroll bar and redraws.
    virtual void FocusItem(int item);
    // What keys, the mouse and the scroll bar call; a derived list can hook it.
    virtual void FocusItemNum(int item);
    // The item's text, at most maxLen characters. The view must stay valid until the next call.
    virtual std::string_view GetText(int item, int maxLen) const;
    virtual bool IsSelected(int item) const;
    // Broadcasts cmListItemSelected to the owner (Space or a double click).
    virtual void SelectItem(int item);
    void SetRange(int range);

    TScrollBar* HScrollBar;
    TScrollBar* VScrollBar;
    int NumCols;
    int TopItem = 0;
    int Focused = 0;
    int Range = 0;

private:
    int Rows() const { return Size.Y > 0 ? Size.Y : 1; }
    int PageItems() const { return Rows() * NumCols; }
    int ColumnWidth() const;
    void UpdateSteps();
};

} // namespace tv
