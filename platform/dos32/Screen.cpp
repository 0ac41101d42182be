// The screen as the program found it, given back after a fault: the video mode (which also
// clears what the program drew), 43 or 50 rows where the BIOS had them, the cursor's shape.
#include "Platform.h"

namespace dos32 {
namespace {

uint8_t SavedMode = 3;
uint8_t SavedRows = 25;
uint16_t SavedCursorShape = 0x0607;

template <typename T> T Bios(uint32_t linear) { return *static_cast<volatile T*>(LinearToPointer(linear)); }

} // namespace

void SaveScreenState() {
    TRealRegs regs;
    regs.Eax = VIDEO_GET_MODE << 8;
    Interrupt(VECTOR_VIDEO, regs);
    SavedMode = regs.Al() & VIDEO_MODE_NUMBER;
    uint8_t rowsLessOne = Bios<uint8_t>(BDA_VIDEO_ROWS_LESS_ONE);
    SavedRows = rowsLessOne ? uint8_t(rowsLessOne + 1) : 25;
    SavedCursorShape = Bios<uint16_t>(BDA_CURSOR_SHAPE);
}

void GiveScreenBack() {
    TRealRegs regs;
    regs.Eax = VIDEO_SET_MODE << 8 | SavedMode;
    Interrupt(VECTOR_VIDEO, regs);
    if (SavedRows > 25) {
        regs = {};
        regs.Eax = VIDEO_LOAD_8X8_FONT;
        Interrupt(VECTOR_VIDEO, regs);
    }
    regs = {};
    regs.Eax = VIDEO_CURSOR_SHAPE << 8;
    regs.Ecx = SavedCursorShape;
    Interrupt(VECTOR_VIDEO, regs);
}

} // namespace dos32
