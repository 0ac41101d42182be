// Drawing: the framework writes cells into the back buffer; Flush hands curses only the cells
// that changed, so a steady screen costs nothing and a ticking clock a few bytes.

#include <algorithm>
#include <cstring>

#include "TerminalImpl.h"

namespace tv {

void TTerminalScreen::Write(int x, int y, const TCell* cells, int count) {
    TImpl& s = *Impl;
    if (!cells || count <= 0 || y < 0 || y >= s.Height || x >= s.Width) return;
    int skip = 0;
    if (x < 0) {
        if (count <= -x) return;
        skip = -x;
        x = 0;
    }
    const int n = std::min(count - skip, s.Width - x);
    std::copy(cells + skip, cells + skip + n, s.Back.begin() + (ptrdiff_t(y) * s.Width + x));
}

void TTerminalScreen::SetCursor(int x, int y, bool visible) {
    Impl->CursorAt = {x, y};
    Impl->CursorVisible = visible;
}

void TTerminalScreen::Flush() {
    TImpl& s = *Impl;
    if (!s.Active || s.LeaveTerminalAlone()) return;
    bool changed = !s.FrontValid;
    if (!s.FrontValid) clearok(curscr, TRUE);
    cchar_t* const run = s.Run.data();
    for (int y = 0; y < s.Height; ++y) {
        const size_t row = size_t(y) * size_t(s.Width);
        // Most rows are as they were: one comparison of the whole row passes them by.
        static_assert(sizeof(TCell) == 2, "cells compare as bytes");
        if (s.FrontValid && std::memcmp(&s.Back[row], &s.Front[row], size_t(s.Width) * sizeof(TCell)) == 0) continue;
        int x = 0;
        while (x < s.Width) {
            if (s.FrontValid && s.Back[row + size_t(x)] == s.Front[row + size_t(x)]) {
                ++x;
                continue;
            }
            const int start = x;
            int n = 0;
            while (x < s.Width && (!s.FrontValid || !(s.Back[row + size_t(x)] == s.Front[row + size_t(x)]))) {
                const TCell c = s.Back[row + size_t(x)];
                const TCursesStyle st = StyleOfAttr(c.Attr, s.Colors, s.Color);
                attr_t a = s.GlyphAttr[c.Char];
                if (st.Bold) a |= A_BOLD;
                if (st.Dim) a |= A_DIM;
                if (st.Reverse) a |= A_REVERSE;
                const short pair = s.Color ? short(s.Pairs->PairOf(st.Fg, st.Bg)) : short(0);
                const wchar_t text[2] = {s.Glyph[c.Char], L'\0'};
                setcchar(&run[n], text, a, pair, nullptr);
                s.Front[row + size_t(x)] = c;
                ++n;
                ++x;
            }
            mvwadd_wchnstr(stdscr, y, start, run, n);
            changed = true;
        }
    }
    s.FrontValid = true;

    const bool show = s.CursorVisible && s.CursorAt.X >= 0 && s.CursorAt.Y >= 0 && s.CursorAt.X < s.Width &&
                      s.CursorAt.Y < s.Height;
    if (show) {
        int cy = 0, cx = 0;
        getyx(stdscr, cy, cx);
        if (cx != s.CursorAt.X || cy != s.CursorAt.Y) changed = true;
        wmove(stdscr, s.CursorAt.Y, s.CursorAt.X);
    }
    if (show != s.CursorShown) {
        curs_set(show ? 1 : 0);
        s.CursorShown = show;
        changed = true;
    }
    if (!changed) return;
    wnoutrefresh(stdscr);
    doupdate();
}

} // namespace tv
