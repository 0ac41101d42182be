#pragma once
// A program on a real terminal: a detached tmux server of its own, one pane, keys in,
// screen out. The server is killed when the pane object goes.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace termtest {

// Runs argv (no shell); its standard output, and its exit status in *status.
std::string Run(const std::vector<std::string>& argv, int* status = nullptr);

class TTmuxPane {
public:
    static bool Available();   // tmux is installed and runs

    // Runs script with sh in a cols x rows pane whose TERM is term, in a UTF-8 locale.
    TTmuxPane(const std::string& script, const std::string& term, int cols = 80, int rows = 25);
    ~TTmuxPane();
    TTmuxPane(const TTmuxPane&) = delete;
    TTmuxPane& operator=(const TTmuxPane&) = delete;

    void Keys(const std::vector<std::string>& keys);   // tmux key names
    void Type(const std::string& text);                // literal text, as typed
    void Bytes(const std::string& bytes);              // raw, as a terminal would send them
    // A press and release of a mouse button (SGR encoding: 0 left) at 0-based (x, y).
    void Click(int x, int y, int button = 0);
    void Resize(int cols, int rows);
    // The size of the pane's pseudo-terminal itself, past any cap of tmux's; tmux keeps drawing
    // its own cols x rows of it. The program in the pane gets SIGWINCH.
    bool SetPtySize(int cols, int rows);
    std::string Format(const std::string& format);     // e.g. "#{alternate_on}"
    void PipeOutputTo(const std::string& path);        // what the program writes, from now on

    std::vector<std::u32string> Screen();
    std::string ScreenText();                          // UTF-8, rows joined with '\n'
    std::vector<std::string> StyledRows();             // rows with their escape sequences
    // The text of len cells at (x, y), in UTF-8.
    std::string Text(int x, int y, int len);
    // The shell in the pane, and the process it started (the program under test), or 0.
    int ShellPid();
    int ChildPid();

    bool WaitFor(const std::function<bool()>& test, std::chrono::milliseconds limit = std::chrono::seconds(10));
    bool WaitForText(const std::string& text, std::chrono::milliseconds limit = std::chrono::seconds(10));

private:
    std::vector<std::string> Tmux(const std::vector<std::string>& args, int* status = nullptr);
    std::string Socket, Config;
};

std::u32string FromUtf8(const std::string& s);
std::string ToUtf8(const std::u32string& s);

// Foreground and background colour numbers (-1: default), bold and reverse of one cell.
struct TCellLook {
    char32_t Ch = U' ';
    int Fg = -1, Bg = -1;
    bool Bold = false, Reverse = false;
};
// Splits a row from StyledRows into cells. tmux does not repeat at the start of a row the
// attributes that run on from the row before: pass the same carried pen for consecutive rows.
std::vector<TCellLook> CellsOf(const std::string& styledRow, TCellLook* carried = nullptr);

} // namespace termtest
