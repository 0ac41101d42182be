#pragma once
// TCollection: a plain, unsorted list of untyped items in insertion order. It does not own
// its items unless given a deleter, which then frees every item still held when it goes.

#include <vector>

#include "tv/base/Object.h"

namespace tv {

class TCollection : public TObject {
public:
    using TItemDeleter = void (*)(void* item);

    // limit: the room reserved up front; delta: accepted for the classic signature (growth
    // is the vector's own).
    explicit TCollection(int limit = 0, int delta = 0, TItemDeleter deleter = nullptr);
    ~TCollection() override;

    void* At(int index) const;        // nullptr outside 0 .. GetCount()-1
    int GetCount() const { return int(Items.size()); }
    int IndexOf(const void* item) const;  // -1 when absent

    void Insert(void* item);          // appends
    void AtInsert(int index, void* item);  // index clamped to 0 .. GetCount()
    void AtPut(int index, void* item);     // ignored outside the items
    void AtRemove(int index);         // takes the item out without freeing it
    void RemoveAll();
    void Free(void* item);            // takes it out and frees it (with a deleter)
    void FreeAll();

    int Delta;
    TItemDeleter Deleter;

protected:
    virtual void FreeItem(void* item);

private:
    std::vector<void*> Items;
};

} // namespace tv
