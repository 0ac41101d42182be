// The window on a real terminal: its layout, keyboard order, palettes and every way out.

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include "Vantoro1.h"

using namespace e2e;
using namespace std::chrono_literals;

namespace {

bool Running(TVantoro1& app) { return app.Term->WaitForText("Vantoro1", 5s); }

// The terminal is as it was before the program started: normal screen, cursor, no mouse, echo.
void ExpectTerminalGivenBack(TVantoro1& app) {
    EXPECT_EQ(app.Term->Format("#{alternate_on}"), "0");
    EXPECT_EQ(app.Term->Format("#{cursor_flag}"), "1");
    EXPECT_EQ(app.Term->Format("#{mouse_any_flag}"), "0");
    EXPECT_EQ(app.Term->Format("#{mouse_sgr_flag}"), "0");
    std::string stty = app.SttyAfterExit();
    EXPECT_NE(stty.find(" echo "), std::string::npos) << stty;
    EXPECT_EQ(stty.find("-echo "), std::string::npos) << stty;
    EXPECT_EQ(stty.find("-icanon"), std::string::npos) << stty;
    EXPECT_NE(stty.find(" icanon"), std::string::npos) << stty;
}

} // namespace

TEST(Window, LayoutAt80x25) {
    TVantoro1 app;
    ASSERT_TRUE(Running(app));
    // Let the first refresh fill the fields.
    ASSERT_TRUE(app.WaitForField(fld::Day, fld::BiosDate, "--"));

    EXPECT_EQ(app.Term->Text(0, 0, 80), std::string(80, ' ')) << "the menu bar is empty";
    EXPECT_EQ(app.Term->Text(0, 24, 52), " Alt-Q Quit  Alt-S Simulate  Alt-R Restore  F1 Help ");
    EXPECT_EQ(app.Term->Text(3, 2, 1), "\u2554") << "frame corner at column 3, row 2";
    EXPECT_EQ(app.Term->Text(5, 2, 3), "[\u25a0]") << "close icon";
    EXPECT_EQ(app.Term->Text(75, 22, 1), "\u255d");
    EXPECT_NE(app.At(0, 0, 73).find(" Vantoro1 "), std::string::npos);

    struct { int col, row; const char* text; } texts[] = {
        {5, 3, "DOS  Date"},      {5, 4, "RTC  Date"},     {5, 5, "BIOS Date"},
        {16, 2, "Day"},           {25, 2, "Month"},        {34, 2, "Year"},
        {5, 7, "DOS  Time"},      {5, 8, "RTC  Time"},     {5, 9, "BIOS Time"},
        {16, 6, "Hour"},          {25, 6, "Minutes"},      {34, 6, "Seconds"},
        {45, 5, "Visit our WEB"}, {50, 11, "Power.exe Status"}, {8, 15, "CMOS readings"},
        {5, 18, "Select Test"},   {43, 18, "Seconds Out"},
        {5, 11, " [ ] Year 2000 Correction"}, {5, 12, " [ ] Read Bios"}, {5, 13, " [ ] Change DOS date"},
        {50, 12, " ( ) Not Installed"}, {50, 13, " ( ) Deactivated"}, {50, 14, " (\u2022) Std"},
        {50, 15, " ( ) Adv"},
        {17, 17, " Test 1999 -> 2000"}, {17, 18, " Test 2000 Leap Year"}, {17, 19, " Test 2000 -> 2001"},
        {55, 17, " 30"}, {55, 18, " 20"}, {55, 19, " 10"},
        {22, 15, "  00"},
    };
    for (const auto& t : texts) {
        std::string want = t.text;
        EXPECT_EQ(app.At(t.col, t.row, int(termtest::FromUtf8(want).size())), want) << "at " << t.col << "," << t.row;
    }
    EXPECT_NE(app.At(32, 12, 16).find("Simulate"), std::string::npos);
    EXPECT_NE(app.At(32, 15, 15).find("Quit"), std::string::npos);
    EXPECT_NE(app.At(45, 8, 15).find("Help Index"), std::string::npos);
    for (int col : {fld::Day, fld::Month, fld::Year})
        EXPECT_EQ(app.Field(col, fld::BiosDate), "--");
    EXPECT_EQ(app.At(38, 17, 1), "\u25b2");
    EXPECT_EQ(app.At(38, 19, 1), "\u25bc");
}

