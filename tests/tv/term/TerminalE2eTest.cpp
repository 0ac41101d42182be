// The terminal back end on a real terminal: its demo in tmux, keys and mouse reports typed at
// it, resizes, signals, and the terminal's state after each way out.

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "TmuxPane.h"
#include "tv/core/Backend.h"

namespace {

using termtest::TTmuxPane;

constexpr int LogColumn = 40;
// Typed after each case: the next event must be its key. A control key, so that it neither
// completes a half-sent sequence nor joins an Esc into an Alt key.
const std::string Marker = "Enter";
const std::string MarkerEvent = "key 1C0D";

// env: assignments for the demo alone (a locale, say).
std::string Script(const std::string& args = "", const std::string& env = "") {
    return std::string("ulimit -c 0; ") + env + " '" + TV_TERM_DEMO + "' " + args + "; echo EXIT=$?; stty -a; exec sleep 600";
}

class TerminalE2e : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TTmuxPane::Available()) GTEST_SKIP() << "tmux is not installed: terminal tests skipped";
    }

    void Start(const std::string& term = "screen-256color", const std::string& args = "", int cols = 80,
               int rows = 25, const std::string& env = "") {
        Pane = std::make_unique<TTmuxPane>(Script(args, env), term, cols, rows);
        ASSERT_TRUE(Pane->WaitForText("Ctrl+X quits")) << Pane->ScreenText();
        Seen = 0;
    }

    // Numbered lines of the demo's event list.
    std::map<int, std::string> Logged() {
        std::map<int, std::string> out;
        for (const auto& row : Pane->Screen()) {
            if (row.size() <= size_t(LogColumn)) continue;
            std::istringstream in(termtest::ToUtf8(row.substr(LogColumn)));
            int n = 0;
            std::string rest;
            if (!(in >> n)) continue;
            std::getline(in >> std::ws, rest);
            while (!rest.empty() && rest.back() == ' ') rest.pop_back();
            out[n] = rest;
        }
        return out;
    }

    // The next count events, once they have all come.
    std::vector<std::string> Next(int count) {
        std::map<int, std::string> log;
        Pane->WaitFor([&] {
            log = Logged();
            return log.count(Seen + count) > 0;
        });
        std::vector<std::string> got;
        for (int i = 1; i <= count; ++i) got.push_back(log.count(Seen + i) ? log[Seen + i] : "(nothing)");
        Seen += count;
        return got;
    }

    // Waits for the shell's line after the demo ends and checks the terminal is as it was.
    void ExpectEndedAndRestored(const std::string& exitLine) {
        ASSERT_TRUE(Pane->WaitForText("EXIT=")) << Pane->ScreenText();
        ASSERT_TRUE(Pane->WaitForText("echoke")) << Pane->ScreenText();
        const std::string text = Pane->ScreenText();
        EXPECT_NE(text.find(exitLine), std::string::npos) << text;
        EXPECT_EQ(Pane->Format("#{alternate_on}"), "0");
        EXPECT_EQ(Pane->Format("#{cursor_flag}"), "1");
        EXPECT_EQ(Pane->Format("#{mouse_any_flag}"), "0");
        EXPECT_EQ(Pane->Format("#{mouse_sgr_flag}"), "0");
        EXPECT_EQ(Pane->Format("#{keypad_cursor_flag}"), "0");
        std::istringstream words(text);
        std::map<std::string, bool> flags;
        for (std::string w; words >> w;) flags[w] = true;
        EXPECT_TRUE(flags["echo"] && !flags["-echo"]) << text;
        EXPECT_TRUE(flags["icanon"] && !flags["-icanon"]) << text;
        EXPECT_TRUE(flags["isig"] && !flags["-isig"]) << text;
        EXPECT_TRUE(flags["icrnl"] && !flags["-icrnl"]) << text;
    }

    std::unique_ptr<TTmuxPane> Pane;
    int Seen = 0;
};

struct TInputCase {
    const char* Name;
    std::vector<std::string> Keys;   // tmux key names, or
    std::string Bytes;               // raw bytes
    std::vector<std::string> Events;
};

