#pragma once
// Turns what curses reads (characters, curses key codes, mouse reports) into the framework's
// events. Pure: no curses calls, time comes in from the caller.

#include <cstdint>
#include <vector>

#include "tv/core/Backend.h"
#include "tv/core/Event.h"

namespace tv {

// One mouse report from the terminal. Button is mbLeftButton, mbRightButton or
// mbMiddleButton; on a release 0 means "whichever were held" (old protocols do not say).
struct TMouseReport {
    enum TKind : uint8_t { Press, Release, Motion };
    TKind Kind = Press;
    uint8_t Button = 0;
    TPoint Where;
    bool Double = false;   // the terminal already said it is a double click
};

// Decoded events waiting to be taken, first in first out. Storage grows only when more wait at
// once than ever before, so steady input costs no allocation.
class TEventQueue {
public:
    bool Empty() const { return Count == 0; }
    void Push(const TEvent& ev);
    bool Pop(TEvent& ev);

private:
    std::vector<TEvent> Ring = std::vector<TEvent>(64);
    size_t Head = 0, Count = 0;
};

class TInputDecoder {
public:
    // Two presses of one button on one cell this close together make a double click.
    static constexpr int64_t DoubleClickMs = 400;

    // A character from wget_wch (OK): a code point in a UTF-8 locale, the locale's byte in an
    // 8-bit one. Or a curses key code (KEY_CODE_YES).
    void FeedChar(uint32_t ch, int64_t nowMs);
    void FeedKey(int keyCode, int64_t nowMs);
    // Both ways a mouse report comes in (curses' and the decoder's own) end here. A report is
    // whatever a program wrote to the terminal: a press outside the screen is dropped, a
    // release or motion outside it is clamped to the screen, so a held button still ends.
    void FeedMouse(const TMouseReport& report, int64_t nowMs);
    // The screen's size, for the reports; until told, the framework's bound.
    void SetScreenSize(TPoint size) { ScreenSize = size; }
    // Nothing more is waiting: a lone Esc is the Esc key; a half-read sequence is dropped.
    void EndOfInput();
    // True while a sequence has started and its end may still arrive.
    bool InSequence() const { return State == TState::Csi || State == TState::Ss3 || State == TState::Lead; }

    // Extra curses key codes the terminal defines at run time (Ctrl+PgUp and the like).
    void AddKey(int keyCode, uint16_t kbCode);

    // Terminals that send 8-bit meta (xterm's and mlterm's defaults) set the high bit of a key
    // pressed with Alt. No view takes text, so a letter or digit 80h above its own (C1h-DAh,
    // E1h-FAh, B0h-B9h, as a character in UTF-8 or as the byte in an 8-bit locale) is Alt and
    // that key. A view that one day takes text must turn this off while it has the focus, or
    // the user's é and ñ become Alt+I and Alt+Q.
    bool HighBitIsAlt = true;
    // FeedChar gets bytes of an 8-bit locale. Terminals that speak UTF-8 whatever the locale
    // (mlterm) send such a key as two bytes: C2h or C3h and one of 80h-BFh, in one go, are read
    // as that one character.
    bool BytesIn = false;

    bool Pending() const { return !Out.Empty(); }
    bool Next(TEvent& ev);

    // The key code of a curses key (0 when it has none) and of a typed character.
    uint16_t KeyCodeOfCurses(int keyCode) const;
    static uint16_t KeyCodeOfChar(uint32_t ch);
    // Alt and the letter or digit 80h below ch, or 0.
    static uint16_t AltCodeOfHighBit(uint32_t ch);

private:
    enum class TState { Ground, Esc, Csi, Ss3, Lead };
    void Ground(uint32_t ch, int64_t nowMs);
    void EndCsi(char final, int64_t nowMs);
    void PushKey(uint16_t code);

    TState State = TState::Ground;
    uint32_t LeadByte = 0;   // in Lead: the first byte of a UTF-8 character in an 8-bit locale
    void EndLead();
    char Params[24] = {};
    int ParamLen = 0;
    bool ParamOverflow = false;
    std::vector<std::pair<int, uint16_t>> Extra;
    TEventQueue Out;
    TPoint ScreenSize{MaxScreenColumns, MaxScreenRows};

    // Mouse state: buttons held, the last press (for double clicks), the last position.
    uint8_t Held = 0;
    uint8_t LastPressButton = 0;
    TPoint LastPressWhere{-1, -1};
    int64_t LastPressMs = 0;
    bool LastPressDouble = false;
    TPoint LastWhere{-1, -1};
};

// Parses the parameters of an SGR mouse report ("b;x;y", final 'M' press or 'm' release).
// False for anything that is not one the framework can use (wheel, extra buttons, bad numbers).
bool ParseSgrMouse(const char* params, int len, char final, TMouseReport& out);

} // namespace tv