namespace {
// Which control shows the focus: each is recognised by the colour of one of its cells.
std::string FocusedControl(TVantoro1& app) {
    auto screen = StyledScreen(*app.Term);
    auto cell = [&](int col, int row) {
        int y = TVantoro1::WinY + row, x = TVantoro1::WinX + col;
        return (y < int(screen.size()) && x < int(screen[size_t(y)].size())) ? screen[size_t(y)][size_t(x)]
                                                                            : TCellLook{};
    };
    // Focused list item and focused button: white on green; focused cluster item: white on cyan.
    // (On a 256-colour terminal, entries of the fixed table: green 34, cyan 37, bright white 231.)
    auto whiteOnGreen = [](TCellLook c) { return c.Fg == 231 && c.Bg == 34; };
    auto whiteOnCyan = [](TCellLook c) { return c.Fg == 231 && c.Bg == 37; };
    if (whiteOnGreen(cell(18, 17))) return "TestList";
    if (whiteOnGreen(cell(56, 19))) return "SecondsList";
    if (whiteOnGreen(cell(38, 12))) return "Simulate";
    if (whiteOnGreen(cell(38, 15))) return "Quit";
    if (whiteOnGreen(cell(50, 8))) return "HelpIndex";
    if (whiteOnCyan(cell(10, 11))) return "OptionBoxes";
    if (whiteOnCyan(cell(56, 14))) return "PowerButtons";
    return "?";
}
} // namespace

TEST(Window, TabAndShiftTabFollowTheInsertionOrder) {
    TVantoro1 app;
    ASSERT_TRUE(Running(app));
    const std::vector<std::string> order = {"TestList", "SecondsList", "Simulate", "Quit",
                                            "HelpIndex", "OptionBoxes", "PowerButtons", "TestList"};
    ASSERT_TRUE(app.Term->WaitFor([&] { return FocusedControl(app) == "TestList"; }, 3s));
    for (size_t i = 1; i < order.size(); ++i) {
        app.Term->Keys({"Tab"});
        EXPECT_TRUE(app.Term->WaitFor([&] { return FocusedControl(app) == order[i]; }, 3s))
            << "after Tab " << i << " expected " << order[i] << ", focus shows " << FocusedControl(app);
    }
    for (size_t i = order.size() - 1; i-- > 0;) {
        app.Term->Keys({"BTab"});
        EXPECT_TRUE(app.Term->WaitFor([&] { return FocusedControl(app) == order[i]; }, 3s))
            << "after Shift-Tab expected " << order[i] << ", focus shows " << FocusedControl(app);
    }
}

TEST(Window, KeysThatDoNothing) {
    TVantoro1 app;
    ASSERT_TRUE(Running(app));
    app.Term->Keys({"Escape"});
    app.Term->Keys({"M-x"});
    app.Term->Keys({"F10"});
    app.Term->Keys({"C-c"});
    app.Term->Bytes("\x1b[99;99~\x1b[?\x1bO");  // broken and unknown sequences
    app.Term->Click(40, 0);                      // the menu bar
    std::this_thread::sleep_for(1500ms);
    EXPECT_FALSE(app.Exited());
    EXPECT_NE(app.Term->ScreenText().find("Vantoro1"), std::string::npos);
}

struct TWayOut {
    const char* name;
    void (*act)(TVantoro1&);
};
void PrintTo(const TWayOut& w, std::ostream* os) { *os << w.name; }

class WindowExit : public ::testing::TestWithParam<TWayOut> {};

TEST_P(WindowExit, EndsWithStatusZeroAndGivesTheTerminalBack) {
    TVantoro1 app;
    ASSERT_TRUE(Running(app));
    GetParam().act(app);
    ASSERT_TRUE(app.WaitForExit()) << app.Term->ScreenText();
    EXPECT_EQ(app.ExitStatus(), 0);
    ExpectTerminalGivenBack(app);
}

