#pragma once
// The application palettes (attributes) and the palettes of the standard views that map into
// them. Layout of the 127 application entries: 1 desktop; 2-7 menu bar and status line;
// 8-15 blue window; 16-23 cyan window; 24-31 gray window; 32-63 gray dialog;
// 64-95 blue dialog; 96-127 cyan dialog.

#include <cstdint>

namespace tv {

inline constexpr int AppPaletteSize = 127;

extern const uint8_t CAppColor[AppPaletteSize];
extern const uint8_t CAppMonochrome[AppPaletteSize];
extern const uint8_t CAppBlackWhite[AppPaletteSize];

// Windows: frame passive, frame active, frame icons, scroll bar page, scroll bar arrows,
// scroller normal, scroller selected, reserved.
extern const uint8_t CBlueWindow[8];
extern const uint8_t CCyanWindow[8];
// The gray window, which the help window uses: the same first five, then help text, help
// reference, selected reference.
extern const uint8_t CGrayWindow[8];

// Dialogs, 32 entries each: 1-3 frame, 4-5 scroll bar, 6 static text, 7-9 label, 10-15 button,
// 16-18 cluster, 19-21 input line, 22-25 history, 26-29 list viewer, 30 info pane,
// 31 cluster disabled, 32 reserved.
extern const uint8_t CGrayDialog[32];
extern const uint8_t CBlueDialog[32];
extern const uint8_t CCyanDialog[32];

// Frame: passive frame, passive title, active frame, active title, icons.
extern const uint8_t CFrame[5];
// Status line and menu bar: normal, disabled, shortcut, selected, selected disabled,
// selected shortcut.
extern const uint8_t CStatusLine[6];
extern const uint8_t CMenuBar[6];
extern const uint8_t CBackground[1];

// The attribute of a window's shadow under every palette: dark gray on black. It is the
// framework's, not a palette entry.
inline constexpr uint8_t ShadowAttr = 0x08;

} // namespace tv
