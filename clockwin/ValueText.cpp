#include "clockwin/ValueText.h"

#include <algorithm>
#include <cstring>

namespace clockwin {

namespace {
// The cluster colours: a value field looks like the text of a check box.
const uint8_t CValueText[] = {16, 17, 18, 18, 31};
constexpr std::string_view Margin = "  ";
}

TValueText::TValueText(const tv::TRect& Bounds) : tv::TStaticText(Bounds, Margin) {
    std::memcpy(DisplayChars, "  00", 4);
    DisplayLength = 4;
}

TValueText::~TValueText() = default;

void TValueText::GetText(std::string& S) const { S.assign(DisplayChars, DisplayLength); }

std::string_view TValueText::GetTextView() const { return DisplayText(); }

tv::TPalette TValueText::GetPalette() const { return tv::TPalette(CValueText); }

void TValueText::SetText(std::string_view NewText) {
    const size_t n = std::min(NewText.size(), MaxText - Margin.size());
    const std::string_view shown = DisplayText().substr(Margin.size());
    if (DisplayLength == n + Margin.size() && shown == NewText.substr(0, n)) return;
    std::memcpy(DisplayChars, Margin.data(), Margin.size());
    std::memcpy(DisplayChars + Margin.size(), NewText.data(), n);
    DisplayLength = n + Margin.size();
    DrawView();
}

} // namespace clockwin
