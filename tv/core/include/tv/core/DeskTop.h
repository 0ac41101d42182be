#pragma once
// TDeskTop: the area between the menu bar and the status line, with its background pattern
// and the windows. Views with ofCenterX/ofCenterY are centred on insertion and after a resize
// (the group's own layout).

#include <cstdint>

#include "tv/core/Group.h"

namespace tv {

class TBackground;

class TDeskTop : public TGroup {
public:
    static constexpr uint8_t DefaultPattern = 0xB0;  // light shade

    explicit TDeskTop(const TRect& bounds);
    ~TDeskTop() override;

    void HandleEvent(TEvent& event) override;  // cmNext, cmPrev cycle the windows
    virtual TBackground* InitBackground(const TRect& bounds);

    TBackground* Background = nullptr;
};

} // namespace tv
