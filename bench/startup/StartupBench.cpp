// Start-up to the full first frame: each program runs on a pseudo-terminal of its own (80x25,
// xterm-256color, UTF-8), timed from just before its fork and exec to the last byte of its first
// frame, the end of the first burst of output that a quiet spell follows. The programs take
// turns, so they share the machine's state; each is quit with Alt-Q (ESC q) after its frame.
// Usage: startup_bench RUNS PROGRAM... ; prints each program's median, quartiles and the ratio of
// every median to the first.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <pty.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The first frame has ended when the terminal hears nothing more for this long. A clock's next
// second comes later than that in all but a few runs, and the median does not see those.
constexpr int QuietMs = 30;
constexpr int GiveUpMs = 5000;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Milliseconds from before the fork to the last byte of the first frame; negative on failure.
double TimeFirstFrame(const char* program) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int master = -1;
    const Clock::time_point start = Clock::now();
    const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid < 0) return -1;
    if (pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        setenv("LANG", "C.UTF-8", 1);
        unsetenv("LC_ALL");
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    Clock::time_point last{};
    bool any = false;
    char buffer[65536];
    for (;;) {
        pollfd p{master, POLLIN, 0};
        const int wait = any ? QuietMs : GiveUpMs;
        const int ready = poll(&p, 1, wait);
        if (ready <= 0) break;
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        last = Clock::now();
        any = true;
    }
    const ssize_t sent = write(master, "\033q", 2);
    // Quit, or be ended.
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 200 && !ended; ++i) {
        ended = waitpid(pid, &status, WNOHANG) == pid;
        if (!ended) {
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, 10) > 0 && read(master, buffer, sizeof buffer) <= 0) usleep(1000);
        }
    }
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    close(master);
    return any && sent == 2 ? Ms(last - start) : -1;
}

double Quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    const double at = q * double(v.size() - 1);
    const size_t i = size_t(at);
    return i + 1 < v.size() ? v[i] + (at - double(i)) * (v[i + 1] - v[i]) : v[i];
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || std::atoi(argv[1]) < 1) {
        std::fprintf(stderr, "usage: startup_bench RUNS PROGRAM...\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const int programs = argc - 2;
    std::vector<std::vector<double>> times(static_cast<size_t>(programs));
    for (int r = 0; r < runs; ++r) {
        for (int k = 0; k < programs; ++k) {
            const double ms = TimeFirstFrame(argv[2 + k]);
            if (ms < 0) {
                std::fprintf(stderr, "startup_bench: %s showed no frame\n", argv[2 + k]);
                return 1;
            }
            times[size_t(k)].push_back(ms);
        }
    }
    const double base = Quantile(times[0], 0.5);
    for (int k = 0; k < programs; ++k) {
        const auto& t = times[size_t(k)];
        const double median = Quantile(t, 0.5);
        std::printf("%-40s median %6.2f ms  quartiles %6.2f / %6.2f ms  ratio %.2f  (%d runs)\n", argv[2 + k],
                    median, Quantile(t, 0.25), Quantile(t, 0.75), median / base, runs);
    }
    return 0;
}
