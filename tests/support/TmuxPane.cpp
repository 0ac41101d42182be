#include "TmuxPane.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace termtest {

std::string Run(const std::vector<std::string>& argv, int* status) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buf[4096];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, size_t(n));
    close(out[0]);
    int st = 0;
    waitpid(pid, &st, 0);
    if (status) *status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return text;
}

bool TTmuxPane::Available() {
    int status = -1;
    Run({"tmux", "-V"}, &status);
    return status == 0;
}

namespace {
std::atomic<int> Panes{0};
}

TTmuxPane::TTmuxPane(const std::string& script, const std::string& term, int cols, int rows) {
    Socket = "vtr-term-" + std::to_string(getpid()) + "-" + std::to_string(Panes++);
    Config = "/tmp/" + Socket + ".conf";
    {
        std::ofstream conf(Config);
        conf << "set -g escape-time 0\nset -g status off\nset -g remain-on-exit on\n"
             << "set -g default-terminal " << term << "\n";
    }
    int status = 0;
    Run({"tmux", "-L", Socket, "-f", Config, "new-session", "-d", "-s", "t", "-x", std::to_string(cols), "-y",
         std::to_string(rows), "env", "TERM=" + term, "LANG=C.UTF-8", "LC_ALL=C.UTF-8", "sh", "-c", script},
        &status);
    if (status != 0) throw std::runtime_error("tmux new-session failed");
}

TTmuxPane::~TTmuxPane() {
    Tmux({"kill-server"});
    std::remove(Config.c_str());
}

std::vector<std::string> TTmuxPane::Tmux(const std::vector<std::string>& args, int* status) {
    std::vector<std::string> full = {"tmux", "-L", Socket};
    full.insert(full.end(), args.begin(), args.end());
    std::istringstream in(Run(full, status));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void TTmuxPane::Keys(const std::vector<std::string>& keys) {
    std::vector<std::string> args = {"send-keys", "-t", "t"};
    args.insert(args.end(), keys.begin(), keys.end());
    Tmux(args);
}

void TTmuxPane::Type(const std::string& text) { Tmux({"send-keys", "-t", "t", "-l", text}); }

void TTmuxPane::Click(int x, int y, int button) {
    const std::string at = std::to_string(button) + ";" + std::to_string(x + 1) + ";" + std::to_string(y + 1);
    Bytes("\x1b[<" + at + "M");
    Bytes("\x1b[<" + at + "m");
}

void TTmuxPane::Bytes(const std::string& bytes) {
    std::vector<std::string> args = {"send-keys", "-t", "t", "-H"};
    char hex[4];
    for (unsigned char c : bytes) {
        std::snprintf(hex, sizeof hex, "%02x", c);
        args.push_back(hex);
    }
    Tmux(args);
}

void TTmuxPane::Resize(int cols, int rows) {
    Tmux({"resize-window", "-t", "t", "-x", std::to_string(cols), "-y", std::to_string(rows)});
}

bool TTmuxPane::SetPtySize(int cols, int rows) {
    const int fd = open(Format("#{pane_tty}").c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0) return false;
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    const bool done = ioctl(fd, TIOCSWINSZ, &ws) == 0;
    close(fd);
    return done;
}

std::string TTmuxPane::Format(const std::string& format) {
    auto lines = Tmux({"display-message", "-p", "-t", "t", format});
    return lines.empty() ? std::string() : lines[0];
}

void TTmuxPane::PipeOutputTo(const std::string& path) { Tmux({"pipe-pane", "-t", "t", "-o", "cat >> " + path}); }

std::vector<std::u32string> TTmuxPane::Screen() {
    std::vector<std::u32string> rows;
    for (const auto& line : Tmux({"capture-pane", "-p", "-t", "t"})) rows.push_back(FromUtf8(line));
    return rows;
}

std::string TTmuxPane::ScreenText() {
    std::string all;
    for (const auto& line : Tmux({"capture-pane", "-p", "-t", "t"})) all += line + "\n";
    return all;
}

std::vector<std::string> TTmuxPane::StyledRows() { return Tmux({"capture-pane", "-p", "-e", "-t", "t"}); }

std::string TTmuxPane::Text(int x, int y, int len) {
    const std::vector<std::u32string> rows = Screen();
    std::u32string row = y >= 0 && size_t(y) < rows.size() ? rows[size_t(y)] : std::u32string();
    row.resize(std::max(row.size(), size_t(x + len)), U' ');
    return ToUtf8(row.substr(size_t(x), size_t(len)));
}

int TTmuxPane::ShellPid() {
    const std::string shell = Format("#{pane_pid}");
    return shell.empty() ? 0 : std::stoi(shell);
}

int TTmuxPane::ChildPid() {
    const std::string shell = Format("#{pane_pid}");
    if (shell.empty()) return 0;
    std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
    int pid = 0;
    children >> pid;
    return pid;
}

bool TTmuxPane::WaitFor(const std::function<bool()>& test, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (test()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
}

bool TTmuxPane::WaitForText(const std::string& text, std::chrono::milliseconds limit) {
    return WaitFor([&] { return ScreenText().find(text) != std::string::npos; }, limit);
}

std::u32string FromUtf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < len && i + size_t(k) < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3F);
        out.push_back(cp);
        i += size_t(len);
    }
    return out;
}

std::string ToUtf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::vector<TCellLook> CellsOf(const std::string& styledRow, TCellLook* carried) {
    std::vector<TCellLook> cells;
    TCellLook own;
    TCellLook& pen = carried ? *carried : own;
    const std::u32string cps = FromUtf8(styledRow);
    for (size_t i = 0; i < cps.size(); ++i) {
        if (cps[i] != 0x1B) {
            TCellLook c = pen;
            c.Ch = cps[i];
            cells.push_back(c);
            continue;
        }
        if (i + 1 >= cps.size() || cps[i + 1] != U'[') continue;
        size_t j = i + 2;
        std::vector<int> p{0};
        for (; j < cps.size() && (cps[j] == U';' || (cps[j] >= U'0' && cps[j] <= U'9')); ++j) {
            if (cps[j] == U';') p.push_back(0);
            else p.back() = p.back() * 10 + int(cps[j] - U'0');
        }
        if (j < cps.size() && cps[j] == U'm') {
            for (size_t k = 0; k < p.size(); ++k) {
                const int v = p[k];
                if (v == 0) pen = TCellLook{};
                else if (v == 1) pen.Bold = true;
                else if (v == 22) pen.Bold = false;
                else if (v == 7) pen.Reverse = true;
                else if (v == 27) pen.Reverse = false;
                else if (v >= 30 && v <= 37) pen.Fg = v - 30;
                else if (v == 39) pen.Fg = -1;
                else if (v >= 40 && v <= 47) pen.Bg = v - 40;
                else if (v == 49) pen.Bg = -1;
                else if (v >= 90 && v <= 97) pen.Fg = v - 90 + 8;
                else if (v >= 100 && v <= 107) pen.Bg = v - 100 + 8;
                else if ((v == 38 || v == 48) && k + 2 < p.size() && p[k + 1] == 5) {
                    (v == 38 ? pen.Fg : pen.Bg) = p[k + 2];
                    k += 2;
                }
            }
        }
        i = j;
    }
    return cells;
}

} // namespace termtest
