#include "tv/core/Collection.h"

#include <algorithm>

namespace tv {

TCollection::TCollection(int limit, int delta, TItemDeleter deleter) : Delta(delta), Deleter(deleter) {
    if (limit > 0) Items.reserve(size_t(limit));
}

TCollection::~TCollection() {
    // Not FreeAll: a derived FreeItem is gone by now, so only the deleter is used here.
    if (Deleter != nullptr)
        for (void* item : Items) Deleter(item);
}

void* TCollection::At(int index) const {
    return (index >= 0 && index < GetCount()) ? Items[size_t(index)] : nullptr;
}

int TCollection::IndexOf(const void* item) const {
    auto it = std::find(Items.begin(), Items.end(), item);
    return it == Items.end() ? -1 : int(it - Items.begin());
}

void TCollection::Insert(void* item) { Items.push_back(item); }

void TCollection::AtInsert(int index, void* item) {
    index = std::clamp(index, 0, GetCount());
    Items.insert(Items.begin() + index, item);
}

void TCollection::AtPut(int index, void* item) {
    if (index >= 0 && index < GetCount()) Items[size_t(index)] = item;
}

void TCollection::AtRemove(int index) {
    if (index >= 0 && index < GetCount()) Items.erase(Items.begin() + index);
}

void TCollection::RemoveAll() { Items.clear(); }

void TCollection::Free(void* item) {
    int i = IndexOf(item);
    if (i < 0) return;
    AtRemove(i);
    FreeItem(item);
}

void TCollection::FreeAll() {
    std::vector<void*> items;
    items.swap(Items);
    for (void* item : items) FreeItem(item);
}

void TCollection::FreeItem(void* item) {
    if (Deleter != nullptr) Deleter(item);
}

} // namespace tv