INSTANTIATE_TEST_SUITE_P(
    WaysOut, WindowExit,
    ::testing::Values(TWayOut{"AltQ", [](TVantoro1& a) { a.Term->Keys({"M-q"}); }},
                      TWayOut{"QuitButton", [](TVantoro1& a) { a.ClickAt(38, 15); }},
                      TWayOut{"LetterQ", [](TVantoro1& a) { a.Term->Type("q"); }},
                      TWayOut{"CloseIcon", [](TVantoro1& a) { a.ClickAt(3, 0); }},
                      TWayOut{"SigTerm", [](TVantoro1& a) { a.Signal(SIGTERM); }},
                      TWayOut{"SigHup", [](TVantoro1& a) { a.Signal(SIGHUP); }},
                      TWayOut{"SigQuit", [](TVantoro1& a) { a.Signal(SIGQUIT); }}),
    [](const ::testing::TestParamInfo<TWayOut>& Way) { return std::string(Way.param.name); });

namespace {
bool OnlyMonochrome(const std::vector<std::vector<TCellLook>>& screen) {
    for (const auto& row : screen)
        for (const auto& c : row)
            for (int colour : {c.Fg, c.Bg})
                // Black, dark gray, light gray and bright white of the 256-colour table.
                if (colour != -1 && colour != 16 && colour != 240 && colour != 248 && colour != 231) return false;
    return true;
}
} // namespace

TEST(Window, PaletteArgument) {
    struct { std::vector<std::string> args; bool colour; } cases[] = {
        {{}, true}, {{"M"}, false}, {{"B"}, false}, {{"m"}, true}, {{"Mono"}, true},
        {{"-M"}, true}, {{"M", "B"}, false}, {{"x", "M"}, true}, {{""}, true}, {{"\xff\xfe"}, true},
        {{std::string(4000, 'M')}, true},
    };
    for (const auto& c : cases) {
        TVantoro1 app(c.args);
        ASSERT_TRUE(Running(app));
        ASSERT_TRUE(app.WaitForField(fld::Day, fld::BiosDate, "--"));
        auto screen = StyledScreen(*app.Term);
        std::string arg = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(!OnlyMonochrome(screen), c.colour) << "argument " << arg;
        if (c.colour) {
            // The desktop pattern: blue on light grey (entries 19 and 248 of the 256-colour table).
            TCellLook desk = screen[1][0];
            EXPECT_EQ(desk.Ch, U'\u2591');
            EXPECT_EQ(desk.Fg, 19) << arg;
            EXPECT_EQ(desk.Bg, 248) << arg;
        }
        app.Term->Keys({"M-q"});
        EXPECT_TRUE(app.WaitForExit());
    }
}

// Without colours and without UTF-8 the buttons' markers fall back to ASCII, and the focused
// button still differs from the default ones (every button of the window is a default one):
// > Simulate < against * Help Index *.
TEST(Window, FocusAndDefaultMarkersDifferInAscii) {
    TVantoro1 app({}, VANTORO1_BUILD_DIR, 80, 25, {"env", "TERM=vt100", "LANG=C", "LC_ALL=C"});
    // A button's face without its blanks.
    auto face = [&](int col, int row, int len) {
        std::string text = app.At(col, row, len);
        std::erase(text, ' ');
        return text;
    };
    ASSERT_TRUE(app.Term->WaitFor([&] { return face(32, 12, 16).find("Simulate") != std::string::npos; }, 5s))
        << app.Term->ScreenText();
    app.Term->Keys({"Tab", "Tab"});
    ASSERT_TRUE(app.Term->WaitFor([&] { return face(32, 12, 16).find(">Simulate<") != std::string::npos; }, 5s))
        << app.Term->ScreenText();
    EXPECT_NE(face(45, 8, 15).find("*HelpIndex*"), std::string::npos) << app.Term->ScreenText();
    app.Term->Keys({"Tab"});
    ASSERT_TRUE(app.Term->WaitFor([&] { return face(32, 15, 15).find(">Quit<") != std::string::npos; }, 5s))
        << app.Term->ScreenText();
    EXPECT_NE(face(32, 12, 16).find("*Simulate*"), std::string::npos) << app.Term->ScreenText();
    app.Term->Keys({"M-q"});
    EXPECT_TRUE(app.WaitForExit());
}

