// The terminal is given back whatever ends or stops the program: every signal whose default
// action ends a process, a stop from outside and `fg`, and a terminal it cannot work on.

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>

#include "Vantoro1.h"

using namespace e2e;
using namespace std::chrono_literals;

namespace {

bool Running(TVantoro1& app) { return app.Term->WaitForText("Vantoro1", 5s) && app.WaitForField(fld::Day, fld::BiosDate, "--"); }

void ExpectScreenGivenBack(termtest::TTmuxPane& term) {
    EXPECT_EQ(term.Format("#{alternate_on}"), "0");
    EXPECT_EQ(term.Format("#{cursor_flag}"), "1");
    EXPECT_EQ(term.Format("#{mouse_any_flag}"), "0");
    EXPECT_EQ(term.Format("#{mouse_sgr_flag}"), "0");
    EXPECT_EQ(term.Format("#{keypad_cursor_flag}"), "0");
}

struct TSignalCase {
    int Signal;
    int Status;   // what the shell reports: 0 for an orderly end, 128 + N for the signal's own
};
void PrintTo(const TSignalCase& c, std::ostream* os) {
    *os << strsignal(c.Signal) << " (" << c.Signal << "), status " << c.Status;
}

class SignalEnds : public ::testing::TestWithParam<TSignalCase> {};

TEST_P(SignalEnds, TheTerminalComesBackThenTheProgramEndsAsTheSignalWould) {
    const TSignalCase c = GetParam();
    TVantoro1 app;
    ASSERT_TRUE(Running(app)) << app.Term->ScreenText();
    app.Signal(c.Signal);
    ASSERT_TRUE(app.WaitForExit()) << strsignal(c.Signal) << "\n" << app.Term->ScreenText();
    EXPECT_EQ(app.ExitStatus(), c.Status) << strsignal(c.Signal);
    EXPECT_TRUE(app.ModesAsBefore()) << strsignal(c.Signal) << ": " << app.SttyAfterExit();
    ExpectScreenGivenBack(*app.Term);
}

const TSignalCase SignalCases[] = {
    {SIGTERM, 0},           {SIGHUP, 0},            {SIGQUIT, 0},             {SIGINT, 0},
    {SIGIO, 128 + SIGIO},     {SIGPWR, 128 + SIGPWR},   {SIGTRAP, 128 + SIGTRAP}, {SIGSTKFLT, 128 + SIGSTKFLT},
    {SIGUSR1, 128 + SIGUSR1}, {SIGUSR2, 128 + SIGUSR2}, {SIGPIPE, 128 + SIGPIPE},
    {SIGALRM, 128 + SIGALRM}, {SIGXCPU, 128 + SIGXCPU}, {SIGVTALRM, 128 + SIGVTALRM},
    {SIGPROF, 128 + SIGPROF}, {SIGXFSZ, 128 + SIGXFSZ}, {SIGSEGV, 128 + SIGSEGV},
    {SIGBUS, 128 + SIGBUS},   {SIGILL, 128 + SIGILL},   {SIGFPE, 128 + SIGFPE},
    {SIGABRT, 128 + SIGABRT}, {SIGSYS, 128 + SIGSYS},   {SIGRTMIN + 3, 128 + SIGRTMIN + 3},
};

INSTANTIATE_TEST_SUITE_P(Table, SignalEnds, ::testing::ValuesIn(SignalCases),
                         [](const ::testing::TestParamInfo<TSignalCase>& Param) {
                             return "Signal" + std::to_string(Param.param.Signal);
                         });

// Stopped while an interactive shell runs it, then brought back with `fg`: the program's modes
// and its whole screen come back, so Alt+Q (Esc q) quits at once, not after an Enter.
class StopAndFg : public ::testing::TestWithParam<int> {};

TEST_P(StopAndFg, AltQQuitsAtOnceAfterFg) {
    const int sig = GetParam();
    termtest::TTmuxPane term("ulimit -c 0; PS1='$ ' exec bash --norc --noprofile -i", "screen-256color");
    ASSERT_TRUE(term.WaitForText("$", 5s)) << term.ScreenText();
    // The program alone on the line: bash would go on with the rest of a list once it stops.
    term.Type(std::string("cd '") + VANTORO1_BUILD_DIR + "'\n'" + VANTORO1_BIN + "'\n");
    ASSERT_TRUE(term.WaitForText("Vantoro1", 5s)) << term.ScreenText();
    const int pid = term.ChildPid();
    ASSERT_GT(pid, 0);
    kill(pid, sig);
    ASSERT_TRUE(term.WaitForText("Stopped", 5s)) << term.ScreenText();
    term.Type("fg\n");
    // Drawn anew: the shell's lines are gone and the window is whole again.
    ASSERT_TRUE(term.WaitFor([&] {
        const std::string text = term.ScreenText();
        return text.find("Stopped") == std::string::npos && text.find("Alt-Q Quit") != std::string::npos &&
               text.find("Power.exe Status") != std::string::npos;
    }, 5s)) << strsignal(sig) << "\n" << term.ScreenText();
    term.Keys({"M-q"});
    ASSERT_TRUE(term.WaitFor([&] { return term.ChildPid() == 0; }, 5s)) << strsignal(sig) << "\n" << term.ScreenText();
    term.Type("echo \"[exit $?]\"\n");
    EXPECT_TRUE(term.WaitForText("[exit 0]", 5s)) << strsignal(sig) << "\n" << term.ScreenText();
    ExpectScreenGivenBack(term);
}

INSTANTIATE_TEST_SUITE_P(Signals, StopAndFg, ::testing::Values(SIGSTOP, SIGTSTP),
                         [](const ::testing::TestParamInfo<int>& Param) {
                             return Param.param == SIGSTOP ? std::string("Stop") : std::string("TerminalStop");
                         });

struct TRefusedCase {
    const char* Term;
    const char* Message;
};
void PrintTo(const TRefusedCase& c, std::ostream* os) { *os << "TERM=" << c.Term; }

class RefusedTerminal : public ::testing::TestWithParam<TRefusedCase> {};

TEST_P(RefusedTerminal, OneLineAndStatusOneBeforeAnythingIsDrawn) {
    const TRefusedCase c = GetParam();
    termtest::TTmuxPane term(std::string("modes=$(stty -g); cd '") + VANTORO1_BUILD_DIR + "' && TERM=" + c.Term +
                                 " '" + VANTORO1_BIN + "'; echo \"[exit $?]\"; [ \"$(stty -g)\" = \"$modes\" ] && "
                                 "echo '[modes as before]'; exec sleep 600",
                             "screen-256color");
    ASSERT_TRUE(term.WaitForText("[exit ", 5s)) << term.ScreenText();
    std::string text = term.ScreenText();
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    EXPECT_EQ(text, std::string("vantoro1: ") + c.Message + "\n[exit 1]\n[modes as before]") << c.Term;
    ExpectScreenGivenBack(term);
}

INSTANTIATE_TEST_SUITE_P(Terms, RefusedTerminal,
                         ::testing::Values(TRefusedCase{"dumb", "the terminal (TERM) cannot address the cursor"},
                                           TRefusedCase{"no-such-terminal",
                                                        "cannot start the terminal (is TERM set to a known type?)"}),
                         [](const ::testing::TestParamInfo<TRefusedCase>& Param) {
                             return Param.index == 0 ? std::string("Dumb") : std::string("Unknown");
                         });

} // namespace
