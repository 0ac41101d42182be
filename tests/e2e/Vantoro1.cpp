#include "Vantoro1.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace e2e {

namespace {
// One word for sh, whatever it holds.
std::string Quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}
} // namespace

TVantoro1::TVantoro1(std::vector<std::string> args, std::string workDir, int cols, int rows) {
    // A shell stays after the program, reports its exit status and the terminal's modes.
    // The modes before (stty -g) are compared with those after; no core files from the crash cases.
    std::string script = "ulimit -c 0; modes=$(stty -g); cd " + Quoted(workDir) + " && " + Quoted(VANTORO1_BIN);
    for (const auto& a : args) script += " " + Quoted(a);
    script += "; echo \"[exit $?]\"; [ \"$(stty -g)\" = \"$modes\" ] && echo '[modes as before]'; "
              "stty -a | tr '\\n' ' '; echo; echo '[end]'; exec sleep 600";
    Term = std::make_unique<termtest::TTmuxPane>(script, "screen-256color", cols, rows);
}

std::vector<std::vector<TCellLook>> StyledScreen(termtest::TTmuxPane& term) {
    std::vector<std::vector<TCellLook>> rows;
    TCellLook pen;
    for (const auto& row : term.StyledRows()) rows.push_back(termtest::CellsOf(row, &pen));
    return rows;
}

std::string TVantoro1::Field(int col, int row) { return FieldIn(Term->Screen(), col, row); }

std::string TVantoro1::FieldIn(const std::vector<std::u32string>& screen, int col, int row) {
    std::u32string line = size_t(WinY + row) < screen.size() ? screen[size_t(WinY + row)] : std::u32string();
    line.resize(std::max<size_t>(line.size(), size_t(WinX + col + 8)), U' ');
    std::string s = termtest::ToUtf8(line.substr(size_t(WinX + col), 8));
    size_t b = s.find_first_not_of(' ');
    size_t e = s.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

bool TVantoro1::WaitForField(int col, int row, const std::string& value, int ms) {
    return Term->WaitFor([&] { return Field(col, row) == value; }, std::chrono::milliseconds(ms));
}

bool TVantoro1::WaitForExit(int ms) {
    return Term->WaitFor([&] { return Term->ScreenText().find("[end]") != std::string::npos; },
                         std::chrono::milliseconds(ms));
}

bool TVantoro1::Exited() { return Term->ScreenText().find("[exit ") != std::string::npos; }

int TVantoro1::ExitStatus() {
    std::string text = Term->ScreenText();
    size_t at = text.find("[exit ");
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + 6);
}

std::string TVantoro1::SttyAfterExit() {
    std::string text = Term->ScreenText();
    size_t at = text.find("[exit ");
    size_t end = text.find("[end]");
    return at == std::string::npos || end == std::string::npos ? std::string() : text.substr(at, end - at);
}


bool TVantoro1::ModesAsBefore() { return SttyAfterExit().find("[modes as before]") != std::string::npos; }

int TVantoro1::ProgramPid() { return Term->ChildPid(); }

void TVantoro1::Signal(int sig) {
    int pid = ProgramPid();
    if (pid > 0) kill(pid, sig);
}

} // namespace e2e
