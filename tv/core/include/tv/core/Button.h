#pragma once
// TButton: a ~hot~ titled push button with a shadow. A press posts its command.

#include <cstdint>
#include <string>
#include <string_view>

#include "tv/core/View.h"

namespace tv {

class TButton : public TView {
public:
    TButton(const TRect& bounds, std::string_view title, uint16_t command, uint8_t flags);
    ~TButton() override;

    void Draw() override;
    // Draws the button raised or pressed (face one column right, no shadow).
    void DrawState(bool down);
    TPalette GetPalette() const override;  // 8 entries: dialog entries 10-15
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t state, bool enable) override;
    // Turns the default look on or off; only a default button answers cmDefault.
    void MakeDefault(bool enable);
    // Posts the command (as a broadcast with bfBroadcast), InfoPtr = this button.
    virtual void Press();

    std::string Title;
    uint16_t Command;
    uint8_t Flags;
    bool AmDefault;
};

} // namespace tv
