/*
 * Builds string nodes chained through Next and frees a whole chain, null included.
 */
#include "tv/core/SItem.h"

namespace tv {

TSItem* NewSItem(std::string_view text, TSItem* next) { return new TSItem{std::string(text), next}; }

void DisposeSItems(TSItem* items) {
    while (items != nullptr) {
        TSItem* next = items->Next;
        delete items;
        items = next;
    }
}

} // namespace tv
