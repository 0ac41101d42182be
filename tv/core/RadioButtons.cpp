/*
 * Holds the chosen item as an index in Value, so choosing one item drops the one before; a press
 * or move outside the item range changes nothing.
 */
#include "tv/core/RadioButtons.h"

#include <cstring>

namespace tv {

TRadioButtons::~TRadioButtons() = default;

void TRadioButtons::Draw() { DrawBox(" ( ) ", 0x07); }

bool TRadioButtons::Mark(int item) const { return item >= 0 && uint32_t(item) == Value; }

void TRadioButtons::MovedTo(int item) {
    if (item >= 0 && item < ItemCount()) Value = uint32_t(item);
}

void TRadioButtons::Press(int item) {
    if (item >= 0 && item < ItemCount()) Value = uint32_t(item);
}

void TRadioButtons::SetData(const void* rec) {
    if (rec == nullptr) return;
    uint16_t v;
    // Copied bytewise, as rec need not be aligned.
    std::memcpy(&v, rec, sizeof v);
    Value = v;
    Sel = int(v);
    DrawView();
}

} // namespace tv
