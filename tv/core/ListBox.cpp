/*
 * Lists the strings of a TCollection and exchanges list and selection as one TListBoxRec;
 * replacing the collection does not delete the old one.
 */
#include "tv/core/ListBox.h"

#include <cstring>

#include "tv/core/Collection.h"

namespace tv {

TListBox::TListBox(const TRect& bounds, uint16_t numCols, TScrollBar* vScrollBar)
    : TListViewer(bounds, numCols, nullptr, vScrollBar) {
    SetRange(0);
}

TListBox::~TListBox() = default;

uint16_t TListBox::DataSize() const { return sizeof(TListBoxRec); }

void TListBox::GetData(void* rec) {
    if (rec == nullptr) return;
    TListBoxRec r;
    r.Items = Items;
    r.Selection = uint16_t(Focused);
    // Copied as bytes, since a group may place this record at an offset that is not aligned.
    std::memcpy(rec, &r, sizeof r);
}

void TListBox::SetData(const void* rec) {
    if (rec == nullptr) return;
    TListBoxRec r;
    std::memcpy(&r, rec, sizeof r);
    // NewList comes first: it sets the range that limits FocusItem and moves the focus to 0.
    NewList(r.Items);
    FocusItem(r.Selection);
    DrawView();
}

std::string_view TListBox::GetText(int item, int maxLen) const {
    if (Items == nullptr || maxLen <= 0) return {};
    const char* s = static_cast<const char*>(Items->At(item));
    if (s == nullptr) return {};
    return std::string_view(s, strnlen(s, size_t(maxLen)));
}

void TListBox::NewList(TCollection* list) {
    Items = list;
    SetRange(list != nullptr ? list->GetCount() : 0);
    if (Range > 0) FocusItem(0);
    DrawView();
}

} // namespace tv