// The PC's colours on each kind of terminal, on cells of the gray parts (desktop, status line) and
// the blue window, in all three palettes: with 256 colours the fixed entry nearest the PC's colour,
// whatever the terminal's theme; with 16 and 8 the terminal's own (bold for bright on 8).
TEST(Window, PcColoursByTerminalType) {
    // The nearest fixed entries to 000000h, 0000AAh, 00AA00h, 00AAAAh, AA0000h, AA00AAh, AA5500h,
    // AAAAAAh, 555555h, 5555FFh, 55FF55h, 55FFFFh, FF5555h, FF55FFh, FFFF55h, FFFFFFh.
    const int fixed[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
    const int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};   // PC order to the terminal's
    struct TCellCase {
        int X, Y;
        const char* What;
        uint8_t Attr[3];   // in the colour, monochrome and black-and-white palettes
    } cells[] = {
        {0, 1, "desktop", {0x71, 0x70, 0x70}},
        {3, 2, "window frame", {0x1F, 0x70, 0x0F}},
        {0, 24, "status line", {0x70, 0x07, 0x70}},
        {1, 24, "status line key", {0x74, 0x0F, 0x7F}},
    };
    const std::vector<std::string> palettes[3] = {{}, {"M"}, {"B"}};
    for (const char* term : {"xterm-256color", "xterm-16color", "xterm"}) {
        for (int p = 0; p < 3; ++p) {
            TVantoro1 app(palettes[p], VANTORO1_BUILD_DIR, 80, 25, {"env", std::string("TERM=") + term});
            ASSERT_TRUE(Running(app));
            ASSERT_TRUE(app.WaitForField(fld::Day, fld::BiosDate, "--"));
            const auto screen = StyledScreen(*app.Term);
            for (const auto& c : cells) {
                const int fg = c.Attr[p] & 15, bg = c.Attr[p] >> 4;
                int wantFg = 0, wantBg = 0;
                bool wantBold = false;
                if (std::string(term) == "xterm-256color") {
                    wantFg = fixed[fg];
                    wantBg = fixed[bg];
                } else if (std::string(term) == "xterm-16color") {
                    wantFg = ansi[fg & 7] + (fg & 8);
                    wantBg = ansi[bg];
                } else {
                    wantFg = ansi[fg & 7];
                    wantBg = ansi[bg];
                    wantBold = (fg & 8) != 0;
                }
                const TCellLook got = screen.at(size_t(c.Y)).at(size_t(c.X));
                const std::string where = std::string(term) + " palette " + std::to_string(p) + " " + c.What;
                EXPECT_EQ(got.Fg, wantFg) << where;
                EXPECT_EQ(got.Bg, wantBg) << where;
                EXPECT_EQ(got.Bold, wantBold) << where;
            }
            app.Term->Keys({"M-q"});
            EXPECT_TRUE(app.WaitForExit());
        }
    }
}

TEST(Window, TinyTerminalThenBackToFullSize) {
    TVantoro1 app({}, VANTORO1_BUILD_DIR, 20, 8);
    ASSERT_TRUE(app.Term->WaitFor([&] { return app.Term->ScreenText().find("Alt-Q") != std::string::npos; }, 5s));
    app.Term->Resize(10, 3);
    std::this_thread::sleep_for(500ms);
    EXPECT_FALSE(app.Exited());
    app.Term->Resize(80, 25);
    EXPECT_TRUE(app.Term->WaitFor([&] { return app.Term->Text(3, 2, 1) == "\u2554"; }, 5s))
        << app.Term->ScreenText();
    EXPECT_EQ(app.At(5, 3, 9), "DOS  Date");
    app.Term->Resize(100, 40);
    // Centred again: (100 - 73) / 2 = 13, 1 + (38 - 21) / 2 = 9.
    EXPECT_TRUE(app.Term->WaitFor([&] { return app.Term->Text(13, 9, 1) == "\u2554"; }, 5s))
        << app.Term->ScreenText();
    app.Term->Keys({"M-q"});
    EXPECT_TRUE(app.WaitForExit());
    EXPECT_EQ(app.ExitStatus(), 0);
}

