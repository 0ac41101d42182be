/*
 * Checks mouse input at three points: SGR report text read by ParseSgrMouse, reports turned into
 * events by TInputDecoder, and curses button states turned into reports by MouseReportsOf. The
 * cases sit mostly in tables whose rows are named or printed on failure. The decoder remembers
 * held buttons and the last click between reports, so table tests build a new one for each row.
 * They feed it through FeedMouse or FeedChar, then drain it with Next until that returns false.
 */
#include <gtest/gtest.h>

#include <climits>
#include <curses.h>
#include <string>
#include <tuple>
#include <vector>

#include "tv/term/CursesMouse.h"
#include "tv/term/InputDecoder.h"

namespace {

using tv::TMouseReport;

// One report as the parser gets it. When Ok is false the fields after it are not compared, so
// refused rows fill them with zeros.
struct TSgrCase {
    // The text between "ESC [" and the final byte, with the leading "<" that marks an SGR report.
    const char* Params;
    // 'M' ends a press or a motion, 'm' a release.
    char Final;
    bool Ok;
    TMouseReport::TKind Kind;
    uint8_t Button;
    // Counted from 0, while the report counts from 1: "<2;10;5" must give 9,4.
    int X, Y;
};

// The first number is a sum: the low two bits pick the button (0 left, 1 middle, 2 right, 3 none),
// 16 is Ctrl and 32 is motion. So 32 is a motion with the left button held, and 35 = 32 + 3 a
// motion with none.
const TSgrCase SgrCases[] = {
    {"<0;1;1", 'M', true, TMouseReport::Press, tv::mbLeftButton, 0, 0},
    {"<2;10;5", 'M', true, TMouseReport::Press, tv::mbRightButton, 9, 4},
    {"<1;10;5", 'm', true, TMouseReport::Release, tv::mbMiddleButton, 9, 4},
    {"<16;300;60", 'M', true, TMouseReport::Press, tv::mbLeftButton, 299, 59},   // Ctrl held
    {"<32;7;8", 'M', true, TMouseReport::Motion, tv::mbLeftButton, 6, 7},
    {"<35;7;8", 'M', true, TMouseReport::Motion, 0, 6, 7},
    {"<64;1;1", 'M', false, {}, 0, 0, 0},    // wheel
    {"<129;1;1", 'M', false, {}, 0, 0, 0},   // eighth button
    {"<3;1;1", 'M', false, {}, 0, 0, 0},     // "released" code of the old protocol
    {"<0;0;5", 'M', false, {}, 0, 0, 0},
    {"<0;5;0", 'M', false, {}, 0, 0, 0},
    {"<0;5", 'M', false, {}, 0, 0, 0},
    {"<0;5;5;5", 'M', false, {}, 0, 0, 0},
    {"<0;;5", 'M', false, {}, 0, 0, 0},
    {"<0;999999;5", 'M', false, {}, 0, 0, 0},
    {"0;5;5", 'M', false, {}, 0, 0, 0},
    {"<0;5;5", 'x', false, {}, 0, 0, 0},
    {"<", 'M', false, {}, 0, 0, 0},
    {"", 'M', false, {}, 0, 0, 0},
};

TEST(SgrMouse, ReportsParseAndBadOnesAreRefused) {
    for (const auto& c : SgrCases) {
        TMouseReport r;
        const std::string p = c.Params;
        // A wrong verdict ends the test here, because the fields of r mean nothing unless the
        // parse succeeded.
        ASSERT_EQ(tv::ParseSgrMouse(p.data(), int(p.size()), c.Final, r), c.Ok) << p << c.Final;
        if (!c.Ok) continue;
        EXPECT_EQ(r.Kind, c.Kind) << p;
        EXPECT_EQ(r.Button, c.Button) << p;
        EXPECT_EQ(r.Where, (tv::TPoint{c.X, c.Y})) << p;
    }
}

// A little script of mouse reports and the events that should come out.
struct TStep {
    TMouseReport::TKind Kind;
    uint8_t Button;
    int X, Y;
    // Handed to FeedMouse as the time of the report, so double clicks are tested without waiting.
    int64_t AtMs;
};

struct TWant {
    uint16_t What;
    // The buttons still held after the event, not the one that changed: letting the right one go
    // while the left is down gives an Up with L.
    uint8_t Buttons;
    int X, Y;
    bool Double;
};

// Steps and Want need not pair up: one step may give no event or two.
struct TScript {
    const char* Name;
    std::vector<TStep> Steps;
    std::vector<TWant> Want;
};

constexpr auto P = TMouseReport::Press;
// R is a release; the right button is Rt.
constexpr auto R = TMouseReport::Release;
constexpr auto M = TMouseReport::Motion;
// Buttons are bits, so two held together are written L | Rt.
constexpr uint8_t L = tv::mbLeftButton, Rt = tv::mbRightButton, Mid = tv::mbMiddleButton;
constexpr uint16_t Dn = tv::evMouseDown, Up = tv::evMouseUp, Mv = tv::evMouseMove;

// A second press of the same button counts as double only on the same cell and within
// DoubleClickMs. The press that made a double cannot start another, so a third is single again. In
// "drag" six steps give four events: the repeated motion at 2,1 and the motion after the release
// are dropped.
const TScript Scripts[] = {
    {"click", {{P, L, 3, 4, 0}, {R, L, 3, 4, 50}}, {{Dn, L, 3, 4, false}, {Up, 0, 3, 4, false}}},
    {"double click",
     {{P, L, 3, 4, 0}, {R, L, 3, 4, 50}, {P, L, 3, 4, 200}, {R, L, 3, 4, 250}},
     {{Dn, L, 3, 4, false}, {Up, 0, 3, 4, false}, {Dn, L, 3, 4, true}, {Up, 0, 3, 4, false}}},
    {"third click starts over",
     {{P, L, 3, 4, 0}, {R, L, 3, 4, 10}, {P, L, 3, 4, 100}, {R, L, 3, 4, 110}, {P, L, 3, 4, 200}, {R, L, 3, 4, 210}},
     {{Dn, L, 3, 4, false}, {Up, 0, 3, 4, false}, {Dn, L, 3, 4, true}, {Up, 0, 3, 4, false},
      {Dn, L, 3, 4, false}, {Up, 0, 3, 4, false}}},
    {"slow second click",
     {{P, Rt, 3, 4, 0}, {R, Rt, 3, 4, 50}, {P, Rt, 3, 4, 50 + tv::TInputDecoder::DoubleClickMs + 1}},
     {{Dn, Rt, 3, 4, false}, {Up, 0, 3, 4, false}, {Dn, Rt, 3, 4, false}}},
    {"second click elsewhere",
     {{P, L, 3, 4, 0}, {R, L, 3, 4, 10}, {P, L, 4, 4, 100}},
     {{Dn, L, 3, 4, false}, {Up, 0, 3, 4, false}, {Dn, L, 4, 4, false}}},
    {"second click with another button",
     {{P, L, 3, 4, 0}, {R, L, 3, 4, 10}, {P, Mid, 3, 4, 100}},
     {{Dn, L, 3, 4, false}, {Up, 0, 3, 4, false}, {Dn, Mid, 3, 4, false}}},
    {"lost release is supplied",
     {{P, L, 1, 1, 0}, {P, L, 5, 5, 1000}},
     {{Dn, L, 1, 1, false}, {Up, 0, 5, 5, false}, {Dn, L, 5, 5, false}}},
    {"release without a press", {{R, L, 1, 1, 0}, {R, 0, 1, 1, 0}}, {}},
    {"release of whichever was held",
     {{P, L, 1, 1, 0}, {P, Rt, 1, 1, 10}, {R, 0, 2, 2, 20}},
     {{Dn, L, 1, 1, false}, {Dn, L | Rt, 1, 1, false}, {Up, 0, 2, 2, false}}},
    {"two buttons let go one by one",
     {{P, L, 1, 1, 0}, {P, Rt, 1, 1, 10}, {R, Rt, 1, 1, 20}, {R, L, 1, 1, 30}},
     {{Dn, L, 1, 1, false}, {Dn, L | Rt, 1, 1, false}, {Up, L, 1, 1, false}, {Up, 0, 1, 1, false}}},
    {"drag",
     {{P, L, 1, 1, 0}, {M, L, 2, 1, 10}, {M, L, 2, 1, 20}, {M, L, 3, 2, 30}, {R, L, 3, 2, 40}, {M, 0, 4, 2, 50}},
     {{Dn, L, 1, 1, false}, {Mv, L, 2, 1, false}, {Mv, L, 3, 2, false}, {Up, 0, 3, 2, false}}},
    {"motion with no button held", {{M, 0, 2, 1, 0}, {M, L, 3, 1, 0}}, {}},
    {"press of no known button", {{P, 0, 2, 1, 0}}, {}},
};

TEST(MouseDecoder, ReportsBecomeDownUpAndMoveEvents) {
    for (const auto& s : Scripts) {
        tv::TInputDecoder d;
        for (const auto& st : s.Steps) {
            TMouseReport r;
            // Double is left alone in each report, so a double click here has to come from the
            // decoder's own timing.
            r.Kind = st.Kind;
            r.Button = st.Button;
            r.Where = {st.X, st.Y};
            d.FeedMouse(r, st.AtMs);
        }
        std::vector<TWant> got;
        tv::TEvent ev;
        while (d.Next(ev)) got.push_back({ev.What, ev.Buttons, ev.Where.X, ev.Where.Y, ev.Double});
        // Must stop the test on a mismatch: the loop below indexes Want by the positions of got.
        ASSERT_EQ(got.size(), s.Want.size()) << s.Name;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].What, s.Want[i].What) << s.Name << " event " << i;
            EXPECT_EQ(got[i].Buttons, s.Want[i].Buttons) << s.Name << " event " << i;
            EXPECT_EQ(got[i].X, s.Want[i].X) << s.Name << " event " << i;
            EXPECT_EQ(got[i].Y, s.Want[i].Y) << s.Name << " event " << i;
            EXPECT_EQ(got[i].Double, s.Want[i].Double) << s.Name << " event " << i;
        }
    }
}

