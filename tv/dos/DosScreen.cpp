/*
 * Drives a DOS text screen, keyboard and mouse through BIOS and driver interrupts and direct
 * writes to text memory. Drawing goes in two steps: Write and SetCursor only change what should be
 * shown, and Flush carries the difference to the hardware. Input is polled: WaitEvent asks the
 * mouse, then the keyboard, and idles between looks until the tick clock reaches the limit. The
 * constructor records DOS's state before it changes it, and the destructor puts that state back.
 */
#include "tv/dos/DosScreen.h"

#include <algorithm>

#include "machine/seam/PcConstants.h"
#include "platform/dos32/Dos32.h"
#include "platform/dos32/PcPorts.h"
#include "tv/dos/DosKeys.h"

namespace tv {

namespace {

// Volatile, so each call reads memory again: the BIOS changes these variables behind the
// compiler's back.
template <typename T> T Bios(uint32_t linear) { return *static_cast<volatile T*>(dos32::LinearToPointer(linear)); }

uint32_t BiosTicks() { return Bios<uint32_t>(BDA_TIMER_TICKS); }

using dos32::Interrupt;

bool TextMode(uint8_t mode) { return mode <= 3 || mode == VIDEO_MODE_MONO; }

// A driver's vector: one DOS left empty is 0000:0000 or points at an IRET.
bool MouseDriverThere() {
    // A vector takes four bytes from address 0, offset in the low word and segment in the high
    // one. Both checks come before the reset call, which jumps through this vector.
    uint32_t vector = Bios<uint32_t>(VECTOR_MOUSE * 4);
    if (vector == 0) return false;
    uint32_t entry = dos32::FarToLinear(uint16_t(vector >> 16), uint16_t(vector));
    if (Bios<uint8_t>(entry) == OPCODE_IRET) return false;
    return Interrupt(VECTOR_MOUSE, MOUSE_RESET).Ax() == MOUSE_PRESENT;
}

// Milliseconds as BIOS ticks, rounded up.
uint32_t TicksOf(int ms) {
    // The product is taken in 64 bits, since at the PC timer's 1.19 MHz it passes 32 bits after
    // about 3.6 s. At 18.2 ticks a second 100 ms is 1.82 ticks and gives 2.
    constexpr uint64_t msPerTickScaled = uint64_t(pc::bios::TimerDivisor) * 1000;
    return uint32_t((uint64_t(ms) * pc::bios::TimerHz + msPerTickScaled - 1) / msPerTickScaled);
}

} // namespace

TDosScreen::TDosScreen() {
    LastBiosTicks = BiosTicks();
    Kept.Mode = uint8_t(Interrupt(VECTOR_VIDEO, VIDEO_GET_MODE << 8).Al() & VIDEO_MODE_NUMBER);
    if (!TextMode(Kept.Mode)) {
        Kept.ModeSet = true;
        Interrupt(VECTOR_VIDEO, VIDEO_SET_MODE << 8 | VIDEO_MODE_TEXT_80);
    }
    const uint8_t mode = Bios<uint8_t>(BDA_VIDEO_MODE);
    Colour = mode != VIDEO_MODE_MONO;
    // At least 1, because ReadMouse divides by Cols.
    Cols = std::clamp<int>(Bios<uint16_t>(BDA_VIDEO_COLUMNS), 1, MaxScreenColumns);
    // The BIOS stores the last row's number, so 49 means 50 rows; a 0 is taken as 25 rows.
    const uint8_t rowsLessOne = Bios<uint8_t>(BDA_VIDEO_ROWS_LESS_ONE);
    Rows = rowsLessOne ? rowsLessOne + 1 : 25;
    Kept.Blink = Bios<uint8_t>(BDA_VIDEO_MODE_SELECT) & BDA_MODE_SELECT_BLINK;
    const dos32::TRealRegs cursor = Interrupt(VECTOR_VIDEO, VIDEO_GET_CURSOR << 8, uint32_t(Bios<uint8_t>(BDA_VIDEO_PAGE)) << 8);
    Kept.CursorShape = uint16_t(cursor.Ecx);
    Kept.CursorPosition = uint16_t(cursor.Edx);

    const size_t cells = size_t(Cols) * size_t(Rows);
    volatile uint16_t* text = Text();
    Kept.Cells.assign(text, text + cells);
    Back.assign(cells, uint16_t(0x0700 | ' '));
    // Shown starts as what is already on the screen, so the first Flush writes only the cells that
    // differ from it.
    Shown.assign(Kept.Cells.begin(), Kept.Cells.end());

    Interrupt(VECTOR_VIDEO, VIDEO_BLINK, 0);
    ExtendedKeys = Bios<uint8_t>(BDA_KEYBOARD_FLAGS_3) & BDA_KEYBOARD_ENHANCED;
    Mouse = MouseDriverThere();
    // ShownCursorOn is still -1, which matches neither state, so this first call always sets the
    // shape and hides the cursor.
    PlaceCursor();
    if (Mouse) Interrupt(VECTOR_MOUSE, MOUSE_SHOW);
}

TDosScreen::~TDosScreen() {
    if (Mouse) Interrupt(VECTOR_MOUSE, MOUSE_RESET); // hides its pointer, forgets our settings
    // The kept text and cursor were read after the constructor set its own text mode, so here only
    // the mode number is DOS's and nothing else is put back.
    if (Kept.ModeSet) {
        Interrupt(VECTOR_VIDEO, VIDEO_SET_MODE << 8 | Kept.Mode);
        return;
    }
    Interrupt(VECTOR_VIDEO, VIDEO_BLINK, Kept.Blink ? 1 : 0);
    volatile uint16_t* text = Text();
    for (size_t i = 0; i < Kept.Cells.size(); ++i) text[i] = Kept.Cells[i];
    const uint32_t page = uint32_t(Bios<uint8_t>(BDA_VIDEO_PAGE)) << 8;
    Interrupt(VECTOR_VIDEO, VIDEO_CURSOR_SHAPE << 8, 0, Kept.CursorShape);
    Interrupt(VECTOR_VIDEO, VIDEO_SET_CURSOR << 8, page, 0, Kept.CursorPosition);
}

uint32_t TDosScreen::Clock() {
    const uint32_t now = BiosTicks();
    // Adding a day before subtracting keeps the difference from going below zero at midnight: from
    // 10 ticks before it to 5 after it, the clock moves on by 15.
    ClockTicks += (now + pc::bios::TicksPerDay - LastBiosTicks) % pc::bios::TicksPerDay;
    LastBiosTicks = now;
    return ClockTicks;
}

volatile uint16_t* TDosScreen::Text() const {
    // The BIOS gives the shown page's offset in bytes, the pointer counts 16-bit cells.
    return dos32::TextMemory() + Bios<uint16_t>(BDA_VIDEO_PAGE_OFFSET) / 2;
}

void TDosScreen::Write(int x, int y, const TCell* cells, int count) {
    if (y < 0 || y >= Rows || x >= Cols) return;
    // Cuts off what lies left of the screen: x = -2 with 5 cells skips two and puts three at
    // column 0. A count that ends at zero or below writes nothing.
    if (x < 0) {
        cells -= x;
        count += x;
        x = 0;
    }
    count = std::min(count, Cols - x);
    uint16_t* to = &Back[size_t(y) * size_t(Cols) + size_t(x)];
    // Text memory's own layout, attribute high and character low: 'A' in 1Fh is 1F41h.
    for (int i = 0; i < count; ++i) to[i] = uint16_t(cells[i].Attr << 8 | cells[i].Char);
    // A redraw is many writes with interrupts off: ticks that came meanwhile are taken here.
    dos32::ServeInterrupts();
}

void TDosScreen::SetCursor(int x, int y, bool visible) {
    CursorX = x;
    CursorY = y;
    CursorOn = visible && x >= 0 && y >= 0 && x < Cols && y < Rows;
}

void TDosScreen::Flush() {
    volatile uint16_t* text = Text();
    bool hidden = false;
    for (size_t row = 0, at = 0; row < size_t(Rows); ++row) {
        for (size_t end = at + size_t(Cols); at < end; ++at) {
            // Skipping equal cells also leaves the pointer alone when nothing changed, so it does
            // not flicker.
            if (Back[at] == Shown[at]) continue;
            // The driver draws its pointer into text memory: it must not be there while we write.
            if (Mouse && !hidden) {
                Interrupt(VECTOR_MOUSE, MOUSE_HIDE);
                hidden = true;
            }
            text[at] = Shown[at] = Back[at];
        }
        // Text memory is slow on some machines (a device to a virtual one): ticks are taken
        // between rows.
        dos32::ServeInterrupts();
    }
    // The driver counts hides and shows, so the one hide above must be matched by exactly one
    // show.
    if (hidden) Interrupt(VECTOR_MOUSE, MOUSE_SHOW);
    PlaceCursor();
}

void TDosScreen::PlaceCursor() {
    const uint32_t page = uint32_t(Bios<uint8_t>(BDA_VIDEO_PAGE)) << 8;
    // The position is sent only while the cursor is on; a hidden cursor's move waits here until it
    // is shown again.
    if (CursorOn && (CursorX != ShownCursorX || CursorY != ShownCursorY)) {
        Interrupt(VECTOR_VIDEO, VIDEO_SET_CURSOR << 8, page, 0, uint32_t(CursorY) << 8 | uint32_t(CursorX));
        ShownCursorX = CursorX;
        ShownCursorY = CursorY;
    }
    if (int(CursorOn) != ShownCursorOn) {
        // If DOS's own cursor was hidden, its shape would show nothing, so an underline for the
        // colour or monochrome character cell is used.
        const bool keptHidden = Kept.CursorShape & VIDEO_CURSOR_HIDDEN;
        const uint16_t shown = keptHidden ? (Colour ? 0x0607 : 0x0B0C) : Kept.CursorShape;
        Interrupt(VECTOR_VIDEO, VIDEO_CURSOR_SHAPE << 8, 0, CursorOn ? shown : VIDEO_CURSOR_HIDDEN);
        ShownCursorOn = CursorOn;
    }
}

bool TDosScreen::ReadKey(TEvent& ev) {
    const uint8_t peek = ExtendedKeys ? KEYBOARD_PEEK_EXTENDED : KEYBOARD_PEEK;
    const uint8_t read = ExtendedKeys ? KEYBOARD_READ_EXTENDED : KEYBOARD_READ;
    // Peeking first matters, as the read call would wait for a key. Keys without a framework code
    // are taken out and dropped, so they cannot block the ones behind them.
    while (!Interrupt(VECTOR_KEYBOARD, uint32_t(peek) << 8).Zero()) {
        const uint16_t code = KeyCodeOfBios(Interrupt(VECTOR_KEYBOARD, uint32_t(read) << 8).Ax());
        if (code != 0) {
            ev = TEvent{};
            ev.What = evKeyDown;
            ev.KeyCode = code;
            return true;
        }
    }
    return false;
}

bool TDosScreen::ReadMouse(TEvent& ev) {
    if (!Mouse) return false;
    const dos32::TRealRegs state = Interrupt(VECTOR_MOUSE, MOUSE_STATE);
    // The driver's horizontal units are shared out among the columns, so fewer columns make wider
    // cells; the minimum of 1 keeps the division below valid.
    const int cellWidth = std::max(1, VIDEO_COLUMNS_PER_MOUSE_CELL / Cols);
    const TPoint cell{std::clamp(int(uint16_t(state.Ecx)) / cellWidth, 0, Cols - 1),
                      std::clamp(int(uint16_t(state.Edx)) / VIDEO_MOUSE_CELL_HEIGHT, 0, Rows - 1)};
    return MouseState.Report(state.Ebx & MOUSE_LEFT_BUTTON, cell, Clock(), ev);
}

TWaitResult TDosScreen::WaitEvent(TEvent& ev, int timeoutMs) {
    const uint32_t start = Clock();
    const uint32_t limit = timeoutMs > 0 ? TicksOf(timeoutMs) : 0;
    for (;;) {
        if (ReadMouse(ev) || ReadKey(ev)) return TWaitResult::Event;
        // Input is looked at before the time, so a timeout of 0 still polls once; a negative one
        // waits without end.
        if (timeoutMs >= 0 && Clock() - start >= limit) return TWaitResult::Timeout;
        dos32::Idle();
    }
}

} // namespace tv
