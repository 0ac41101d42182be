// pcmon: drives the emulated PC from a script on standard input, in virtual time.
#include <iostream>

#include "pc/MonitorRunner.h"

int main() {
    std::ios::sync_with_stdio(false);
    return pc::RunMonitor(std::cin, std::cout, std::cerr);
}
