#include "clockwin/LabelText.h"

namespace {
const uint8_t CLabelText[] = {6};
}

TLabelText::TLabelText(const tv::TRect& Bounds, std::string_view AText)
    : tv::TStaticText(Bounds, std::string(AText)) {}

TLabelText::~TLabelText() = default;

tv::TPalette TLabelText::GetPalette() const { return tv::TPalette(CLabelText); }
