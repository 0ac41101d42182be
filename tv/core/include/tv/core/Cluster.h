#pragma once
// TCluster: the common part of check boxes and radio buttons. Items run down columns as
// high as the view; each reads " <icon> text" with the marker at +2 and the label at +5.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tv/core/SItem.h"
#include "tv/core/View.h"

namespace tv {

class TCluster : public TView {
public:
    TCluster(const TRect& bounds, TSItem* items);  // takes the chain and frees it
    ~TCluster() override;

    // A 16-bit value: the check boxes' bits, the radio buttons' selected item.
    uint16_t DataSize() const override;
    void GetData(void* rec) override;
    void SetData(const void* rec) override;
    void SetData(uint16_t value) { SetData(static_cast<const void*>(&value)); }

    uint16_t GetHelpCtx() const override;  // HelpCtx + Sel, unless HelpCtx is hcNoContext
    TPalette GetPalette() const override;  // 5 entries: dialog 16, 17, 18, 18, 31
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t state, bool enable) override;

    virtual bool Mark(int item) const;
    virtual void MovedTo(int item);
    virtual void Press(int item);

    // Items outside the mask are disabled: drawn in colour 5, skipped by keys and the mouse.
    bool ButtonState(int item) const;
    void SetButtonState(uint32_t mask, bool enable);

    int ItemCount() const { return int(Strings.size()); }
    // The item under a point of the view, or -1.
    int FindSel(TPoint local) const;

    uint32_t Value = 0;
    int Sel = 0;
    uint32_t EnableMask = 0xFFFFFFFFu;
    std::vector<std::string> Strings;

protected:
    // Draws every item with icon (5 cells: " [ ] ") and marker in its middle when marked.
    void DrawBox(std::string_view icon, uint8_t marker);

private:
    int Column(int item) const;  // left column of the item's column of items
    void MoveSel(int item);      // focus an item and tell the derived type
    int Rows() const { return Size.Y > 0 ? Size.Y : 1; }
};

} // namespace tv
