// The demo in memory, for the screens the DOS program must show: given key codes, it writes each
// screen the demo waits on for input (FRAMES/0.bin before the first key, then one a key), as
// text memory holds it: a glyph byte and an attribute byte a cell, row by row.
// Usage: tvdemo-frames HELPFILE FRAMES COLUMNS ROWS KEYCODE...   (codes in hex, e.g. 1E61)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Demo.h"
#include "TextMemoryFile.h"
#include "tv/memory/MemoryScreen.h"

namespace {

class TFrames : public tv::TMemoryScreen {
public:
    TFrames(std::string dir, int cols, int rows) : TMemoryScreen(cols, rows), Dir(std::move(dir)) {}
    tv::TWaitResult WaitEvent(tv::TEvent& ev, int timeoutMs) override {
        if (QueueEmpty()) PushTerminate(); // no key left: the demo ends as on a signal
        else Save();
        return TMemoryScreen::WaitEvent(ev, timeoutMs);
    }

private:
    void Save() { WriteTextMemory(*this, Dir + "/" + std::to_string(Count++) + ".bin"); }
    std::string Dir;
    int Count = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: tvdemo-frames HELPFILE FRAMES COLUMNS ROWS KEYCODE...\n");
        return 2;
    }
    TFrames screen(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    for (int i = 5; i < argc; ++i) screen.PushKey(uint16_t(std::strtoul(argv[i], nullptr, 16)));
    demo::TDemo app(screen, argv[1]);
    app.Run();
    std::printf("%u keys, the last %s\n", app.Keys(), demo::Hex4(app.LastKey()).c_str());
    return 0;
}
