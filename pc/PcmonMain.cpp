// pcmon: drives the emulated PC from a script on standard input, in virtual time.
#include <cstdio>
#include <iostream>
#include <new>

#include "pc/MonitorRunner.h"

// The standard streams stay on stdio, so its error flags tell a failed read or write apart from
// the end of the script.
int main() {
    try {
        int status = pc::RunMonitor(std::cin, std::cout, std::cerr);
        if (std::ferror(stdin)) {
            std::fputs("pcmon: cannot read the script\n", stderr);
            status = 1;
        }
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            if (status != 1) std::fputs("pcmon: cannot write the output\n", stderr);
            status = 1;
        }
        return status;
    } catch (const std::bad_alloc&) {
        std::fputs("pcmon: out of memory\n", stderr);
        return 1;
    }
}
