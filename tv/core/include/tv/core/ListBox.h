#pragma once
// TListBox: a one-level list viewer over a TCollection of C strings. The list box does not
// own the collection it shows.

#include <cstdint>

#include "tv/core/ListViewer.h"

namespace tv {

class TCollection;

// The list box's data record: the list and the focused item.
struct TListBoxRec {
    TCollection* Items = nullptr;
    uint16_t Selection = 0;
};

class TListBox : public TListViewer {
public:
    TListBox(const TRect& bounds, uint16_t numCols, TScrollBar* vScrollBar);
    ~TListBox() override;

    uint16_t DataSize() const override;
    void GetData(void* rec) override;
    void SetData(const void* rec) override;
    std::string_view GetText(int item, int maxLen) const override;
    // Shows another list (or none): the range follows it and item 0 is focused.
    virtual void NewList(TCollection* list);
    TCollection* List() const { return Items; }

private:
    TCollection* Items = nullptr;
};

} // namespace tv
