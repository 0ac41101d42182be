#include "TmuxSession.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace e2e {

std::string RunCommand(const std::vector<std::string>& argv, int* status) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    pid_t pid = fork();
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

namespace {
std::atomic<int> SessionCount{0};
}

TmuxSession::TmuxSession(const std::vector<std::string>& argv, const std::string& workDir, int cols, int rows) {
    Socket = "vtr-e2e-" + std::to_string(getpid()) + "-" + std::to_string(SessionCount++);
    // The pane stays after the program ends, so its exit status and terminal state can be read.
    Config = "/tmp/" + Socket + ".conf";
    if (FILE* f = std::fopen(Config.c_str(), "w")) {
        std::fputs("set -g remain-on-exit on\nset -g escape-time 0\nset -g default-terminal screen-256color\n"
                   "set -g status off\n", f);
        std::fclose(f);
    }
    std::vector<std::string> full = {"tmux", "-L", Socket, "-f", Config, "new-session", "-d", "-s", "t",
                                     "-x", std::to_string(cols), "-y", std::to_string(rows), "-c", workDir,
                                     "env", "TERM=screen-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
    full.insert(full.end(), argv.begin(), argv.end());
    int status = 0;
    RunCommand(full, &status);
    if (status != 0) throw std::runtime_error("tmux new-session failed");
}

TmuxSession::~TmuxSession() {
    Tmux({"kill-server"});
    std::remove(Config.c_str());
}

std::vector<std::string> TmuxSession::Tmux(std::vector<std::string> args) const {
    std::vector<std::string> full = {"tmux", "-L", Socket};
    full.insert(full.end(), args.begin(), args.end());
    std::string out = RunCommand(full);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= out.size()) {
        size_t end = out.find('\n', start);
        if (end == std::string::npos) {
            if (start < out.size()) lines.push_back(out.substr(start));
            break;
        }
        lines.push_back(out.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

void TmuxSession::Keys(const std::vector<std::string>& keys) {
    std::vector<std::string> args = {"send-keys", "-t", "t"};
    args.insert(args.end(), keys.begin(), keys.end());
    Tmux(args);
}

void TmuxSession::Type(const std::string& text) { Tmux({"send-keys", "-t", "t", "-l", text}); }

void TmuxSession::Bytes(const std::string& bytes) {
    std::vector<std::string> args = {"send-keys", "-t", "t", "-H"};
    char hex[4];
    for (unsigned char c : bytes) {
        std::snprintf(hex, sizeof hex, "%02x", c);
        args.push_back(hex);
    }
    Tmux(args);
}

void TmuxSession::Click(int x, int y, int button) {
    std::string at = std::to_string(x + 1) + ";" + std::to_string(y + 1);
    Bytes("\x1b[<" + std::to_string(button) + ";" + at + "M");
    Bytes("\x1b[<" + std::to_string(button) + ";" + at + "m");
}

void TmuxSession::Resize(int cols, int rows) {
    Tmux({"resize-window", "-t", "t", "-x", std::to_string(cols), "-y", std::to_string(rows)});
}

void TmuxSession::Signal(int sig) {
    int pid = Pid();
    if (pid > 0) kill(pid, sig);
}

std::vector<std::u32string> TmuxSession::Screen() {
    std::vector<std::u32string> rows;
    for (const auto& line : Tmux({"capture-pane", "-p", "-t", "t"})) rows.push_back(DecodeUtf8(line));
    return rows;
}

std::string TmuxSession::ScreenText() {
    std::string all;
    for (const auto& line : Tmux({"capture-pane", "-p", "-t", "t"})) all += line + "\n";
    return all;
}

std::vector<std::vector<TStyledCell>> TmuxSession::StyledScreen() {
    std::vector<std::vector<TStyledCell>> rows;
    TStyledCell pen;
    for (const auto& line : Tmux({"capture-pane", "-p", "-e", "-t", "t"})) {
        std::vector<TStyledCell> row;
        std::u32string cps = DecodeUtf8(line);
        for (size_t i = 0; i < cps.size(); ++i) {
            if (cps[i] == 0x1B && i + 1 < cps.size() && cps[i + 1] == U'[') {
                size_t j = i + 2;
                std::vector<int> params;
                int cur = -1;
                for (; j < cps.size() && (cps[j] == U';' || (cps[j] >= U'0' && cps[j] <= U'9')); ++j) {
                    if (cps[j] == U';') { params.push_back(cur < 0 ? 0 : cur); cur = -1; }
                    else cur = (cur < 0 ? 0 : cur * 10) + int(cps[j] - U'0');
                }
                params.push_back(cur < 0 ? 0 : cur);
                if (j < cps.size() && cps[j] == U'm') {
                    for (size_t k = 0; k < params.size(); ++k) {
                        int p = params[k];
                        if (p == 0) pen = TStyledCell{};
                        else if (p == 1) pen.Bold = true;
                        else if (p == 22) pen.Bold = false;
                        else if (p == 7) pen.Reverse = true;
                        else if (p == 27) pen.Reverse = false;
                        else if (p >= 30 && p <= 37) pen.Fg = p - 30;
                        else if (p >= 90 && p <= 97) pen.Fg = p - 90 + 8;
                        else if (p == 39) pen.Fg = -1;
                        else if (p >= 40 && p <= 47) pen.Bg = p - 40;
                        else if (p >= 100 && p <= 107) pen.Bg = p - 100 + 8;
                        else if (p == 49) pen.Bg = -1;
                        else if ((p == 38 || p == 48) && k + 2 < params.size() && params[k + 1] == 5) {
                            (p == 38 ? pen.Fg : pen.Bg) = params[k + 2];
                            k += 2;
                        }
                    }
                }
                i = j;
                continue;
            }
            TStyledCell cell = pen;
            cell.Ch = cps[i];
            row.push_back(cell);
        }
        rows.push_back(row);
    }
    return rows;
}

std::u32string TmuxSession::Row(int y) {
    auto rows = Screen();
    return y >= 0 && y < int(rows.size()) ? rows[size_t(y)] : std::u32string();
}

std::string TmuxSession::Text(int x, int y, int len) {
    std::u32string row = Row(y);
    row.resize(std::max<size_t>(row.size(), size_t(x + len)), U' ');
    return EncodeUtf8(row.substr(size_t(x), size_t(len)));
}

bool TmuxSession::WaitFor(const std::function<bool()>& test, std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (test()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
}

bool TmuxSession::WaitForText(const std::string& text, std::chrono::milliseconds limit) {
    return WaitFor([&] { return ScreenText().find(text) != std::string::npos; }, limit);
}

std::string TmuxSession::Format(const std::string& format) {
    auto lines = Tmux({"display-message", "-p", "-t", "t", format});
    return lines.empty() ? std::string() : lines[0];
}

bool TmuxSession::Dead() { return Format("#{pane_dead}") == "1"; }

int TmuxSession::ExitStatus() {
    if (!Dead()) return -1;
    // tmux may mark the pane dead a moment before it has the status.
    std::string s;
    WaitFor([&] { s = Format("#{pane_dead_status}"); return !s.empty(); }, std::chrono::seconds(2));
    return s.empty() ? -1 : std::stoi(s);
}

std::string TmuxSession::PaneTty() { return Format("#{pane_tty}"); }

int TmuxSession::Pid() {
    std::string s = Format("#{pane_pid}");
    return s.empty() ? -1 : std::stoi(s);
}

std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < len && i + size_t(k) < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3F);
        out.push_back(cp);
        i += size_t(len);
    }
    return out;
}

std::string EncodeUtf8(const std::u32string& s) {
    std::string out;
    for (char32_t cp : s) {
        if (cp < 0x80) out.push_back(char(cp));
        else if (cp < 0x800) { out.push_back(char(0xC0 | (cp >> 6))); out.push_back(char(0x80 | (cp & 0x3F))); }
        else if (cp < 0x10000) {
            out.push_back(char(0xE0 | (cp >> 12))); out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18))); out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F))); out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

} // namespace e2e
