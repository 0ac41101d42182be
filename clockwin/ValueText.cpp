#include "clockwin/ValueText.h"

#include <algorithm>
#include <cstring>

namespace {
// The cluster colours: a value field looks like the text of a check box.
const uint8_t CValueText[] = {16, 17, 18, 18, 31};
}

TValueText::TValueText(const tv::TRect& Bounds) : tv::TStaticText(Bounds, "  ") {
    std::memcpy(DisplayChars, "  00", 4);
    DisplayLength = 4;
}

TValueText::~TValueText() = default;

void TValueText::GetText(std::string& S) const { S.assign(DisplayChars, DisplayLength); }

std::string_view TValueText::GetTextView() const { return DisplayText(); }

tv::TPalette TValueText::GetPalette() const { return tv::TPalette(CValueText); }

void TValueText::SetText(std::string_view NewText) {
    DisplayChars[0] = DisplayChars[1] = ' ';
    size_t n = std::min(NewText.size(), MaxText - 2);
    std::memcpy(DisplayChars + 2, NewText.data(), n);
    DisplayLength = n + 2;
    DrawView();
}
