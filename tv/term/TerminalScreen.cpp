#include "tv/term/TerminalScreen.h"

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <langinfo.h>
#include <stdexcept>
#include <string>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>
#include <vector>

#include "TerminalImpl.h"
#include "tv/term/Cp437.h"
#include "tv/term/CursesMouse.h"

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

// Bytes that go to the terminal now, beside curses' output (which an update leaves flushed).
void WriteNow(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t w = write(fd, bytes.data() + done, bytes.size() - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        done += size_t(w);
    }
}

bool InitPair(void*, int pair, int fg, int bg) { return init_pair(short(pair), short(fg), short(bg)) == OK; }

// Extended keys that terminfo names: curses has bound the terminal's sequence for the name to a
// run-time key code. Asked by the sequence, not by searching every code's name (thousands of
// keyname calls at each start).
int KeyCodeNamed(const char* name) {
    const char* sequence = tigetstr(const_cast<char*>(name));
    if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1) || *sequence == '\0') return 0;
    const int code = key_defined(sequence);
    return code > KEY_MAX ? code : 0;
}

// A positive number in the environment, or 0 (as curses reads LINES and COLUMNS).
long EnvNumber(const char* name) {
    const char* v = std::getenv(name);
    if (v == nullptr || *v == '\0') return 0;
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    return (end && *end == '\0' && n > 0) ? n : 0;
}

// curses allocates its screens at the size it finds when it starts: the terminal's, unless
// LINES and COLUMNS say otherwise. Where that is beyond the framework's bound, LINES and
// COLUMNS carry the bounded size to curses for its start, and are put back afterwards.
class TBoundedStart {
public:
    explicit TBoundedStart(int fd) {
        long cols = 0, rows = 0;
        winsize ws{};
        if (ioctl(fd, TIOCGWINSZ, &ws) == 0) {
            cols = ws.ws_col;
            rows = ws.ws_row;
        }
        if (const long n = EnvNumber("COLUMNS")) cols = n;
        if (const long n = EnvNumber("LINES")) rows = n;
        if (cols <= MaxScreenColumns && rows <= MaxScreenRows) return;
        Set("COLUMNS", cols <= 0 ? 0 : std::min<long>(cols, MaxScreenColumns));
        Set("LINES", rows <= 0 ? 0 : std::min<long>(rows, MaxScreenRows));
    }
    ~TBoundedStart() {
        for (const auto& s : Saved) {
            if (s.Had) setenv(s.Name, s.Value.c_str(), 1);
            else unsetenv(s.Name);
        }
    }
    TBoundedStart(const TBoundedStart&) = delete;
    TBoundedStart& operator=(const TBoundedStart&) = delete;

private:
    void Set(const char* name, long value) {
        const char* old = std::getenv(name);
        Saved.push_back({name, old != nullptr, old ? old : ""});
        if (value > 0) setenv(name, std::to_string(value).c_str(), 1);
        else unsetenv(name);
    }
    struct TSaved {
        const char* Name;
        bool Had;
        std::string Value;
    };
    std::vector<TSaved> Saved;
};

} // namespace

TPoint BoundedScreenSize(int cols, int rows) {
    return {std::clamp(cols, 0, MaxScreenColumns), std::clamp(rows, 0, MaxScreenRows)};
}

