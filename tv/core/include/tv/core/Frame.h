#pragma once
// TFrame: a window's border. Double line while the window is active, single while passive;
// the title centred with a blank each side; the close icon "[■]" at columns 2-4 while active.

#include "tv/core/View.h"

namespace tv {

class TFrame : public TView {
public:
    explicit TFrame(const TRect& bounds);
    ~TFrame() override;

    void Draw() override;
    TPalette GetPalette() const override;  // 5 entries: passive, passive title, active, active title, icons
    // A press and release on the close icon posts cmClose for the window; a left-button drag
    // of the rest of the top line moves a window with wfMove.
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t state, bool enable) override;

private:
    bool OnCloseIcon(TPoint local) const;
    bool CloseIconShown() const;
};

} // namespace tv
