#pragma once
// TSItem: a singly linked chain of item texts, built with NewSItem and handed to a cluster,
// which takes ownership of the whole chain.

#include <string>
#include <string_view>

namespace tv {

struct TSItem {
    std::string Value;
    TSItem* Next = nullptr;
};

TSItem* NewSItem(std::string_view text, TSItem* next);
// Frees a whole chain (nothing for nullptr).
void DisposeSItems(TSItem* items);

} // namespace tv
