#pragma once
// TDialog: a window that can move and close, but not grow or zoom. Its views see a key first;
// an Enter none took becomes a posted cmDefault broadcast, an Esc a posted cmCancel.
// cmOK, cmCancel, cmYes and cmNo end it only while it runs modally.

#include <string>
#include <string_view>

#include "tv/core/Window.h"

namespace tv {

class TDialog : public TWindow {
public:
    TDialog(const TRect& bounds, std::string_view title);
    ~TDialog() override;

    TPalette GetPalette() const override;  // 32 entries by Palette (dpGrayDialog, dpBlueDialog, dpCyanDialog)
    void HandleEvent(TEvent& event) override;
    bool Valid(uint16_t command) override;  // cmCancel is always accepted
    uint16_t Execute() override;

    // A question whose answer counts only when it was seen: run modally, the dialog answers cmNo
    // at once when it cannot be shown whole, and when its owners shrink below it while it is
    // open. WhyNo then says so, in a line of its own.
    bool WholeOrNo = false;
    std::string WhyNo;
    // Its full size, inside each owner up to the screen.
    bool ShownWhole() const;

    int Palette = dpGrayDialog;

private:
    bool RefusedUnseen();   // WholeOrNo and not shown whole: WhyNo is set
};

} // namespace tv
