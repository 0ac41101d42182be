/*
 * Paints one blank row in the first colour of its palette and follows its owner's width through
 * gfGrowHiX.
 */
#include "tv/core/MenuBar.h"

#include "tv/core/Palettes.h"

namespace tv {

TMenuBar::TMenuBar(const TRect& bounds) : TView(bounds) { GrowMode = gfGrowHiX; }

TMenuBar::~TMenuBar() = default;

void TMenuBar::Draw() {
    TDrawBuffer b;
    b.MoveChar(0, ' ', MapColor(1), Size.X);
    WriteLine(0, 0, Size.X, 1, b);
}

TPalette TMenuBar::GetPalette() const { return TPalette(CMenuBar); }

} // namespace tv
