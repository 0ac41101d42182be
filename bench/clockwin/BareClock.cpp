// The peer of the idle-loop benchmark: the least an ncurses program can do to show a clock.
// Three rows of the time, redrawn when the second changes; q quits.

#include <curses.h>
#include <ctime>

namespace {

int MsToNextSecond() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return int(1000 - now.tv_nsec / 1'000'000);
}

} // namespace

int main() {
    initscr();
    cbreak();
    noecho();
    curs_set(0);
    for (;;) {
        const time_t t = time(nullptr);
        tm local{};
        localtime_r(&t, &local);
        char text[16];
        strftime(text, sizeof text, "%H:%M:%S", &local);
        for (int row = 0; row < 3; ++row) mvprintw(7 + row, 20, "%s", text);
        refresh();
        timeout(MsToNextSecond());
        if (getch() == 'q') break;
    }
    endwin();
    return 0;
}