TEST(MouseDecoder, SgrReportsInTheByteStream) {
    // No screen size is set, and column 250 still comes through, as 249.
    tv::TInputDecoder d;
    for (char c : std::string("\x1b[<0;250;10M\x1b[<0;250;10m")) d.FeedChar(uint8_t(c), 0);
    d.EndOfInput();
    tv::TEvent ev;
    ASSERT_TRUE(d.Next(ev));
    EXPECT_EQ(ev.What, tv::evMouseDown);
    EXPECT_EQ(ev.Where, (tv::TPoint{249, 9}));
    EXPECT_EQ(ev.Buttons, tv::mbLeftButton);
    ASSERT_TRUE(d.Next(ev));
    EXPECT_EQ(ev.What, tv::evMouseUp);
    EXPECT_EQ(ev.Buttons, 0);
    // No byte of either sequence may come out as a key.
    EXPECT_FALSE(d.Next(ev));
}

// Reports outside the screen, as a program writing to the terminal may send them (no terminal
// does): on an 80x2 screen, through curses' reports (which hand back INT_MAX for a number past
// it) and through the decoder's own SGR parsing (at most five digits a number).
struct TOutsideCase {
    const char* Name;
    std::string Sgr;                                 // through the byte stream, or
    std::vector<std::tuple<mmask_t, int, int>> Curses;   // through curses' button states at x, y
    std::vector<TWant> Want;
};

