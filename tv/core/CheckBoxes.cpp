#include "tv/core/CheckBoxes.h"

namespace tv {

TCheckBoxes::~TCheckBoxes() = default;

void TCheckBoxes::Draw() { DrawBox(" [ ] ", 'X'); }

bool TCheckBoxes::Mark(int item) const { return item >= 0 && item < 32 && ((Value >> item) & 1u) != 0; }

void TCheckBoxes::Press(int item) {
    if (item < 0 || item >= 32) return;
    Value ^= 1u << item;
}

} // namespace tv
