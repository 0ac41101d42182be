#include "VirtualPc.h"

#include <chrono>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <sys/stat.h>

#include "Vantoro1.h"

namespace vmtest {

namespace {

std::string Quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string FirstLine(const std::string& Path) {
    std::ifstream f(Path);
    std::string line;
    std::getline(f, line);
    return line;
}

} // namespace

TVirtualPc::TVirtualPc(const std::string& RtcBase, const TGuestScript& Script) {
    char templ[] = "/tmp/vtr-vm-XXXXXX";
    if (mkdtemp(templ) == nullptr) throw std::runtime_error("mkdtemp");
    Dir = templ;
    chmod(Dir.c_str(), 0755); // the guest's /test, where a dropped user must reach the program too
    std::ofstream run(Dir + "/run.sh");
    run << "#!/bin/sh\ncd /test\nA=$(./guest-clock anchor)\n" << Script.Before << "\n";
    if (Script.RunProgram) run << "echo '[run]'\n./vantoro1-host " << Script.Args << "\necho \"[exit $?]\"\n";
    run << Script.After << "\n./guest-clock check $A\n"
        << "[ -e /run/vantoro1-host.journal ] && echo journal=kept || echo journal=none\necho '[end]'\n";
    run.close();
    chmod((Dir + "/run.sh").c_str(), 0755);
    termtest::Run({"cp", VM_HOST_BIN, VM_PCMON_BIN, VM_GUEST_CLOCK_BIN, VM_HELP_FILE, VM_HWCLOCK_BIN, Dir});

    const std::string kernel = FirstLine(VM_DIR "/kernel.path");
    const std::string script = Quoted(VM_BOOT) + " " + Quoted(kernel) + " " + Quoted(VM_DIR "/base.img") + " " +
                               Quoted(Dir) + " " + Quoted(RtcBase) + " 25 80 tmux-256color" +
                               "; echo \"[qemu exit $?]\"; exec sleep 600";
    Pane = std::make_unique<termtest::TTmuxPane>(script, "tmux-256color", 80, 25);
}

TVirtualPc::~TVirtualPc() {
    Pane.reset();
    std::error_code ignored;
    std::filesystem::remove_all(Dir, ignored);
}

std::string TVirtualPc::Field(int Col, int Row) { return e2e::TVantoro1::FieldIn(Pane->Screen(), Col, Row); }

bool TVirtualPc::WaitForField(int Col, int Row, const std::string& Value, int Ms) {
    return Pane->WaitFor([&] { return Field(Col, Row) == Value; }, std::chrono::milliseconds(Ms));
}

bool TVirtualPc::WaitForEnd(int Ms) {
    return Pane->WaitFor([&] { return Pane->ScreenText().find("[end]") != std::string::npos; },
                         std::chrono::milliseconds(Ms));
}

std::map<std::string, std::string> TVirtualPc::Values() {
    std::map<std::string, std::string> values;
    const std::string text = Pane->ScreenText();
    static const std::regex pair(R"(([a-z_]+)=([^ \n]+))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pair); it != std::sregex_iterator(); ++it)
        values[(*it)[1]] = (*it)[2];
    return values;
}

int TVirtualPc::ExitStatus() {
    const std::string text = Pane->ScreenText();
    const size_t at = text.rfind("[exit ");
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + 6);
}

std::string Shown(TVirtualPc& Pc, int DateRow, int TimeRow) {
    const auto screen = Pc.Term().Screen();
    using e2e::TVantoro1;
    namespace fld = e2e::fld;
    return TVantoro1::FieldIn(screen, fld::Year, DateRow) + "-" + TVantoro1::FieldIn(screen, fld::Month, DateRow) + "-" +
           TVantoro1::FieldIn(screen, fld::Day, DateRow) + " " + TVantoro1::FieldIn(screen, fld::Hour, TimeRow) + ":" +
           TVantoro1::FieldIn(screen, fld::Minute, TimeRow) + ":" + TVantoro1::FieldIn(screen, fld::Second, TimeRow);
}

} // namespace vmtest
