#pragma once
// TDialog: a window that can move and close, but not grow or zoom. Its views see a key first;
// an Enter none took becomes a posted cmDefault broadcast, an Esc a posted cmCancel.
// cmOK, cmCancel, cmYes and cmNo end it only while it runs modally.

#include <string_view>

#include "tv/Window.h"

namespace tv {

class TDialog : public TWindow {
public:
    TDialog(const TRect& bounds, std::string_view title);
    ~TDialog() override;

    TPalette GetPalette() const override;  // 32 entries by Palette (dpGrayDialog, dpBlueDialog, dpCyanDialog)
    void HandleEvent(TEvent& event) override;
    bool Valid(uint16_t command) override;  // cmCancel is always accepted

    int Palette = dpGrayDialog;
};

} // namespace tv
