#pragma once
// TScrollBar: arrows at the ends, a thumb at the value's place and a page area between.
// Vertical when one column wide. A change of value is broadcast to the owner as
// cmScrollBarChanged with InfoPtr = the bar.

#include <cstdint>

#include "tv/core/View.h"

namespace tv {

class TScrollBar : public TView {
public:
    explicit TScrollBar(const TRect& bounds);
    ~TScrollBar() override;

    void Draw() override;
    TPalette GetPalette() const override;  // 3 entries: dialog 4, 5, 5
    void HandleEvent(TEvent& event) override;

    // Max below Min is raised to Min; the value is kept within them.
    void SetParams(int value, int min, int max, int pgStep, int arStep);
    void SetRange(int min, int max);
    void SetStep(int pgStep, int arStep);
    void SetValue(int value);

    // The change a click on a part makes (sbUpArrow ... sbPageDown and the horizontal ones).
    virtual int ScrollStep(int part) const;
    // Told after every change of value: broadcasts cmScrollBarChanged to the owner.
    virtual void ScrollDraw();

    bool Vertical() const { return Size.X == 1; }
    // The thumb's cell along the bar (1 .. length-2), or -1 when the bar has no room for it.
    int ThumbPos() const;
    // Which part lies at a cell along the bar (0 = the first arrow).
    int PartAt(int along) const;

    int Value = 0;
    int Min = 0;
    int Max = 0;
    int PgStep = 1;
    int ArStep = 1;

private:
    int Length() const { return Vertical() ? Size.Y : Size.X; }
    void Notify(uint16_t command);
};

} // namespace tv
