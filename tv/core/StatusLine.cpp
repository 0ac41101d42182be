/*
 * Shows a row of hints for the current help context and turns clicks and keys on them into
 * commands. Update asks the top view for its context, FindItems picks the first definition whose
 * range holds it, and Items then points into that definition's list. Drawing, hit testing and key
 * lookup all walk Items, while Defs owns the nodes and the destructor frees them.
 */
#include "tv/core/StatusLine.h"

#include "tv/core/Palettes.h"
#include "tv/core/Program.h"

namespace tv {

TStatusItem* NewStatusKey(std::string_view text, uint16_t keyCode, uint16_t command, TStatusItem* next) {
    auto* item = new TStatusItem;
    item->Text = std::string(text);
    item->KeyCode = keyCode;
    item->Command = command;
    item->Next = next;
    return item;
}

TStatusDef* NewStatusDef(uint16_t min, uint16_t max, TStatusItem* items, TStatusDef* next) {
    auto* def = new TStatusDef;
    def->Min = min;
    def->Max = max;
    def->Items = items;
    def->Next = next;
    return def;
}

TStatusLine::TStatusLine(const TRect& bounds, TStatusDef* defs) : TView(bounds), Defs(defs) {
    // Pre-processing offers keys to the status line before the focused view sees them.
    Options |= ofPreProcess;
    EventMask |= evBroadcast;
    GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    Items = Defs != nullptr ? Defs->Items : nullptr;
}

TStatusLine::~TStatusLine() {
    while (Defs != nullptr) {
        TStatusDef* d = Defs;
        Defs = d->Next;
        while (d->Items != nullptr) {
            TStatusItem* i = d->Items;
            d->Items = i->Next;
            delete i;
        }
        delete d;
    }
}

TPalette TStatusLine::GetPalette() const { return TPalette(CStatusLine); }

void TStatusLine::Draw() { DrawSelect(nullptr); }

void TStatusLine::DrawSelect(const TStatusItem* selected) {
    // The low byte is the palette index of the plain text, the high byte that of the hot part.
    const uint16_t normal = GetColor(0x0301);
    const uint16_t select = GetColor(0x0604);
    const uint16_t disabled = GetColor(0x0202);
    const uint16_t selectDisabled = GetColor(0x0505);
    TDrawBuffer b;
    b.MoveChar(0, ' ', uint8_t(normal), Size.X);
    int x = 0;
    for (const TStatusItem* t = Items; t != nullptr; t = t->Next) {
        if (t->Text.empty()) continue;
        const int len = CStrLen(t->Text);
        // An item takes its text plus a blank on each side, so 6 visible characters fill 8
        // columns. The first item that does not fit ends the row. ItemAt must measure and stop in
        // the same way, or clicks would land on the wrong item.
        if (x + len + 2 > Size.X) break;
        const bool on = CommandEnabled(t->Command);
        uint16_t color = t == selected ? (on ? select : selectDisabled) : (on ? normal : disabled);
        // A disabled item shows its hot part in the same colour as the rest.
        if (!on) color = uint16_t((color & 0xFF) | (color & 0xFF) << 8);
        b.MoveChar(x, ' ', uint8_t(color), 1);
        b.MoveCStr(x + 1, t->Text, color);
        b.MoveChar(x + len + 1, ' ', uint8_t(color), 1);
        x += len + 2;
    }
    WriteLine(0, 0, Size.X, 1, b);
}

TStatusItem* TStatusLine::ItemAt(TPoint local) const {
    if (local.Y != 0) return nullptr;
    int x = 0;
    for (TStatusItem* t = Items; t != nullptr; t = t->Next) {
        if (t->Text.empty()) continue;
        const int end = x + CStrLen(t->Text) + 2;
        if (end > Size.X) break;
        if (local.X >= x && local.X < end) return t;
        x = end;
    }
    return nullptr;
}

void TStatusLine::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    switch (event.What) {
    case evMouseDown: {
        TStatusItem* t = ItemAt(MakeLocal(event.Where));
        DrawSelect(t);
        while (MouseEvent(event, evMouseMove)) {
            TStatusItem* now = ItemAt(MakeLocal(event.Where));
            if (now != t) DrawSelect(t = now);
        }
        // Only a real release picks an item; tracking that ends without one gives no command.
        if (event.What == evMouseUp) t = ItemAt(MakeLocal(event.Where));
        else t = nullptr;
        if (t != nullptr && CommandEnabled(t->Command)) {
            PutEvent(MessageEvent(evCommand, t->Command));
        }
        ClearEvent(event);
        DrawSelect(nullptr);
        break;
    }
    case evKeyDown:
        // Items with empty text are neither drawn nor clickable, but their keys still work here.
        for (const TStatusItem* t = Items; t != nullptr; t = t->Next) {
            if (event.KeyCode == t->KeyCode && CommandEnabled(t->Command)) {
                // The key event itself becomes the command, so whoever handles the event next sees
                // the command in place of the key.
                event = MessageEvent(evCommand, t->Command);
                return;
            }
        }
        break;
    case evBroadcast:
        if (event.Command == cmCommandSetChanged) DrawView();
        break;
    default:
        break;
    }
}

void TStatusLine::FindItems() {
    // Min and Max both belong to the range. When no definition matches, Items is null and the row
    // is drawn blank.
    const TStatusDef* d = Defs;
    while (d != nullptr && (ShownCtx < d->Min || ShownCtx > d->Max)) d = d->Next;
    Items = d != nullptr ? d->Items : nullptr;
}

void TStatusLine::Update() {
    TView* top = TopView();
    const uint16_t h = top != nullptr ? top->GetHelpCtx() : hcNoContext;
    // HaveCtx lets the first call through even if the context equals the initial ShownCtx.
    if (HaveCtx && h == ShownCtx) return;
    HaveCtx = true;
    ShownCtx = h;
    TStatusItem* before = Items;
    FindItems();
    // Neighbouring contexts can share a definition, and then nothing needs redrawing.
    if (Items != before) DrawView();
}

} // namespace tv
