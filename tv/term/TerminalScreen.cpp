#include "tv/term/TerminalScreen.h"

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <langinfo.h>
#include <stdexcept>
#include <string>
#include <term.h>
#include <unistd.h>

#include "tv/term/Cp437.h"
#include "tv/term/CursesMouse.h"
#include "tv/term/TerminalImpl.h"

namespace tv {

namespace {

// The running screen, for the exit hook. Only one exists at a time.
TTerminalScreen::TImpl* Running = nullptr;
bool ExitHookSet = false;

void RestoreAtExit() {
    if (Running) Running->Stop();
}

// Mouse modes curses does not set itself: button-motion tracking and the SGR coordinates that
// reach past column 223.
constexpr const char* MouseExtrasOn = "\033[?1002h\033[?1006h";
constexpr const char* MouseExtrasOff = "\033[?1002l\033[?1006l";

std::string Capability(const char* name) { return WithoutPadding(tigetstr(const_cast<char*>(name))); }

// Bytes that go to the terminal now, beside curses' own output buffer.
void WriteNow(const char* bytes) {
    putp(bytes);
    std::fflush(stdout);
}

bool InitPair(void*, int pair, int fg, int bg) { return init_pair(short(pair), short(fg), short(bg)) == OK; }

// Extended keys that terminfo names, searched among curses' run-time key codes.
int KeyCodeNamed(const char* name) {
    for (int code = KEY_MAX + 1; code < KEY_MAX + 2048; ++code) {
        const char* n = keyname(code);
        if (n && std::string(n) == name) return code;
    }
    return 0;
}

} // namespace

int64_t SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void TTerminalScreen::TImpl::SetUpGlyphs() {
    const char* codeset = nl_langinfo(CODESET);
    const bool utf8 = codeset && std::string(codeset) == "UTF-8";
    for (int c = 0; c < 256; ++c) {
        wchar_t u = wchar_t(Cp437ToUnicode(uint8_t(c)));
        // A glyph the locale cannot show in one cell would break the grid.
        if (!utf8 || wcwidth(u) != 1) u = wchar_t(Cp437ToAscii(uint8_t(c)));
        Glyph[c] = u;
    }
}

void TTerminalScreen::TImpl::SetUpKeys() {
    struct TExtra {
        const char* Name;
        const char* Sequence;   // what xterm-like terminals send when terminfo does not say
        uint16_t Code;
    };
    static constexpr TExtra Extras[] = {{"kPRV5", "\033[5;5~", kbCtrlPgUp}, {"kNXT5", "\033[6;5~", kbCtrlPgDn}};
    int own = KEY_MAX + 0x600;
    for (const auto& e : Extras) {
        int code = KeyCodeNamed(e.Name);
        if (code <= 0) code = key_defined(e.Sequence);
        if (code <= 0) {
            code = own++;
            if (define_key(e.Sequence, code) != OK) continue;
        }
        Decoder.AddKey(code, e.Code);
    }
}

void TTerminalScreen::TImpl::Start() {
    std::setlocale(LC_ALL, "");
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) throw std::runtime_error("standard input and output must be a terminal");
    termios saved{};
    const bool haveSaved = tcgetattr(STDIN_FILENO, &saved) == 0;

    std::fflush(stdout);
    Screen = newterm(nullptr, stdout, stdin);
    if (!Screen) throw std::runtime_error("cannot start the terminal (is TERM set to a known type?)");
    set_term(Screen);
    Active = true;
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    set_escdelay(25);
    curs_set(0);
    CursorShown = false;

    Color = has_colors();
    if (Color && start_color() != OK) Color = false;
    Colors = Color ? COLORS : 0;
    Pairs = std::make_unique<TColorPairs>(Color ? COLOR_PAIRS : 0, InitPair, nullptr);

    // Clicks are told apart by the decoder, so curses passes presses and releases on at once.
    mouseinterval(0);
    Mouse = mousemask(WantedMouseMask(), nullptr) != 0;
    if (Mouse) WriteNow(MouseExtrasOn);

    SetUpGlyphs();
    SetUpKeys();
    FollowSize();

    std::string restore;
    if (Mouse) restore += std::string(MouseExtrasOff) + "\033[?1000l";
    restore += Capability("sgr0") + Capability("rmkx") + Capability("cnorm") + Capability("rmcup");
    Guard = std::make_unique<TSignalGuard>(STDIN_FILENO, STDOUT_FILENO, haveSaved ? &saved : nullptr, restore);

    Running = this;
    if (!ExitHookSet) ExitHookSet = std::atexit(RestoreAtExit) == 0;
}

void TTerminalScreen::TImpl::Stop() {
    if (!Active) return;
    Active = false;
    if (Mouse) {
        mousemask(0, nullptr);
        WriteNow(MouseExtrasOff);
    }
    curs_set(1);
    endwin();
    TSignalGuard::Disarm();
    Guard.reset();
    if (Running == this) Running = nullptr;
}

void TTerminalScreen::TImpl::FollowSize() {
    int h = 0, w = 0;
    getmaxyx(stdscr, h, w);
    w = std::max(w, 0);
    h = std::max(h, 0);
    std::vector<TCell> grown(size_t(w) * size_t(h));
    for (int y = 0; y < std::min(h, Height); ++y)
        for (int x = 0; x < std::min(w, Width); ++x) grown[size_t(y) * size_t(w) + size_t(x)] = Back[size_t(y) * size_t(Width) + size_t(x)];
    Back = std::move(grown);
    Front.assign(Back.size(), TCell{});
    FrontValid = false;
    Width = w;
    Height = h;
}

TTerminalScreen::TTerminalScreen() : Impl(std::make_unique<TImpl>()) {
    if (Running) throw std::logic_error("a terminal screen is already running");
    try {
        Impl->Start();
    } catch (...) {
        Impl->Stop();
        if (Impl->Screen) delscreen(Impl->Screen);
        throw;
    }
}

TTerminalScreen::~TTerminalScreen() {
    Impl->Stop();
    if (Impl->Screen) delscreen(Impl->Screen);
}

void TTerminalScreen::Restore() { Impl->Stop(); }

TPoint TTerminalScreen::Size() const { return {Impl->Width, Impl->Height}; }

bool TTerminalScreen::HasColor() const { return Impl->Color; }

} // namespace tv
