// TVDEMO.EXE: the framework's demo on DOS. Its help file is VTRHELP.HLP in the current folder,
// or the one the command line names. At the end, after the screen is DOS's again, two lines on
// standard output: the heap it used with its views made, and how many keys it took, the last.
#include <string>

#include "Console.h"
#include "Demo.h"
#include "tv/dos/DosScreen.h"

int main() {
    std::string help;
    for (const char* c = dos32::CommandTail(); *c; ++c)
        if (*c != ' ' && *c != '\t') help += *c;
    if (help.empty()) help = "VTRHELP.HLP";
    unsigned keys = 0;
    uint16_t last = 0;
    bool mouse = false;
    uint32_t heapUsed = 0;
    {
        tv::TDosScreen screen;
        mouse = screen.HasMouse();
        demo::TDemo app(screen, help);
        const dos32::TMemoryInfo memory = dos32::Memory();
        heapUsed = memory.HeapBytes - memory.FreeBytes;
        app.Run();
        keys = app.Keys();
        last = app.LastKey();
    }
    check::PrintLine("tvdemo: heap " + std::to_string(heapUsed) + " bytes in use with the demo's views, of " +
                     std::to_string(dos32::Memory().HeapBytes));
    check::PrintLine("tvdemo: " + std::to_string(keys) + " keys, the last " + demo::Hex4(last) + ", mouse " +
                     (mouse ? "driver found" : "none"));
    return 0;
}
