#include "tv/core/Background.h"

#include "tv/core/Palettes.h"

namespace tv {

TBackground::TBackground(const TRect& bounds, uint8_t pattern) : TView(bounds), Pattern(pattern) {
    GrowMode = gfGrowHiX | gfGrowHiY;
}

TBackground::~TBackground() = default;

void TBackground::Draw() {
    TDrawBuffer b;
    b.MoveChar(0, Pattern, MapColor(1), Size.X);
    WriteLine(0, 0, Size.X, Size.Y, b);
}

TPalette TBackground::GetPalette() const { return TPalette(CBackground); }

} // namespace tv