const std::vector<TInputCase> KeyCases = {
    {"Alt+Q, Alt+S, Alt+R", {"M-q", "M-s", "M-r"}, "", {"key 1000", "key 1F00", "key 1300"}},
    {"Alt+X, Alt+H, Alt+digit", {"M-x", "M-H", "M-1"}, "", {"key 2D00", "key 2300", "key 7800"}},
    {"function keys", {"F1", "F2", "F10"}, "", {"key 3B00", "key 3C00", "key 4400"}},
    {"arrows", {"Up", "Down", "Left", "Right"}, "", {"key 4800", "key 5000", "key 4B00", "key 4D00"}},
    {"Home End PgUp PgDn", {"Home", "End", "PPage", "NPage"}, "", {"key 4700", "key 4F00", "key 4900", "key 5100"}},
    {"Ins Del Ctrl+PgUp Ctrl+PgDn", {"IC", "DC", "C-PPage", "C-NPage"}, "", {"key 5200", "key 5300", "key 8400", "key 7600"}},
    {"Tab Shift-Tab Enter Backspace", {"Tab", "BTab", "Enter", "BSpace"}, "", {"key 0F09", "key 0F00", "key 1C0D", "key 0E08"}},
    {"Esc alone", {"Escape"}, "", {"key 011B"}},
    {"Esc twice", {"Escape", "Escape"}, "", {"key 011B", "key 011B"}},
    {"Ctrl+C is a key", {"C-c", "C-a"}, "", {"key 2E03", "key 1E01"}},
    {"letters and space", {"a", "A", "Space", "5"}, "", {"key 1E61", "key 1E41", "key 3920", "key 0635"}},
    {"unknown CSI sequence", {}, "\x1b[99~", {}},
    {"unknown SS3 sequence", {}, "\x1bOZ", {}},
    {"CSI without an end", {}, "\x1b[1;2;3", {}},
    {"SGR wheel report", {}, "\x1b[<64;5;5M", {}},
    {"modified arrow curses has no code for", {}, "\x1b[1;5A", {}},
    {"non-ASCII and broken UTF-8", {}, "\xc3\xa0\xc3\x9f\xff\xfe\x80", {}},
    // 8-bit meta (xterm's default): Alt+Q, Alt+S, Alt+R and Alt+1 with the high bit set, in UTF-8.
    {"8-bit meta", {}, "\xc3\xb1\xc3\xb3\xc3\x92\xc2\xb1", {"key 1000", "key 1F00", "key 1300", "key 7800"}},
    {"Alt+punctuation", {}, "\x1b-", {}},
};

TEST_F(TerminalE2e, KeysArriveAsBiosCodesAndGarbageIsDropped) {
    Start();
    for (const auto& c : KeyCases) {
        if (!c.Keys.empty()) Pane->Keys(c.Keys);
        if (!c.Bytes.empty()) Pane->Bytes(c.Bytes);
        Pane->Keys({Marker});
        std::vector<std::string> want = c.Events;
        want.push_back(MarkerEvent);
        EXPECT_EQ(Next(int(want.size())), want) << c.Name;
    }
    // Still alive and answering.
    Pane->Keys({"C-x"});
    ExpectEndedAndRestored("tv_term_demo: quit");
}

// Where curses reads SGR reports itself (xterm's terminfo) and where the decoder does.
class TerminalMouse : public TerminalE2e, public ::testing::WithParamInterface<const char*> {};

TEST_P(TerminalMouse, PressesReleasesAndDoubleClicks) {
    Start(GetParam());
    const std::vector<TInputCase> cases = {
        {"left click", {}, "\x1b[<0;10;5M\x1b[<0;10;5m", {"down 1 at 9,4", "up 0 at 9,4"}},
        // Sent in one write, so the two clicks are close together however busy the machine is.
        {"double click", {}, "\x1b[<0;21;5M\x1b[<0;21;5m\x1b[<0;21;5M\x1b[<0;21;5m",
         {"down 1 at 20,4", "up 0 at 20,4", "down 1 at 20,4 double", "up 0 at 20,4"}},
        {"right click", {}, "\x1b[<2;3;20M\x1b[<2;3;20m", {"down 2 at 2,19", "up 0 at 2,19"}},
        {"middle click", {}, "\x1b[<1;80;25M\x1b[<1;80;25m", {"down 4 at 79,24", "up 0 at 79,24"}},
    };
    for (const auto& c : cases) {
        Pane->Bytes(c.Bytes);
        Pane->Keys({Marker});
        std::vector<std::string> want = c.Events;
        want.push_back(MarkerEvent);
        EXPECT_EQ(Next(int(want.size())), want) << GetParam() << ": " << c.Name;
    }
    // A drag, one report at a time as a hand makes them (curses folds motion that arrives
    // together into the release).
    const std::pair<std::string, std::string> drag[] = {{"\x1b[<0;5;5M", "down 1 at 4,4"},
                                                        {"\x1b[<32;6;5M", "move 1 at 5,4"},
                                                        {"\x1b[<32;7;6M", "move 1 at 6,5"},
                                                        {"\x1b[<0;7;6m", "up 0 at 6,5"}};
    for (const auto& [bytes, event] : drag) {
        Pane->Bytes(bytes);
        EXPECT_EQ(Next(1), std::vector<std::string>{event}) << GetParam() << ": drag";
    }
    EXPECT_EQ(Pane->Format("#{mouse_sgr_flag}"), "1");
    // Motion is reported while a button is held (button-event tracking), not otherwise.
    EXPECT_EQ(Pane->Format("#{mouse_button_flag}"), "1");
    EXPECT_EQ(Pane->Format("#{mouse_all_flag}"), "0");
    Pane->Keys({"C-x"});
    ExpectEndedAndRestored("tv_term_demo: quit");
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalMouse, ::testing::Values("screen-256color", "xterm-256color"));