int64_t SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void TTerminalScreen::TImpl::SetUpGlyphs() {
    const bool utf8 = Utf8;
    // The line-drawing letters the terminal has: acsc pairs each with the terminal's own byte
    // (curses would put its ASCII stand-in in place of the others).
    bool lineDrawing[128] = {};
    const std::string acsc = Capability("acsc");
    for (size_t i = 0; i + 1 < acsc.size(); i += 2)
        if (uint8_t(acsc[i]) < 128) lineDrawing[uint8_t(acsc[i])] = true;
    for (int c = 0; c < 256; ++c) {
        wchar_t u = wchar_t(Cp437ToUnicode(uint8_t(c)));
        GlyphAttr[c] = A_NORMAL;
        // A glyph the locale cannot show in one cell would break the grid: the terminal's
        // line-drawing set where it has the glyph, plain ASCII otherwise.
        if (!utf8 || wcwidth(u) != 1) {
            const char acs = Cp437ToAcs(uint8_t(c));
            if (acs != 0 && lineDrawing[uint8_t(acs)]) {
                u = wchar_t(acs);
                GlyphAttr[c] = A_ALTCHARSET;
            } else {
                u = wchar_t(Cp437ToAscii(uint8_t(c)));
            }
        }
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
    const char* codeset = nl_langinfo(CODESET);
    Utf8 = codeset && std::string(codeset) == "UTF-8";
    Decoder.BytesIn = !Utf8;
    if (!isatty(InFd) || !isatty(OutFd)) throw std::runtime_error("standard input and output must be a terminal");
    HaveSaved = tcgetattr(InFd, &Saved) == 0;
    if (OwnFiles) {
        InFile = fdopen(dup(InFd), "r");
        OutFile = fdopen(dup(OutFd), "w");
        if (!InFile || !OutFile) throw std::runtime_error("cannot open the terminal");
    } else {
        InFile = stdin;
        OutFile = stdout;
    }
    // Before curses starts, so that curses leaves stopping (SIGTSTP) to the guard.
    Guard = std::make_unique<TSignalGuard>(InFd, OutFd, HaveSaved ? &Saved : nullptr);

    std::fflush(OutFile);
    {
        const TBoundedStart bounded(OutFd);
        Screen = newterm(nullptr, OutFile, InFile);
    }
    if (!Screen) throw std::runtime_error("cannot start the terminal (is TERM set to a known type?)");
    set_term(Screen);
    // Nothing has been drawn yet: a terminal that cannot place the cursor is refused here.
    if (Capability("cup").empty()) throw std::runtime_error("the terminal (TERM) cannot address the cursor");
    Active = true;
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    // The wait polls the terminal itself; curses need not look for typed-ahead keys on every
    // update.
    typeahead(-1);
    set_escdelay(25);
    curs_set(0);
    CursorShown = false;

    Color = has_colors();
    if (Color && start_color() != OK) Color = false;
    Colors = Color ? COLORS : 0;
    // Pair 0 left at the terminal's own colours, where it can say so: an update then ends with
    // the short return to them (sgr0 and op) instead of also setting light gray on black, and
    // light gray on black has a pair of its own.
    const bool ownDefaults = Color && use_default_colors() == OK;
    Pairs = std::make_unique<TColorPairs>(Color ? COLOR_PAIRS : 0, InitPair, nullptr, !ownDefaults);

    // Clicks are told apart by the decoder, so curses passes presses and releases on at once.
    mouseinterval(0);
    Mouse = mousemask(WantedMouseMask(), nullptr) != 0;
    if (Mouse) WriteNow(OutFd, MouseExtrasOn);

    SetUpGlyphs();
    SetUpKeys();
    FollowSize();

    std::string restore;
    if (Mouse) restore += std::string(MouseExtrasOff) + "\033[?1000l";
    restore += Capability("sgr0") + Capability("rmkx") + Capability("cnorm") + Capability("rmcup");
    Guard->Arm(restore);

    Running = this;
    if (!ExitHookSet) ExitHookSet = std::atexit(RestoreAtExit) == 0;
}

void TTerminalScreen::TImpl::Stop() {
    if (Active && (Away || ForegroundIsAnothers(InFd))) {
        // Another job has the terminal: its modes and screen are that job's to keep.
        Active = false;
    }
    if (Active) {
        Active = false;
        if (Mouse) {
            mousemask(0, nullptr);
            WriteNow(OutFd, MouseExtrasOff);
        }
        curs_set(1);
        endwin();
    }
    TSignalGuard::Disarm();
    Guard.reset();
    if (Running == this) Running = nullptr;
}

void TTerminalScreen::TImpl::TakeTerminalAgain() {
    if (!Active) return;
    reset_prog_mode();
    WriteNow(OutFd, Capability("smcup") + Capability("smkx") + Capability(CursorShown ? "cnorm" : "civis"));
    if (Mouse) {
        mousemask(0, nullptr);
        mousemask(WantedMouseMask(), nullptr);
        WriteNow(OutFd, MouseExtrasOn);
    }
    clearok(curscr, TRUE);
    FrontValid = false;
}

bool TTerminalScreen::TImpl::LeaveTerminalAlone() {
    if (!Active) return false;
    // The screen goes away only while the stops are held: without them the kernel's own job
    // control stops the program at its first access from the background, as for any program on a
    // terminal. Once away, it stays away until the terminal is the program's again, held or not.
    if ((Away || StopsHeld()) && ForegroundIsAnothers(InFd)) {
        Away = true;
        return true;
    }
    if (Away) {
        Away = false;
        CameBack = true;
        TakeTerminalAgain();
    }
    return false;
}

void TTerminalScreen::TImpl::FollowSize() {
    int h = 0, w = 0;
    getmaxyx(stdscr, h, w);
    const TPoint bounded = BoundedScreenSize(w, h);
    if (bounded.X != w || bounded.Y != h) {
        // curses followed a resize on its own past the bound: back within it.
        resizeterm(bounded.Y, bounded.X);
        getmaxyx(stdscr, h, w);
    }
    w = std::clamp(w, 0, MaxScreenColumns);
    h = std::clamp(h, 0, MaxScreenRows);
    std::vector<TCell> grown(size_t(w) * size_t(h));
    for (int y = 0; y < std::min(h, Height); ++y)
        for (int x = 0; x < std::min(w, Width); ++x) grown[size_t(y) * size_t(w) + size_t(x)] = Back[size_t(y) * size_t(Width) + size_t(x)];
    Back = std::move(grown);
    Front.assign(Back.size(), TCell{});
    Run.resize(size_t(std::max(w, 1)));
    FrontValid = false;
    Width = w;
    Height = h;
    Decoder.SetScreenSize({w, h});
}

TTerminalScreen::TTerminalScreen() : TTerminalScreen(STDIN_FILENO, STDOUT_FILENO) {}

TTerminalScreen::TTerminalScreen(int InFd, int OutFd) : Impl(std::make_unique<TImpl>()) {
    if (Running) throw std::logic_error("a terminal screen is already running");
    Impl->InFd = InFd;
    Impl->OutFd = OutFd;
    Impl->OwnFiles = InFd != STDIN_FILENO || OutFd != STDOUT_FILENO;
    try {
        Impl->Start();
    } catch (...) {
        Impl->Stop();
        Impl->Release();
        // Curses may have changed the modes before it was refused.
        if (Impl->HaveSaved) tcsetattr(InFd, TCSANOW, &Impl->Saved);
        throw;
    }
}

TTerminalScreen::~TTerminalScreen() {
    Impl->Stop();
    Impl->Release();
}

void TTerminalScreen::TImpl::Release() {
    if (Screen) delscreen(Screen);
    Screen = nullptr;
    if (OwnFiles) {
        if (InFile) std::fclose(InFile);
        if (OutFile) std::fclose(OutFile);
    }
    InFile = OutFile = nullptr;
}

void TTerminalScreen::Restore() { Impl->Stop(); }

TPoint TTerminalScreen::Size() const { return {Impl->Width, Impl->Height}; }

bool TTerminalScreen::HasColor() const { return Impl->Color; }

} // namespace tv
