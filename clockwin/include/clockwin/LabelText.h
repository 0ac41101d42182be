#pragma once
// A fixed caption of the clock window: a static text in the dialog's static-text colour.

#include <string_view>

#include "tv/core/StaticText.h"

namespace clockwin {

class TLabelText : public tv::TStaticText {
public:
    TLabelText(const tv::TRect& Bounds, std::string_view AText);
    ~TLabelText() override;
    tv::TPalette GetPalette() const override;
};

} // namespace clockwin
