#pragma once
// A screen in memory written as a PC's text memory holds it: a glyph byte and an attribute byte a
// cell, row by row (what QEMU's pmemsave of B8000h gives), for the comparisons with DOS.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tv/memory/MemoryScreen.h"

// A file that cannot be written ends the program with the reason.
inline void WriteTextMemory(const tv::TMemoryScreen& Screen, const std::string& Path) {
    FILE* f = std::fopen(Path.c_str(), "wb");
    if (f == nullptr) {
        std::perror(Path.c_str());
        std::exit(1);
    }
    for (int y = 0; y < Screen.Size().Y; ++y)
        for (int x = 0; x < Screen.Size().X; ++x) {
            const tv::TCell c = Screen.At(x, y);
            std::fputc(c.Char, f);
            std::fputc(c.Attr, f);
        }
    std::fclose(f);
}
