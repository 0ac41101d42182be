#pragma once
// TStatusLine: the bottom line's hot keys. Items are " text " runs from column 0, ~hot~ parts
// in the shortcut colour; an item without text is a key binding only. A matching key turns
// into the item's command before any view sees it, unless that command is disabled.

#include <cstdint>
#include <string>
#include <string_view>

#include "tv/core/View.h"

namespace tv {

struct TStatusItem {
    TStatusItem* Next = nullptr;
    std::string Text;
    uint16_t KeyCode = 0;
    uint16_t Command = 0;
};

// The items shown while the help context lies in [Min, Max].
struct TStatusDef {
    TStatusDef* Next = nullptr;
    uint16_t Min = 0, Max = 0;
    TStatusItem* Items = nullptr;
};

TStatusItem* NewStatusKey(std::string_view text, uint16_t keyCode, uint16_t command, TStatusItem* next);
TStatusDef* NewStatusDef(uint16_t min, uint16_t max, TStatusItem* items, TStatusDef* next);

class TStatusLine : public TView {
public:
    // Takes ownership of the whole chain of definitions and their items.
    TStatusLine(const TRect& bounds, TStatusDef* defs);
    ~TStatusLine() override;

    void Draw() override;
    TPalette GetPalette() const override;  // 6 entries: application entries 2-7
    void HandleEvent(TEvent& event) override;
    // Follows the help context of the focused views; redraws when the items change.
    void Update();
    // The item whose text is drawn at that local column of row 0, or nullptr.
    TStatusItem* ItemAt(TPoint local) const;

    TStatusDef* Defs;
    TStatusItem* Items = nullptr;  // those of the definition in force

private:
    void DrawSelect(const TStatusItem* selected);
    void FindItems();
    uint16_t ShownCtx = 0xFFFF;
    bool HaveCtx = false;
};

} // namespace tv
