#pragma once
// TMenuBar: the top line, here without menus: a blank line in the menu's normal colour.
// F10 and clicks on it do nothing.

#include "tv/core/View.h"

namespace tv {

class TMenuBar : public TView {
public:
    explicit TMenuBar(const TRect& bounds);
    ~TMenuBar() override;

    void Draw() override;
    TPalette GetPalette() const override;  // 6 entries: application entries 2-7
};

} // namespace tv
