/*
 * Hands out and takes back blocks from one memory range, using a free list threaded through the
 * free blocks themselves. Init must run first and makes the whole range one free block; Allocate
 * cuts pieces from it, and Free checks a pointer against the range and the list before joining the
 * block to its neighbours. Block sizes stay multiples of Alignment, which keeps block starts on
 * one grid.
 */
#include "Heap.h"

namespace dos32 {

void THeap::Init(void* begin, size_t bytes) {
    // Blocks start Header bytes before an aligned address, so that what follows is aligned.
    uintptr_t from = reinterpret_cast<uintptr_t>(begin);
    uintptr_t to = from + bytes;
    // With a 4-byte header, a range from 1001h gets its first block at 100Ch, so the program's
    // bytes start at 1010h.
    uintptr_t first = (from + Header + Alignment - 1) / Alignment * Alignment - Header;
    FreeList = nullptr;
    Begin = End = first;
    Total = FreeTotal = 0;
    // Too small a range leaves an empty heap, with Begin equal to End, so Free refuses any pointer
    // but null.
    if (to < first || to - first < Alignment)
        return;
    size_t size = (to - first) / Alignment * Alignment;
    End = first + size;
    FreeList = reinterpret_cast<TBlock*>(first);
    FreeList->Size = size;
    FreeList->Next = nullptr;
    Total = FreeTotal = size;
}

void* THeap::Allocate(size_t bytes) {
    // Also keeps a huge request from wrapping round to a small one in the rounding below.
    if (bytes > Total)
        return nullptr;
    // With a 4-byte header, 20 bytes need 32 and 28 also need 32, but 29 need 48.
    size_t need = (bytes + Header + Alignment - 1) / Alignment * Alignment;
    // Holding the address of the link, not the block before, lets the head be replaced like any
    // other entry.
    for (TBlock** link = &FreeList; *link; link = &(*link)->Next) {
        TBlock* block = *link;
        if (block->Size < need)
            continue;
        // Sizes are multiples of 16, so what is left over is either nothing or enough for a block
        // of its own.
        if (block->Size - need >= Alignment) {
            TBlock* rest = reinterpret_cast<TBlock*>(reinterpret_cast<uintptr_t>(block) + need);
            rest->Size = block->Size - need;
            rest->Next = block->Next;
            block->Size = need;
            *link = rest;
        } else {
            *link = block->Next;
        }
        FreeTotal -= block->Size;
        return reinterpret_cast<char*>(block) + Header;
    }
    return nullptr;
}

bool THeap::Free(void* pointer) {
    if (!pointer)
        return true;
    uintptr_t at = reinterpret_cast<uintptr_t>(pointer) - Header;
    // These checks come before the size is read, so a stray pointer is not followed outside the
    // heap.
    if (at < Begin || at >= End || (at - Begin) % Alignment != 0)
        return false;
    TBlock* block = reinterpret_cast<TBlock*>(at);
    if (block->Size == 0 || block->Size % Alignment != 0 || block->Size > End - at)
        return false;
    TBlock* before = nullptr;
    TBlock* after = FreeList;
    while (after && reinterpret_cast<uintptr_t>(after) < at) {
        before = after;
        after = after->Next;
    }
    // Inside a free block, or overlapping one: freed twice, or never handed out.
    if (before && reinterpret_cast<uintptr_t>(before) + before->Size > at)
        return false;
    if (after && at + block->Size > reinterpret_cast<uintptr_t>(after))
        return false;
    FreeTotal += block->Size;
    block->Next = after;
    // The block after is absorbed first, so that a merge with the block before takes all three at
    // once.
    if (after && at + block->Size == reinterpret_cast<uintptr_t>(after)) {
        block->Size += after->Size;
        block->Next = after->Next;
    }
    if (before && reinterpret_cast<uintptr_t>(before) + before->Size == at) {
        before->Size += block->Size;
        before->Next = block->Next;
    } else if (before) {
        before->Next = block;
    } else {
        FreeList = block;
    }
    return true;
}

size_t THeap::LargestFree() const {
    size_t largest = 0;
    for (const TBlock* block = FreeList; block; block = block->Next)
        if (block->Size > largest)
            largest = block->Size;
    // Counts what a program could ask for, so the header is taken off.
    return largest > Header ? largest - Header : 0;
}

} // namespace dos32
