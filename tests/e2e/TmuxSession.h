#pragma once
// Runs a program in a detached tmux server of its own, types at it and reads its screen.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace e2e {

// One cell as tmux shows it: colours as terminal colour numbers (-1: the default colour).
struct TStyledCell {
    char32_t Ch = U' ';
    int Fg = -1, Bg = -1;
    bool Bold = false, Reverse = false;
};

// Runs argv (no shell) and returns what it printed on standard output; exit status in *status.
std::string RunCommand(const std::vector<std::string>& argv, int* status = nullptr);

class TmuxSession {
public:
    // Starts argv in workDir on a terminal of cols x rows.
    TmuxSession(const std::vector<std::string>& argv, const std::string& workDir, int cols = 80, int rows = 25);
    ~TmuxSession();  // kills the tmux server

    // tmux send-keys arguments: key names such as "M-q", "F1", "Tab", "BTab", "Enter", "Escape", "Space".
    void Keys(const std::vector<std::string>& keys);
    // Literal text, sent as typed.
    void Type(const std::string& text);
    // Raw bytes straight to the pane (escape sequences a terminal might send).
    void Bytes(const std::string& bytes);
    // Mouse: a press and release of the left button (SGR encoding) at 0-based (x, y).
    void Click(int x, int y, int button = 0);
    void Resize(int cols, int rows);
    void Signal(int sig);   // to the program in the pane

    // The screen as rows of code points (one per cell).
    std::vector<std::u32string> Screen();
    std::string ScreenText();      // UTF-8, rows joined with '\n'
    std::u32string Row(int y);
    // The screen with colours and attributes, from tmux's escape-sequence capture.
    std::vector<std::vector<TStyledCell>> StyledScreen();
    // The text of len cells at (x, y), converted to UTF-8.
    std::string Text(int x, int y, int len);

    // Polls until test() holds or the deadline passes; true when it held.
    bool WaitFor(const std::function<bool()>& test, std::chrono::milliseconds limit = std::chrono::seconds(10));
    bool WaitForText(const std::string& text, std::chrono::milliseconds limit = std::chrono::seconds(10));

    // After the program ends (the pane stays): its exit status, or -1 while it runs.
    bool Dead();
    int ExitStatus();
    // A tmux format about the pane, e.g. "#{alternate_on}", "#{cursor_flag}", "#{mouse_any_flag}".
    std::string Format(const std::string& format);
    std::string PaneTty();
    int Pid();

private:
    std::vector<std::string> Tmux(std::vector<std::string> args) const;
    std::string Socket;
    std::string Config;
};

// The code points of a UTF-8 text.
std::u32string DecodeUtf8(const std::string& s);
std::string EncodeUtf8(const std::u32string& s);

} // namespace e2e
