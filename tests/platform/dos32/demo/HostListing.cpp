// The help file as the reader sees it on Linux: the lines HLPCHECK.EXE must print on DOS.
// Usage: tvdemo-help-listing HELPFILE
#include <cstdio>

#include "HelpListing.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tvdemo-help-listing HELPFILE\n");
        return 2;
    }
    for (const std::string& line : demo::HelpListing(argv[1])) std::printf("%s\n", line.c_str());
    return 0;
}
