#pragma once
// Events, their kinds, mouse buttons and the BIOS-style key codes the views match on.

#include <cstdint>

#include "tv/Geometry.h"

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
inline constexpr uint16_t evMessage = 0xFF00;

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

// Key codes.
inline constexpr uint16_t kbNoKey = 0x0000;
inline constexpr uint16_t kbEsc = 0x011B;
inline constexpr uint16_t kbBack = 0x0E08;
inline constexpr uint16_t kbTab = 0x0F09;
inline constexpr uint16_t kbShiftTab = 0x0F00;
inline constexpr uint16_t kbEnter = 0x1C0D;
inline constexpr uint16_t kbSpace = 0x3920;
inline constexpr uint16_t kbCtrlC = 0x2E03;
inline constexpr uint16_t kbCtrlX = 0x2D18;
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
inline constexpr uint16_t kbAltQ = 0x1000;
inline constexpr uint16_t kbAltW = 0x1100;
inline constexpr uint16_t kbAltE = 0x1200;
inline constexpr uint16_t kbAltR = 0x1300;
inline constexpr uint16_t kbAltT = 0x1400;
inline constexpr uint16_t kbAltY = 0x1500;
inline constexpr uint16_t kbAltU = 0x1600;
inline constexpr uint16_t kbAltI = 0x1700;
inline constexpr uint16_t kbAltO = 0x1800;
inline constexpr uint16_t kbAltP = 0x1900;
inline constexpr uint16_t kbAltA = 0x1E00;
inline constexpr uint16_t kbAltS = 0x1F00;
inline constexpr uint16_t kbAltD = 0x2000;
inline constexpr uint16_t kbAltF = 0x2100;
inline constexpr uint16_t kbAltG = 0x2200;
inline constexpr uint16_t kbAltH = 0x2300;
inline constexpr uint16_t kbAltJ = 0x2400;
inline constexpr uint16_t kbAltK = 0x2500;
inline constexpr uint16_t kbAltL = 0x2600;
inline constexpr uint16_t kbAltZ = 0x2C00;
inline constexpr uint16_t kbAltX = 0x2D00;
inline constexpr uint16_t kbAltC = 0x2E00;
inline constexpr uint16_t kbAltV = 0x2F00;
inline constexpr uint16_t kbAltB = 0x3000;
inline constexpr uint16_t kbAltN = 0x3100;
inline constexpr uint16_t kbAltM = 0x3200;

// The PC keyboard's scan code of a letter or digit key (0 for other characters).
uint8_t ScanCodeOf(char c);
// The key code of Alt plus that key (0 when the key has none).
uint16_t GetAltCode(char c);
// The upper-case letter or digit whose Alt key code this is (0 when none).
char GetAltChar(uint16_t keyCode);
// The key code of a plain typed character: its scan code and the character.
uint16_t KeyCodeOf(char c);

} // namespace tv
