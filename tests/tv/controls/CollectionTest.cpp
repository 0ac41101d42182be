// The plain collection: insertion order, bounds, ownership only when told.

#include <gtest/gtest.h>

#include "tv/core/Collection.h"

using tv::TCollection;

namespace {
// This is global so that CountingDelete can reach it. A test that checks it must reset it first.
int Freed = 0;
void CountingDelete(void* p) {
    ++Freed;
    delete static_cast<int*>(p);
}
} // namespace

TEST(Collection, KeepsInsertionOrderAndAnswersOutOfRange) {
    int a = 1, b = 2, c = 3;
    TCollection col(2, 1);
    for (int* p : {&c, &a, &b}) col.Insert(p);
    ASSERT_EQ(col.GetCount(), 3);
    EXPECT_EQ(col.At(0), &c);
    EXPECT_EQ(col.At(1), &a);
    EXPECT_EQ(col.At(2), &b);
    EXPECT_EQ(col.At(3), nullptr);
    EXPECT_EQ(col.At(-1), nullptr);
    EXPECT_EQ(col.IndexOf(&a), 1);
    // The order c, a, b becomes a, b here, so the insert at 99 puts c at index 2. Removing index
    // 17 is ignored.
    col.AtRemove(0);
    EXPECT_EQ(col.At(0), &a);
    col.AtInsert(99, &c);
    EXPECT_EQ(col.At(2), &c) << "an index past the end appends";
    col.AtRemove(17);
    EXPECT_EQ(col.GetCount(), 3);
}

TEST(Collection, FreesItemsOnlyWithADeleter) {
    Freed = 0;
    {
        int x = 5;
        TCollection borrowed;
        // x lives on the stack, so a collection that deleted it would corrupt the program.
        borrowed.Insert(&x);
    }
    EXPECT_EQ(Freed, 0);
    {
        TCollection owned(4, 4, CountingDelete);
        owned.Insert(new int(1));
        owned.Insert(new int(2));
        int* third = new int(3);
        owned.Insert(third);
        // Free both removes the item and deletes it. If the pointer stayed in the collection, the
        // destructor would delete it a second time. The two items left bring Freed to 3.
        owned.Free(third);
        EXPECT_EQ(Freed, 1);
        EXPECT_EQ(owned.GetCount(), 2);
    }
    EXPECT_EQ(Freed, 3);
}
