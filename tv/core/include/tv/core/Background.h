#pragma once
// TBackground: the desktop's pattern, one character over the whole view.

#include <cstdint>

#include "tv/core/View.h"

namespace tv {

class TBackground : public TView {
public:
    TBackground(const TRect& bounds, uint8_t pattern);
    ~TBackground() override;

    void Draw() override;
    TPalette GetPalette() const override;  // 1 entry: application entry 1

    uint8_t Pattern;
};

} // namespace tv
