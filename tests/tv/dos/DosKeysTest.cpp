// Each key as the BIOS reports it on DOS and as a terminal sends it on Linux must come out as one
// key code: the DOS back end's table against the terminal back end's decoder, key by key.
#include <curses.h>
#include <gtest/gtest.h>

#include <string>

#include "tv/core/Event.h"
#include "tv/dos/DosKeys.h"
#include "tv/term/InputDecoder.h"

namespace {

struct TKeyCase {
    const char* Name;
    uint16_t Bios;        // INT 16h function 10h's AX for the key
    int Curses;           // the curses key code a terminal gives, or 0
    const char* Sent;     // else the characters it sends
    uint16_t Code;        // the framework's code
};

constexpr TKeyCase Cases[] = {
    {"a", 0x1E61, 0, "a", 0x1E61},
    {"Shift+A", 0x1E41, 0, "A", 0x1E41},
    {"z", 0x2C7A, 0, "z", 0x2C7A},
    {"Alt+A", 0x1E00, 0, "\033a", tv::AltLetter('A')},
    {"Alt+X", 0x2D00, 0, "\033x", tv::kbAltX},
    {"Ctrl+C", 0x2E03, 0, "\003", tv::kbCtrlC},
    {"1", 0x0231, 0, "1", 0x0231},
    {"keypad 7, Num Lock on", 0x4737, 0, "7", 0x0837},
    {"Alt+1", 0x7800, 0, "\0331", 0x7800},
    {"minus", 0x0C2D, 0, "-", 0x002D},
    {"keypad plus", 0x4E2B, 0, "+", 0x002B},
    {"keypad slash", 0xE02F, 0, "/", 0x002F},
    {"Space", 0x3920, 0, " ", tv::kbSpace},
    {"Enter", 0x1C0D, 0, "\r", tv::kbEnter},
    {"keypad Enter", 0xE00D, 0, "\r", tv::kbEnter},
    {"Ctrl+Enter", 0x1C0A, 0, "\n", tv::kbEnter},
    {"Esc", 0x011B, 0, "\033", tv::kbEsc},
    {"Tab", 0x0F09, 0, "\t", tv::kbTab},
    {"Shift+Tab", 0x0F00, KEY_BTAB, nullptr, tv::kbShiftTab},
    {"Backspace", 0x0E08, KEY_BACKSPACE, nullptr, tv::kbBack},
    {"Ctrl+Backspace", 0x0E7F, 0, "\177", tv::kbBack},
    {"F1", 0x3B00, KEY_F(1), nullptr, tv::kbF1},
    {"F5", 0x3F00, KEY_F(5), nullptr, tv::kbF5},
    {"F10", 0x4400, KEY_F(10), nullptr, tv::kbF10},
    {"grey Up", 0x48E0, KEY_UP, nullptr, tv::kbUp},
    {"keypad Up", 0x4800, KEY_UP, nullptr, tv::kbUp},
    {"grey Down", 0x50E0, KEY_DOWN, nullptr, tv::kbDown},
    {"grey Left", 0x4BE0, KEY_LEFT, nullptr, tv::kbLeft},
    {"grey Right", 0x4DE0, KEY_RIGHT, nullptr, tv::kbRight},
    {"grey Home", 0x47E0, KEY_HOME, nullptr, tv::kbHome},
    {"keypad End", 0x4F00, KEY_END, nullptr, tv::kbEnd},
    {"grey PgUp", 0x49E0, KEY_PPAGE, nullptr, tv::kbPgUp},
    {"grey PgDn", 0x51E0, KEY_NPAGE, nullptr, tv::kbPgDn},
    {"grey Ins", 0x52E0, KEY_IC, nullptr, tv::kbIns},
    {"grey Del", 0x53E0, KEY_DC, nullptr, tv::kbDel},
};

uint16_t FromTerminal(const TKeyCase& k) {
    tv::TInputDecoder d;
    if (k.Curses != 0) {
        d.FeedKey(k.Curses, 0);
    } else {
        for (const char* c = k.Sent; *c; ++c) d.FeedChar(uint8_t(*c), 0);
    }
    d.EndOfInput();
    tv::TEvent ev;
    return d.Next(ev) ? ev.KeyCode : 0;
}

TEST(DosKeys, EachKeyGivesTheCodeTheTerminalGivesForIt) {
    for (const TKeyCase& k : Cases) {
        SCOPED_TRACE(k.Name);
        EXPECT_EQ(tv::KeyCodeOfBios(k.Bios), k.Code);
        EXPECT_EQ(FromTerminal(k), k.Code);
    }
}

TEST(DosKeys, EveryLetterAndAltLetterFollowsTheScanCodeTable) {
    for (char c = 'A'; c <= 'Z'; ++c) {
        SCOPED_TRACE(std::string(1, c));
        const uint16_t scan = uint16_t(tv::LetterScan[c - 'A'] << 8);
        EXPECT_EQ(tv::KeyCodeOfBios(uint16_t(scan | (c - 'A' + 'a'))), tv::KeyCodeOf(char(c - 'A' + 'a')));
        EXPECT_EQ(tv::KeyCodeOfBios(scan), tv::AltLetter(c));
    }
}

TEST(DosKeys, KeysWithoutACodeAreDropped) {
    EXPECT_EQ(tv::KeyCodeOfBios(0x0000), 0);  // what INT 16h gives after Ctrl+Break
    EXPECT_EQ(tv::KeyCodeOfBios(0x0082), 0);  // Alt and 130 on the keypad: é
    EXPECT_EQ(tv::KeyCodeOfBios(0x2B1C), 0);  // Ctrl+backslash
}

} // namespace
