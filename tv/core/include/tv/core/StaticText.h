#pragma once
// TStaticText: a fixed text drawn in the static-text colour. A leading \x03 centres a line;
// a view taller than one row wraps the text at blanks, a one-row view cuts it at its width.

#include <string>
#include <string_view>

#include "tv/core/View.h"

namespace tv {

class TStaticText : public TView {
public:
    TStaticText(const TRect& bounds, std::string_view text);
    ~TStaticText() override;

    void Draw() override;
    TPalette GetPalette() const override;  // 1 entry: the dialog's static text
    // The text as shown. Draw reads GetTextView, so it never copies; a view that shows
    // another text overrides both.
    virtual void GetText(std::string& s) const;
    virtual std::string_view GetTextView() const;

    std::string Text;
};

} // namespace tv
