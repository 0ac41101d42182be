// The terminal library's own start, for the start-up benchmark: what every ncurses program pays
// before it draws anything (the locale, the terminfo entry, the terminal's modes, colours, the
// keypad), then one update of an empty screen; q or Alt-Q quits.

#include <clocale>
#include <curses.h>

int main() {
    setlocale(LC_ALL, "");
    initscr();
    raw();
    noecho();
    keypad(stdscr, TRUE);
    curs_set(0);
    start_color();
    refresh();
    for (int key = getch(); key != 'q' && key != 'Q' && key != ERR; key = getch()) {}
    endwin();
    return 0;
}