// Valid cells are x 0 to 79 and y 0 to 1. A press outside is dropped, and so is its release. Once
// a press inside has been taken, later reports are clamped instead, so that the button is let go:
// "90;9" is cell 89,8 and becomes 79,1.
const TOutsideCase OutsideCases[] = {
    {"a press far below, SGR", "\x1b[<0;3;99999M\x1b[<0;3;99999m", {}, {}},
    {"a press far right, SGR", "\x1b[<0;99999;1M", {}, {}},
    {"a press one row below, SGR", "\x1b[<0;3;3M", {}, {}},
    {"a drag out of the screen ends at its edge, SGR", "\x1b[<0;3;2M\x1b[<32;90;9M\x1b[<0;90;9m",
     {}, {{tv::evMouseDown, 1, 2, 1, false}, {tv::evMouseMove, 1, 79, 1, false}, {tv::evMouseUp, 0, 79, 1, false}}},
    {"a press at INT_MAX, curses", "", {{BUTTON1_PRESSED, 2, INT_MAX}, {BUTTON1_RELEASED, 2, INT_MAX}}, {}},
    {"a press at INT_MAX across, curses", "", {{BUTTON1_PRESSED, INT_MAX, 0}}, {}},
    {"a click folded into one report, curses", "", {{BUTTON1_CLICKED, 80, 0}}, {}},
    {"a release at INT_MAX after a press inside, curses", "",
     {{BUTTON1_PRESSED, 5, 1}, {BUTTON1_RELEASED, INT_MAX, INT_MAX}},
     {{tv::evMouseDown, 1, 5, 1, false}, {tv::evMouseUp, 0, 79, 1, false}}},
};

