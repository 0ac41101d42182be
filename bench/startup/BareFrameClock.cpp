// The start-up benchmark's peer: a bare ncurses clock that draws a first frame like vantoro1's
// (the desktop pattern over the whole screen, a framed window of 73x21 with the date and time
// in rows, a status line, in colour and UTF-8) straight with curses calls, then redraws the
// time each second; q or Alt-Q quits. What it costs is the terminal library's own start and
// one full frame.

#include <clocale>
#include <ctime>
#include <curses.h>

namespace {

int MsToNextSecond() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return int(1000 - now.tv_nsec / 1'000'000);
}

void DrawClock(int top, int left) {
    const time_t t = time(nullptr);
    tm local{};
    localtime_r(&t, &local);
    attron(COLOR_PAIR(2));
    const char* names[] = {"DOS  Date", "RTC  Date", "BIOS Date"};
    for (int i = 0; i < 3; ++i)
        mvprintw(top + 3 + i, left + 5, "%s   %02d       %02d       %04d", names[i], local.tm_mday, local.tm_mon + 1,
                 local.tm_year + 1900);
    const char* times[] = {"DOS  Time", "RTC  Time", "BIOS Time"};
    for (int i = 0; i < 3; ++i)
        mvprintw(top + 7 + i, left + 5, "%s   %02d       %02d       %02d", times[i], local.tm_hour, local.tm_min,
                 local.tm_sec);
    attroff(COLOR_PAIR(2));
}

} // namespace

int main() {
    setlocale(LC_ALL, "");
    initscr();
    raw();
    noecho();
    keypad(stdscr, TRUE);
    curs_set(0);
    start_color();
    init_pair(1, COLOR_BLUE, COLOR_WHITE);   // the desktop
    init_pair(2, COLOR_WHITE, COLOR_BLUE);   // the window
    init_pair(3, COLOR_BLACK, COLOR_WHITE);  // the status line
    const int rows = LINES, cols = COLS;
    attron(COLOR_PAIR(1));
    for (int y = 1; y < rows - 1; ++y) mvhline_set(y, 0, WACS_CKBOARD, cols);
    attroff(COLOR_PAIR(1));
    const int top = 2, left = 3, height = 21, width = 73;
    WINDOW* frame = subwin(stdscr, height, width, top, left);
    if (frame != nullptr) {
        wbkgdset(frame, ' ' | COLOR_PAIR(2));
        werase(frame);
        wattron(frame, COLOR_PAIR(2));
        wborder_set(frame, WACS_D_VLINE, WACS_D_VLINE, WACS_D_HLINE, WACS_D_HLINE, WACS_D_ULCORNER,
                    WACS_D_URCORNER, WACS_D_LLCORNER, WACS_D_LRCORNER);
        mvwaddstr(frame, 0, width / 2 - 5, " Vantoro1 ");
        wattroff(frame, COLOR_PAIR(2));
    }
    attron(COLOR_PAIR(3));
    mvhline(rows - 1, 0, ' ', cols);
    mvaddstr(rows - 1, 0, " Alt-Q Quit  Alt-S Simulate  Alt-R Restore  F1 Help");
    attroff(COLOR_PAIR(3));
    for (;;) {
        DrawClock(top, left);
        refresh();
        timeout(MsToNextSecond());
        const int key = getch();
        if (key == 'q' || key == 'Q') break;
    }
    if (frame != nullptr) delwin(frame);
    endwin();
    return 0;
}