TEST_F(TerminalE2e, ResizeIsReportedAndTheScreenFollows) {
    Start();
    Pane->Resize(100, 30);
    EXPECT_EQ(Next(1), std::vector<std::string>{"resized 100x30"});
    EXPECT_TRUE(Pane->WaitForText("size 100x30")) << Pane->ScreenText();

    // Too small for the demo: what fits is drawn, nothing breaks.
    Pane->Resize(30, 8);
    EXPECT_TRUE(Pane->WaitForText("size 30x8")) << Pane->ScreenText();
    ++Seen;

    // Columns past 223 need the SGR mouse coordinates.
    Pane->Resize(260, 30);
    EXPECT_TRUE(Pane->WaitForText("size 260x30")) << Pane->ScreenText();
    ++Seen;
    Pane->Bytes("\x1b[<0;251;11M\x1b[<0;251;11m");
    EXPECT_EQ(Next(2), (std::vector<std::string>{"down 1 at 250,10", "up 0 at 250,10"}));

    Pane->Resize(80, 25);
    EXPECT_EQ(Next(1), std::vector<std::string>{"resized 80x25"});
    EXPECT_TRUE(Pane->WaitForText("F_ ≡ ± ≥ ≤ ⌠ ⌡ ÷ ≈ ° ∙ · √ ⁿ ² ■")) << Pane->ScreenText();
    Pane->Keys({"C-x"});
    ExpectEndedAndRestored("tv_term_demo: quit");
}

// Sizes no terminal has, set on the pseudo-terminal itself (tmux caps its own windows): the back
// end takes them bounded, at the start and at each resize, and curses is given the bounded size.
TEST_F(TerminalE2e, HugeSizesAreBoundedAtTheStartAndAtEveryResize) {
    // tmux shows only its own 80x25 of a larger screen: the events are read from the demo's log.
    const std::string log = "/tmp/vtr-term-huge-" + std::to_string(getpid());
    std::remove(log.c_str());
    Pane = std::make_unique<TTmuxPane>("stty cols 65535 rows 65535; " + Script("--log " + log), "screen-256color");
    const std::string cols = std::to_string(tv::MaxScreenColumns), rows = std::to_string(tv::MaxScreenRows);
    // The bottom row, the only one tmux keeps of it.
    ASSERT_TRUE(Pane->WaitForText("size " + cols + "x" + rows)) << Pane->ScreenText();
    EXPECT_EQ(Pane->ScreenText().find("cannot start"), std::string::npos) << Pane->ScreenText();
    const struct {
        int Cols, Rows;
        std::string Event;   // empty: the bounded size did not change
    } steps[] = {
        {80, 25, "resized 80x25"},
        {65535, 65535, "resized " + cols + "x" + rows},
        {65535, 80, "resized " + cols + "x80"},
        {40000, 80, ""},
        {80, 65535, "resized 80x" + rows},
        {80, 25, "resized 80x25"},
    };
    std::string want, got;
    auto logged = [&] {
        Pane->WaitFor([&] {
            std::ifstream in(log);
            got.assign(std::istreambuf_iterator<char>(in), {});
            return got.size() >= want.size();
        });
        return got;
    };
    for (const auto& s : steps) {
        ASSERT_TRUE(Pane->SetPtySize(s.Cols, s.Rows));
        // The resize first: a key sent at once may be read before the signal is, on a busy machine.
        if (!s.Event.empty()) {
            want += s.Event + "\n";
            ASSERT_EQ(logged(), want) << s.Cols << "x" << s.Rows;
        }
        // The marker shows that a resize which changes nothing drawn gave no event.
        Pane->Keys({Marker});
        want += MarkerEvent + "\n";
        ASSERT_EQ(logged(), want) << s.Cols << "x" << s.Rows;
    }
    EXPECT_TRUE(Pane->WaitForText("size 80x25")) << Pane->ScreenText();
    Pane->Keys({"C-x"});
    ExpectEndedAndRestored("tv_term_demo: quit");
    std::remove(log.c_str());
}

