#pragma once
// The program's heap: first fit over one stretch of memory, free blocks in address order and
// merged with their neighbours when freed. A block is its size, then what the program gets; a
// free block keeps the link to the next free one where the program's bytes were. Nothing here
// knows DOS.

#include <stddef.h>
#include <stdint.h>

namespace dos32 {

class THeap {
public:
    static constexpr size_t Alignment = 16; // what operator new promises

    // Takes [begin, begin + bytes); what alignment cuts off at either end is not used.
    void Init(void* begin, size_t bytes);
    // nullptr when no free block is large enough.
    void* Allocate(size_t bytes);
    // false, changing nothing, for a pointer it can tell it did not hand out: outside the heap,
    // off its blocks' grid, with no block's size before it, or inside a free block (freed twice).
    bool Free(void* pointer);

    size_t Bytes() const { return Total; }
    size_t FreeBytes() const { return FreeTotal; }
    size_t LargestFree() const;

private:
    struct TBlock {
        size_t Size; // of the whole block, a multiple of Alignment
        TBlock* Next;
    };
    static constexpr size_t Header = sizeof(size_t);
    static_assert(sizeof(TBlock) <= Alignment);

    TBlock* FreeList = nullptr;
    uintptr_t Begin = 0, End = 0;
    size_t Total = 0, FreeTotal = 0;
};

} // namespace dos32
