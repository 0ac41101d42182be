#pragma once
// TWindow: a framed group with a title, a shadow and window commands. It inserts its frame
// first; selecting it enables the window commands, deselecting disables them.

#include <cstdint>
#include <string>
#include <string_view>

#include "tv/core/CommandSet.h"
#include "tv/core/Group.h"

namespace tv {

class TFrame;

// TWindow::Palette
inline constexpr int wpBlueWindow = 0;
inline constexpr int wpCyanWindow = 1;
inline constexpr int wpGrayWindow = 2;  // application entries 24-31, as the help window has

inline constexpr int16_t wnNoNumber = 0;

class TWindow : public TGroup {
public:
    TWindow(const TRect& bounds, std::string_view title, int16_t number);
    ~TWindow() override;
    TWindow* AsWindow() override { return this; }

    virtual TFrame* InitFrame(const TRect& bounds);
    TPalette GetPalette() const override;  // 8 entries by Palette
    // cmClose (with wfClose, for this window or none): close when not modal, cmCancel when
    // modal. Tab and Shift-Tab move the focus through the window's controls.
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t state, bool enable) override;
    // Asks Valid(cmClose), then takes the window out and destroys it once the current event
    // has been dispatched. A window that belongs to no group is only taken out of sight.
    virtual void Close();
    // The commands selecting this window enables: cmNext, cmPrev, and cmClose, cmZoom,
    // cmResize as its flags allow.
    TCommandSet WindowCommands() const;
    // The size the window was made with. Its owner may cut it to fit a small screen; it grows
    // back to this size when there is room again.
    TPoint NormalSize() const override { return MadeSize; }

    uint8_t Flags = wfMove | wfGrow | wfClose | wfZoom;
    std::string Title;
    int16_t Number;
    int Palette = wpBlueWindow;
    TFrame* Frame = nullptr;

private:
    TPoint MadeSize;
};

} // namespace tv