TEST_F(TerminalE2e, GlyphsAreDrawnAsUnicode) {
    Start();
    const std::string text = Pane->ScreenText();
    for (const char* row : {"1_ ► ◄ ↕ ‼ ¶ § ▬ ↨ ↑ ↓ → ← ∟ ↔ ▲ ▼", "A_ á í ó ú ñ Ñ ª º ¿ ⌐ ¬ ½ ¼ ¡ « »",
                            "B_ ░ ▒ ▓ │ ┤ ╡ ╢ ╖ ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐", "C_ └ ┴ ┬ ├ ─ ┼ ╞ ╟ ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧",
                            "D_ ╨ ╤ ╥ ╙ ╘ ╒ ╓ ╫ ╪ ┘ ┌ █ ▄ ▌ ▐ ▀"})
        EXPECT_NE(text.find(row), std::string::npos) << row << "\n" << text;
}

// Without a UTF-8 locale: the terminal's line-drawing set where it has one (screen's is switched
// in with SO), plain ASCII where it has none (sun).
TEST_F(TerminalE2e, WithoutUtf8LinesComeFromTheTerminalsLineDrawingSet) {
    struct {
        const char* Term;
        const char* RowB;
        const char* RowC;
        bool Shifted;
    } cases[] = {
        {"screen-256color", "B_ a a a x u u u k k u x k j j j k", "C_ m v w t q n t t m l v w t q n v", true},
        {"sun", "B_ : # # | + + + + + + | + + + + +", "C_ + + + + - + + + + + + + + - + +", false},
    };
    for (const auto& c : cases) {
        Start(c.Term, "", 80, 25, "LANG=C LC_ALL=C");
        const std::string text = Pane->ScreenText();
        EXPECT_NE(text.find(c.RowB), std::string::npos) << c.Term << "\n" << text;
        EXPECT_NE(text.find(c.RowC), std::string::npos) << c.Term << "\n" << text;
        // The glyph table's rows B and C are screen rows 13 and 14.
        const std::string styled = Pane->StyledRows().at(14);
        EXPECT_EQ(styled.find('\016') != std::string::npos, c.Shifted) << c.Term << ": " << styled;
        Pane->Keys({"C-x"});
        ExpectEndedAndRestored("tv_term_demo: quit");
    }
}

struct TColourCase {
    const char* Term;
    uint8_t Attr;
    int Fg, Bg;
    bool Bold;
};

TEST_F(TerminalE2e, PcColoursOn256SixteenAndEightColourTerminals) {
    const TColourCase cases[] = {
        // 256 colours: the fixed entries nearest the PC's colours.
        {"screen-256color", 0x1F, 231, 19, false}, {"screen-256color", 0x4E, 227, 124, false},
        {"screen-256color", 0x30, 16, 37, false},  {"screen-256color", 0x71, 19, 248, false},
        {"screen-256color", 0x08, 240, 16, false},  // dark gray
        {"screen-256color", 0x6A, 83, 130, false},  // light green on brown
        // 16 and 8: the terminal's own.
        {"screen-16color", 0x1F, 15, 4, false},    {"screen-16color", 0x4E, 11, 1, false},
        {"screen-16color", 0x08, 8, 0, false},
        {"screen", 0x1F, 7, 4, true},            {"screen", 0x4E, 3, 1, true},
        {"screen", 0x62, 2, 3, false},           {"screen", 0x08, 0, 0, true},
    };
    std::string term;
    for (const auto& c : cases) {
        if (term != c.Term) {
            if (Pane) Pane->Keys({"C-x"});
            Start(c.Term);
            term = c.Term;
        }
        // The demo's colour chart: foregrounds across in pairs of cells, backgrounds down.
        const int fg = c.Attr & 15, bg = c.Attr >> 4;
        // Rows read in order with one pen: tmux does not repeat what runs on from the row before.
        const auto rows = Pane->StyledRows();
        ASSERT_GT(rows.size(), size_t(1 + bg));
        termtest::TCellLook pen;
        std::vector<termtest::TCellLook> cells;
        for (size_t row = 0; row <= size_t(1 + bg); ++row) cells = termtest::CellsOf(rows[row], &pen);
        ASSERT_GT(cells.size(), size_t(LogColumn + fg * 2));
        const auto& cell = cells[size_t(LogColumn + fg * 2)];
        EXPECT_EQ(cell.Ch, U'X');
        EXPECT_EQ(cell.Fg, c.Fg) << c.Term << " attr " << std::hex << int(c.Attr);
        EXPECT_EQ(cell.Bg, c.Bg) << c.Term << " attr " << std::hex << int(c.Attr);
        EXPECT_EQ(cell.Bold, c.Bold) << c.Term << " attr " << std::hex << int(c.Attr);
    }
}

