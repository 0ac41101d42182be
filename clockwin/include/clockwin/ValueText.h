#pragma once
// A value field of the clock window. It keeps its text inside the object, so setting and
// drawing it never touches the heap; it is drawn in the check boxes' normal colour.

#include <cstddef>
#include <string>
#include <string_view>

#include "tv/core/StaticText.h"

namespace clockwin {

class TValueText : public tv::TStaticText {
public:
    static constexpr size_t MaxText = 255;

    explicit TValueText(const tv::TRect& Bounds);
    ~TValueText() override;

    void GetText(std::string& S) const override;
    std::string_view GetTextView() const override;
    tv::TPalette GetPalette() const override;
    // Shows two blanks and then NewText (the whole cut to 255 characters), drawn at once. A text
    // equal to the one shown changes nothing and is not drawn again.
    void SetText(std::string_view NewText);

    std::string_view DisplayText() const { return {DisplayChars, DisplayLength}; }

private:
    char DisplayChars[MaxText];
    size_t DisplayLength = 0;
};

} // namespace clockwin