namespace {
// A left-button drag as a terminal reports it with button-motion tracking (SGR): the press,
// motion with the button held through each point, the release at the last.
struct TCellAt {
    int X, Y;
};
void Drag(termtest::TTmuxPane& term, TCellAt from, const std::vector<TCellAt>& through) {
    auto at = [](TCellAt p) { return std::to_string(p.X + 1) + ";" + std::to_string(p.Y + 1); };
    term.Bytes("\x1b[<0;" + at(from) + "M");
    for (TCellAt p : through) term.Bytes("\x1b[<32;" + at(p) + "M");
    term.Bytes("\x1b[<0;" + at(through.empty() ? from : through.back()) + "m");
}
} // namespace

TEST(Window, TheClockWindowAndTheHelpWindowMoveByTheirTitleBars) {
    // 100 x 30: the 73 x 21 window starts at (13, 4) and has room to move.
    TVantoro1 app({}, VANTORO1_BUILD_DIR, 100, 30);
    ASSERT_TRUE(Running(app));
    ASSERT_TRUE(app.Term->WaitFor([&] { return app.Term->Text(31, 9, 2) == "--"; }, 5s));
    const std::string corner = "\u2554";
    ASSERT_EQ(app.Term->Text(13, 4, 1), corner);
    // A press and release without a move leaves the window where it is.
    Drag(*app.Term, {30, 4}, {});
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(app.Term->Text(13, 4, 1), corner);
    // Ten columns right and two rows down: the rows go on where the window now is.
    Drag(*app.Term, {30, 4}, {{35, 5}, {40, 6}});
    EXPECT_TRUE(app.Term->WaitFor([&] { return app.Term->Text(23, 6, 1) == corner; }, 3s)) << app.Term->ScreenText();
    EXPECT_EQ(app.Term->Text(13, 4, 1), "\u2591") << "the desktop shows where it was";
    EXPECT_EQ(app.Term->Text(28, 9, 9), "DOS  Date");
    // Far to the right and down: it stops with its shadow inside the desktop, at
    // 100 - 73 - 2 = 25 and 1 + 28 - 21 - 1 = 7.
    Drag(*app.Term, {40, 6}, {{99, 29}});
    EXPECT_TRUE(app.Term->WaitFor([&] { return app.Term->Text(25, 7, 1) == corner; }, 3s)) << app.Term->ScreenText();
    EXPECT_EQ(app.Term->Text(1, 29, 5), "Alt-Q") << "the status line stays";

    // The help window, 50 x 18 at (25, 6), down as far as the desktop lets it: row 10.
    app.Term->Keys({"F1"});
    ASSERT_TRUE(app.Term->WaitForText("\u2550 Help \u2550", 3s));
    ASSERT_EQ(app.Term->Text(25, 6, 1), corner);
    Drag(*app.Term, {30, 6}, {{30, 15}, {30, 29}});
    EXPECT_TRUE(app.Term->WaitFor([&] { return app.Term->Text(25, 10, 1) == corner; }, 3s)) << app.Term->ScreenText();
    EXPECT_EQ(app.Term->Text(1, 29, 5), "Alt-Q");
    app.Term->Keys({"Escape"});
    EXPECT_TRUE(app.Term->WaitFor([&] { return app.Term->ScreenText().find("\u2550 Help \u2550") == std::string::npos; }, 3s));
    EXPECT_EQ(app.Term->Text(25, 7, 1), corner) << "the clock window stays where it was put";
    app.Term->Keys({"M-q"});
    EXPECT_TRUE(app.WaitForExit());
}