TEST(MouseDecoder, ReportsOutsideTheScreenAreDroppedOrClamped) {
    for (const auto& c : OutsideCases) {
        tv::TInputDecoder d;
        d.SetScreenSize({80, 2});
        for (char ch : c.Sgr) d.FeedChar(uint8_t(ch), 0);
        // A row fills either Sgr or Curses; the empty one feeds nothing. One curses state can
        // unfold into several reports, which must be fed in order.
        for (const auto& [state, x, y] : c.Curses)
            for (const auto& r : tv::MouseReportsOf(state, x, y)) d.FeedMouse(r, 0);
        d.EndOfInput();
        std::vector<TWant> got;
        tv::TEvent ev;
        while (d.Next(ev)) got.push_back({ev.What, ev.Buttons, ev.Where.X, ev.Where.Y, ev.Double});
        ASSERT_EQ(got.size(), c.Want.size()) << c.Name;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].What, c.Want[i].What) << c.Name << " event " << i;
            EXPECT_EQ(got[i].Buttons, c.Want[i].Buttons) << c.Name << " event " << i;
            EXPECT_EQ(got[i].X, c.Want[i].X) << c.Name << " event " << i;
            EXPECT_EQ(got[i].Y, c.Want[i].Y) << c.Name << " event " << i;
        }
    }
}

struct TBstateCase {
    const char* Name;
    mmask_t State;
    std::vector<std::tuple<TMouseReport::TKind, uint8_t, bool>> Reports;   // kind, button, double
};

// Curses folds whole clicks into one state, which must unfold into press and release pairs. A
// triple click gives six reports with Double on the second press only, the same pattern the
// decoder gives for three quick clicks.
const TBstateCase BstateCases[] = {
    {"left press", BUTTON1_PRESSED, {{P, L, false}}},
    {"right release", BUTTON3_RELEASED, {{R, Rt, false}}},
    {"middle click", BUTTON2_CLICKED, {{P, Mid, false}, {R, Mid, false}}},
    {"left double click", BUTTON1_DOUBLE_CLICKED, {{P, L, false}, {R, L, false}, {P, L, true}, {R, L, false}}},
    {"right triple click", BUTTON3_TRIPLE_CLICKED,
     {{P, Rt, false}, {R, Rt, false}, {P, Rt, true}, {R, Rt, false}, {P, Rt, false}, {R, Rt, false}}},
    {"motion", REPORT_MOUSE_POSITION, {{M, 0, false}}},
    {"wheel", BUTTON4_PRESSED, {}},
    {"nothing", 0, {}},
};

TEST(CursesMouse, ButtonStatesBecomeReports) {
    for (const auto& c : BstateCases) {
        // Curses already counts from 0, so 12,7 must come back unchanged.
        const auto got = tv::MouseReportsOf(c.State, 12, 7);
        ASSERT_EQ(got.size(), c.Reports.size()) << c.Name;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].Kind, std::get<0>(c.Reports[i])) << c.Name << " report " << i;
            EXPECT_EQ(got[i].Button, std::get<1>(c.Reports[i])) << c.Name << " report " << i;
            EXPECT_EQ(got[i].Double, std::get<2>(c.Reports[i])) << c.Name << " report " << i;
            EXPECT_EQ(got[i].Where, (tv::TPoint{12, 7})) << c.Name;
        }
    }
    // A negative position gives no report at all, while one too large is passed on for the decoder
    // to drop or clamp.
    EXPECT_TRUE(tv::MouseReportsOf(BUTTON1_PRESSED, -1, 3).empty());
    const unsigned long wanted = tv::WantedMouseMask();
    // Curses delivers only the events in its mask, so a bit absent here would silence that button
    // or motion.
    for (mmask_t bit : {BUTTON1_PRESSED, BUTTON1_RELEASED, BUTTON2_PRESSED, BUTTON3_RELEASED, BUTTON3_DOUBLE_CLICKED,
                        REPORT_MOUSE_POSITION})
        EXPECT_TRUE(wanted & bit) << std::hex << bit;
}

} // namespace
