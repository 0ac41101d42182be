#pragma once
// Events, their kinds, mouse buttons and the BIOS-style key codes the views match on.

#include <cstdint>

#include "tv/base/Geometry.h"

namespace tv {

// TEvent::What
inline constexpr uint16_t evNothing = 0x0000;
inline constexpr uint16_t evMouseDown = 0x0001;
inline constexpr uint16_t evMouseUp = 0x0002;
inline constexpr uint16_t evMouseMove = 0x0004;
inline constexpr uint16_t evMouseAuto = 0x0008;
inline constexpr uint16_t evKeyDown = 0x0010;
inline constexpr uint16_t evCommand = 0x0100;
inline constexpr uint16_t evBroadcast = 0x0200;
inline constexpr uint16_t evMouse = 0x000F;
inline constexpr uint16_t evKeyboard = 0x0010;

// TEvent::Buttons
inline constexpr uint8_t mbLeftButton = 0x01;
inline constexpr uint8_t mbRightButton = 0x02;
inline constexpr uint8_t mbMiddleButton = 0x04;

struct TEvent {
    uint16_t What = evNothing;
    // Mouse events: position in screen cells, buttons held, a double click.
    TPoint Where;
    uint8_t Buttons = 0;
    bool Double = false;
    // Key events: scan code in the high byte, character in the low byte.
    uint16_t KeyCode = 0;
    // Command and broadcast events.
    uint16_t Command = 0;
    void* InfoPtr = nullptr;

    uint8_t CharCode() const { return uint8_t(KeyCode); }
    uint8_t ScanCode() const { return uint8_t(KeyCode >> 8); }
};

// A command or broadcast event (what is evCommand or evBroadcast).
inline TEvent MessageEvent(uint16_t what, uint16_t command, void* info = nullptr) {
    TEvent e;
    e.What = what;
    e.Command = command;
    e.InfoPtr = info;
    return e;
}

// The PC keyboard's scan codes of the letter keys A to Z, in alphabetical order: the one table
// behind every letter's key code.
inline constexpr uint8_t LetterScan[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
// Alt with a letter gives its scan code and no character; Ctrl gives the control character.
constexpr uint16_t AltLetter(char upper) { return uint16_t(LetterScan[upper - 'A'] << 8); }
constexpr uint16_t CtrlLetter(char upper) { return uint16_t(LetterScan[upper - 'A'] << 8 | (upper - 'A' + 1)); }

// Key codes.
inline constexpr uint16_t kbEsc = 0x011B;
inline constexpr uint16_t kbBack = 0x0E08;
inline constexpr uint16_t kbTab = 0x0F09;
inline constexpr uint16_t kbShiftTab = 0x0F00;
inline constexpr uint16_t kbEnter = 0x1C0D;
inline constexpr uint16_t kbSpace = 0x3920;
inline constexpr uint16_t kbCtrlC = CtrlLetter('C');
inline constexpr uint16_t kbCtrlX = CtrlLetter('X');
inline constexpr uint16_t kbF1 = 0x3B00;
inline constexpr uint16_t kbF2 = 0x3C00;
inline constexpr uint16_t kbF3 = 0x3D00;
inline constexpr uint16_t kbF4 = 0x3E00;
inline constexpr uint16_t kbF5 = 0x3F00;
inline constexpr uint16_t kbF6 = 0x4000;
inline constexpr uint16_t kbF7 = 0x4100;
inline constexpr uint16_t kbF8 = 0x4200;
inline constexpr uint16_t kbF9 = 0x4300;
inline constexpr uint16_t kbF10 = 0x4400;
inline constexpr uint16_t kbCtrlF5 = 0x6200;
inline constexpr uint16_t kbAltF3 = 0x6A00;
inline constexpr uint16_t kbHome = 0x4700;
inline constexpr uint16_t kbUp = 0x4800;
inline constexpr uint16_t kbPgUp = 0x4900;
inline constexpr uint16_t kbLeft = 0x4B00;
inline constexpr uint16_t kbRight = 0x4D00;
inline constexpr uint16_t kbEnd = 0x4F00;
inline constexpr uint16_t kbDown = 0x5000;
inline constexpr uint16_t kbPgDn = 0x5100;
inline constexpr uint16_t kbIns = 0x5200;
inline constexpr uint16_t kbDel = 0x5300;
inline constexpr uint16_t kbCtrlPgDn = 0x7600;
inline constexpr uint16_t kbCtrlPgUp = 0x8400;
inline constexpr uint16_t kbAltQ = AltLetter('Q');
inline constexpr uint16_t kbAltR = AltLetter('R');
inline constexpr uint16_t kbAltA = AltLetter('A');
inline constexpr uint16_t kbAltS = AltLetter('S');
inline constexpr uint16_t kbAltH = AltLetter('H');
inline constexpr uint16_t kbAltX = AltLetter('X');
inline constexpr uint16_t kbAltB = AltLetter('B');

// The PC keyboard's scan code of a letter or digit key (0 for other characters).
uint8_t ScanCodeOf(char c);
// The key code of Alt plus that key (0 when the key has none).
uint16_t GetAltCode(char c);
// The upper-case letter or digit whose Alt key code this is (0 when none).
char GetAltChar(uint16_t keyCode);
// The key code of a plain typed character: its scan code and the character.
uint16_t KeyCodeOf(char c);

} // namespace tv
