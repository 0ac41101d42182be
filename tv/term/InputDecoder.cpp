#include "tv/term/InputDecoder.h"

#include <algorithm>
#include <curses.h>

namespace tv {

namespace {

struct TKeyName {
    int Curses;
    uint16_t Code;
};

constexpr TKeyName CursesKeys[] = {
    {KEY_UP, kbUp},       {KEY_DOWN, kbDown},   {KEY_LEFT, kbLeft},      {KEY_RIGHT, kbRight},
    {KEY_HOME, kbHome},   {KEY_END, kbEnd},     {KEY_PPAGE, kbPgUp},     {KEY_NPAGE, kbPgDn},
    {KEY_IC, kbIns},      {KEY_DC, kbDel},      {KEY_BTAB, kbShiftTab},  {KEY_ENTER, kbEnter},
    {KEY_BACKSPACE, kbBack},
    // The keypad's corners, where a terminal reports them apart.
    {KEY_A1, kbHome},     {KEY_C1, kbEnd},      {KEY_A3, kbPgUp},        {KEY_C3, kbPgDn},
    // Find and Select sit where Home and End are on a VT220; xterm's terminfo names them so.
    {KEY_FIND, kbHome},   {KEY_SELECT, kbEnd},
    {KEY_F(1), kbF1},     {KEY_F(2), kbF2},     {KEY_F(3), kbF3},        {KEY_F(4), kbF4},
    {KEY_F(5), kbF5},     {KEY_F(6), kbF6},     {KEY_F(7), kbF7},        {KEY_F(8), kbF8},
    {KEY_F(9), kbF9},     {KEY_F(10), kbF10},
};

constexpr uint32_t Esc = 0x1B;

uint8_t ButtonBit(int sgrButton) {
    switch (sgrButton) {
    case 0: return mbLeftButton;
    case 1: return mbMiddleButton;
    case 2: return mbRightButton;
    default: return 0;
    }
}

// A decimal number of at most five digits at s[i...]; advances i.
bool ParseNumber(const char* s, int len, int& i, int& value) {
    int digits = 0;
    value = 0;
    while (i < len && s[i] >= '0' && s[i] <= '9') {
        if (++digits > 5) return false;
        value = value * 10 + (s[i] - '0');
        ++i;
    }
    return digits > 0;
}

} // namespace

bool ParseSgrMouse(const char* params, int len, char final, TMouseReport& out) {
    if (len < 1 || params[0] != '<' || (final != 'M' && final != 'm')) return false;
    int i = 1, b = 0, x = 0, y = 0;
    if (!ParseNumber(params, len, i, b) || i >= len || params[i++] != ';') return false;
    if (!ParseNumber(params, len, i, x) || i >= len || params[i++] != ';') return false;
    if (!ParseNumber(params, len, i, y) || i != len) return false;
    if (x < 1 || y < 1) return false;
    // 64: wheel, 128: buttons past the third; the framework has neither.
    if (b & (64 | 128)) return false;
    out = TMouseReport{};
    out.Where = {x - 1, y - 1};
    if (b & 32) {
        out.Kind = TMouseReport::Motion;
        out.Button = ButtonBit(b & 3);
        return true;
    }
    out.Button = ButtonBit(b & 3);
    if (out.Button == 0) return false;
    out.Kind = final == 'M' ? TMouseReport::Press : TMouseReport::Release;
    return true;
}

void TInputDecoder::AddKey(int keyCode, uint16_t kbCode) {
    for (auto& e : Extra)
        if (e.first == keyCode) {
            e.second = kbCode;
            return;
        }
    Extra.emplace_back(keyCode, kbCode);
}

uint16_t TInputDecoder::KeyCodeOfCurses(int keyCode) const {
    for (const auto& k : CursesKeys)
        if (k.Curses == keyCode) return k.Code;
    for (const auto& e : Extra)
        if (e.first == keyCode) return e.second;
    return 0;
}

uint16_t TInputDecoder::KeyCodeOfChar(uint32_t ch) {
    switch (ch) {
    case '\r': case '\n': return kbEnter;
    case '\t': return kbTab;
    case 0x08: case 0x7F: return kbBack;
    case Esc: return kbEsc;
    default: break;
    }
    if (ch >= 1 && ch <= 26) return uint16_t(ScanCodeOf(char('A' + ch - 1)) << 8 | ch);
    if (ch >= 0x20 && ch < 0x7F) return KeyCodeOf(char(ch));
    return 0;
}

uint16_t TInputDecoder::AltCodeOfHighBit(uint32_t ch) {
    if (ch < 0x80 || ch > 0xFF) return 0;
    const uint32_t key = ch - 0x80;
    const bool letter = (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z');
    const bool digit = key >= '0' && key <= '9';
    return letter || digit ? GetAltCode(char(key)) : 0;
}

void TInputDecoder::PushKey(uint16_t code) {
    if (code == 0) return;
    TEvent ev;
    ev.What = evKeyDown;
    ev.KeyCode = code;
    Out.Push(ev);
}

void TInputDecoder::FeedChar(uint32_t ch, int64_t nowMs) {
    switch (State) {
    case TState::Ground:
        Ground(ch, nowMs);
        return;
    case TState::Esc:
        if (ch == '[') {
            State = TState::Csi;
            ParamLen = 0;
            ParamOverflow = false;
        } else if (ch == 'O') {
            State = TState::Ss3;
        } else if (ch == Esc) {
            PushKey(kbEsc);   // the first Esc stood alone; the second may start something
        } else if (ch > 0x20 && ch < 0x7F) {
            // Alt plus a key: kept when the key has an Alt code, dropped otherwise.
            State = TState::Ground;
            PushKey(GetAltCode(char(ch)));
        } else {
            State = TState::Ground;
            PushKey(kbEsc);
            Ground(ch, nowMs);
        }
        return;
    case TState::Csi:
        if (ch >= 0x20 && ch <= 0x3F) {
            if (ParamLen < int(sizeof Params)) Params[ParamLen++] = char(ch);
            else ParamOverflow = true;
        } else if (ch >= 0x40 && ch <= 0x7E) {
            State = TState::Ground;
            if (!ParamOverflow) EndCsi(char(ch), nowMs);
        } else {
            // Broken off: drop what came so far and take this as input of its own.
            State = TState::Ground;
            Ground(ch, nowMs);
        }
        return;
    case TState::Ss3:
        State = TState::Ground;
        if (ch < 0x20 || ch > 0x7E) Ground(ch, nowMs);
        return;   // a key curses did not know: dropped
    case TState::Lead:
        State = TState::Ground;
        if (ch >= 0x80 && ch <= 0xBF) {
            PushKey(AltCodeOfHighBit((LeadByte & 0x1F) << 6 | (ch & 0x3F)));
            return;
        }
        PushKey(AltCodeOfHighBit(LeadByte));
        Ground(ch, nowMs);
        return;
    }
}

void TInputDecoder::Ground(uint32_t ch, int64_t) {
    if (ch == Esc) {
        State = TState::Esc;
        return;
    }
    if (HighBitIsAlt && BytesIn && (ch == 0xC2 || ch == 0xC3)) {
        State = TState::Lead;
        LeadByte = ch;
        return;
    }
    if (HighBitIsAlt && ch >= 0x80) {
        PushKey(AltCodeOfHighBit(ch));
        return;
    }
    PushKey(KeyCodeOfChar(ch));
}

void TInputDecoder::EndCsi(char final, int64_t nowMs) {
    TMouseReport r;
    if (ParseSgrMouse(Params, ParamLen, final, r)) FeedMouse(r, nowMs);
}

void TInputDecoder::EndLead() {
    // The lead byte stood alone: a key of its own.
    if (State == TState::Lead) PushKey(AltCodeOfHighBit(LeadByte));
}

void TInputDecoder::FeedKey(int keyCode, int64_t) {
    EndLead();
    if (State == TState::Esc) PushKey(kbEsc);
    State = TState::Ground;
    PushKey(KeyCodeOfCurses(keyCode));
}

void TInputDecoder::EndOfInput() {
    EndLead();
    if (State == TState::Esc) PushKey(kbEsc);
    State = TState::Ground;
}

void TInputDecoder::FeedMouse(const TMouseReport& report, int64_t nowMs) {
    TMouseReport r = report;
    const TPoint at = r.Where;
    if (at.X < 0 || at.Y < 0 || at.X >= ScreenSize.X || at.Y >= ScreenSize.Y) {
        if (r.Kind == TMouseReport::Press || ScreenSize.X <= 0 || ScreenSize.Y <= 0) return;
        r.Where = {std::clamp(at.X, 0, ScreenSize.X - 1), std::clamp(at.Y, 0, ScreenSize.Y - 1)};
    }
    auto push = [&](uint16_t what, uint8_t buttons, bool dbl) {
        TEvent ev;
        ev.What = what;
        ev.Where = r.Where;
        ev.Buttons = buttons;
        ev.Double = dbl;
        Out.Push(ev);
        LastWhere = r.Where;
    };
    switch (r.Kind) {
    case TMouseReport::Press: {
        if (r.Button == 0) return;
        // A press of a button still held means its release was lost: supply it.
        if (Held & r.Button) {
            Held &= uint8_t(~r.Button);
            push(evMouseUp, Held, false);
        }
        const bool dbl = r.Double || (r.Button == LastPressButton && r.Where == LastPressWhere &&
                                      nowMs - LastPressMs <= DoubleClickMs && nowMs >= LastPressMs &&
                                      !LastPressDouble);
        LastPressButton = r.Button;
        LastPressWhere = r.Where;
        LastPressMs = nowMs;
        LastPressDouble = dbl;
        Held |= r.Button;
        push(evMouseDown, Held, dbl);
        return;
    }
    case TMouseReport::Release:
        if (r.Button == 0) {
            if (Held == 0) return;
            Held = 0;
        } else {
            if ((Held & r.Button) == 0) return;
            Held &= uint8_t(~r.Button);
        }
        push(evMouseUp, Held, false);
        return;
    case TMouseReport::Motion:
        if (Held == 0 || r.Where == LastWhere) return;
        push(evMouseMove, Held, false);
        return;
    }
}

bool TInputDecoder::Next(TEvent& ev) { return Out.Pop(ev); }

void TEventQueue::Push(const TEvent& ev) {
    if (Count == Ring.size()) {
        std::vector<TEvent> grown(Ring.size() * 2);
        for (size_t i = 0; i < Count; ++i) grown[i] = Ring[(Head + i) % Ring.size()];
        Ring = std::move(grown);
        Head = 0;
    }
    Ring[(Head + Count) % Ring.size()] = ev;
    ++Count;
}

bool TEventQueue::Pop(TEvent& ev) {
    if (Count == 0) return false;
    ev = Ring[Head];
    Head = (Head + 1) % Ring.size();
    --Count;
    return true;
}

} // namespace tv
