#include "clockwin/LabelText.h"

namespace clockwin {

namespace {
const uint8_t CLabelText[] = {6};
}

TLabelText::TLabelText(const tv::TRect& Bounds, std::string_view AText) : tv::TStaticText(Bounds, AText) {}

TLabelText::~TLabelText() = default;

tv::TPalette TLabelText::GetPalette() const { return tv::TPalette(CLabelText); }

} // namespace clockwin