TEST_F(TerminalE2e, WithoutColourBrightnessPicksReverseAndBold) {
    Start("vt100");
    EXPECT_TRUE(Pane->WaitForText("colour no"));
    const auto rows = Pane->StyledRows();
    const auto status = termtest::CellsOf(rows.at(24));
    ASSERT_FALSE(status.empty());
    EXPECT_TRUE(status[0].Reverse);                        // 70h
    const auto title = termtest::CellsOf(rows.at(0));
    ASSERT_FALSE(title.empty());
    EXPECT_TRUE(title[0].Bold);                            // 0Fh
    EXPECT_FALSE(title[0].Reverse);
    Pane->Keys({"Up", Marker});
    EXPECT_EQ(Next(2), (std::vector<std::string>{"key 4800", MarkerEvent}));
    Pane->Keys({"C-x"});
    ExpectEndedAndRestored("tv_term_demo: quit");
}

TEST_F(TerminalE2e, OnlyChangedCellsAreWritten) {
    Start();
    const std::string path = "/tmp/vtr-term-bytes-" + std::to_string(getpid());
    std::remove(path.c_str());
    Pane->PipeOutputTo(path);
    Pane->Keys({"a"});
    EXPECT_EQ(Next(1), std::vector<std::string>{"key 1E61"});
    std::string written;
    Pane->WaitFor([&] {
        std::ifstream in(path, std::ios::binary);
        written.assign(std::istreambuf_iterator<char>(in), {});
        return written.find("1E61") != std::string::npos;
    });
    // One new line in the event list, not a screen's worth (2000 cells and more).
    EXPECT_NE(written.find("1E61"), std::string::npos);
    EXPECT_LT(written.size(), 120u) << written;
    std::remove(path.c_str());
    Pane->Keys({"C-x"});
    ExpectEndedAndRestored("tv_term_demo: quit");
}

struct TSignalCase {
    int Signal;
    const char* ExitLine;
    const char* Said;   // what the demo printed after giving the terminal back, if anything
};

TEST_F(TerminalE2e, EverySignalGivesTheTerminalBack) {
    const TSignalCase cases[] = {
        {SIGTERM, "EXIT=0", "tv_term_demo: terminated"}, {SIGHUP, "EXIT=0", "tv_term_demo: terminated"},
        {SIGQUIT, "EXIT=0", "tv_term_demo: terminated"}, {SIGINT, "EXIT=0", "tv_term_demo: terminated"},
        {SIGSEGV, "EXIT=139", nullptr},                  {SIGABRT, "EXIT=134", nullptr},
        {SIGBUS, "EXIT=135", nullptr},                   {SIGFPE, "EXIT=136", nullptr},
        {SIGILL, "EXIT=132", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(strsignal(c.Signal));
        Start();
        const int pid = Pane->ChildPid();
        ASSERT_GT(pid, 0);
        kill(pid, c.Signal);
        ExpectEndedAndRestored(c.ExitLine);
        if (c.Said) {
            EXPECT_NE(Pane->ScreenText().find(c.Said), std::string::npos) << Pane->ScreenText();
        }
        Pane.reset();
    }
}

TEST_F(TerminalE2e, SecondTerminationSignalEndsAtOnce) {
    Start("screen-256color", "--slow-exit");
    const int pid = Pane->ChildPid();
    ASSERT_GT(pid, 0);
    kill(pid, SIGTERM);
    EXPECT_EQ(Next(1), std::vector<std::string>{"shutting down slowly"});
    kill(pid, SIGTERM);
    // The demo would linger 30 s; the second signal must not wait for it.
    ASSERT_TRUE(Pane->WaitForText("EXIT=143", std::chrono::seconds(5))) << Pane->ScreenText();
    ExpectEndedAndRestored("EXIT=143");
}

} // namespace
