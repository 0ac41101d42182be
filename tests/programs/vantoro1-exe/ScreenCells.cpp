// What the tests read off a text screen of VANTORO1.EXE (80x25, a glyph and an attribute byte a
// cell, as text memory and vantoro1-twin hold it).
// Usage: vantoro1-cells same DOS.bin TWIN.bin [pointer]
//                                                status 0 when the two are alike but for the glyphs
//                                                of the value fields (and with "pointer", one cell
//                                                in the inverted attribute of a mouse driver's text
//                                                pointer); else both screens, status 1
//        vantoro1-cells rows SCREEN.bin         the three clock rows and the Simulate/Restore
//                                                button: "dos 31/12/1999 23:59:55 | rtc ... | bios
//                                                ... | Simulate"
//        vantoro1-cells text SCREEN.bin         the glyphs, a line a row
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int Cols = 80, Rows = 25, Bytes = Cols * Rows * 2;
// The window's frame corner on an 80x25 screen (the desktop centres it).
constexpr int WinX = 3, WinY = 2;
// The value fields, window-relative: three date rows, three time rows, three columns each, and
// the CMOS readings counter; eight cells wide.
constexpr int FieldWidth = 8;
constexpr int DateRows[] = {3, 4, 5}, TimeRows[] = {7, 8, 9}, FieldCols[] = {16, 25, 34};
constexpr int ReadingsRow = 15, ReadingsCol = 22;
constexpr const char* RowNames[] = {"dos", "rtc", "bios"};
constexpr int ButtonRow = 12, ButtonCol = 32, ButtonWidth = 16;
// A mouse driver's text pointer: the cell's attribute with these bits flipped (DOSBox's).
constexpr unsigned char PointerMask = 0x7F;

std::vector<unsigned char> Load(const char* path) {
    std::vector<unsigned char> s(Bytes);
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr || std::fread(s.data(), 1, s.size(), f) != s.size()) {
        std::fprintf(stderr, "vantoro1-cells: %s is no 80x25 screen\n", path);
        std::exit(2);
    }
    std::fclose(f);
    return s;
}

std::string Text(const std::vector<unsigned char>& s, int x, int y, int n) {
    std::string t;
    for (int i = 0; i < n; ++i) {
        const unsigned char c = s[size_t(((y * Cols) + x + i) * 2)];
        t += (c >= 32 && c < 127) ? char(c) : '.';
    }
    return t;
}

// A field's text without its blanks.
std::string Field(const std::vector<unsigned char>& s, int row, int col) {
    std::string t;
    for (char c : Text(s, WinX + col, WinY + row, FieldWidth))
        if (c != ' ') t += c;
    return t;
}

std::vector<bool> Masked() {
    std::vector<bool> m(Cols * Rows);
    auto mask = [&](int row, int col) {
        for (int i = 0; i < FieldWidth; ++i) m[size_t((WinY + row) * Cols + WinX + col + i)] = true;
    };
    for (int r : DateRows)
        for (int c : FieldCols) mask(r, c);
    for (int r : TimeRows)
        for (int c : FieldCols) mask(r, c);
    mask(ReadingsRow, ReadingsCol);
    return m;
}

void PrintText(const std::vector<unsigned char>& s) {
    for (int y = 0; y < Rows; ++y) std::printf("%s\n", Text(s, 0, y, Cols).c_str());
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "same" && (argc == 4 || (argc == 5 && std::strcmp(argv[4], "pointer") == 0))) {
        const auto dos = Load(argv[2]), twin = Load(argv[3]);
        const auto masked = Masked();
        bool pointer = argc == 5;
        int differ = 0;
        for (int i = 0; i < Cols * Rows; ++i) {
            const bool glyph = dos[size_t(2 * i)] == twin[size_t(2 * i)] || masked[size_t(i)];
            const unsigned char attr = dos[size_t(2 * i + 1)], want = twin[size_t(2 * i + 1)];
            if (glyph && pointer && attr == (want ^ PointerMask)) {
                pointer = false;
                continue;
            }
            if (!glyph || attr != want) {
                if (differ++ < 8)
                    std::printf("row %d column %d: DOS %02X/%02X, in memory %02X/%02X\n", i / Cols, i % Cols,
                                dos[size_t(2 * i)], dos[size_t(2 * i + 1)], twin[size_t(2 * i)], twin[size_t(2 * i + 1)]);
            }
        }
        if (differ == 0) return 0;
        std::printf("%d cells differ; DOS, then in memory:\n", differ);
        PrintText(dos);
        std::printf("--\n");
        PrintText(twin);
        return 1;
    }
    if (mode == "rows" && argc == 3) {
        const auto s = Load(argv[2]);
        for (int r = 0; r < 3; ++r)
            std::printf("%s %s/%s/%s %s:%s:%s | ", RowNames[r], Field(s, DateRows[r], FieldCols[0]).c_str(),
                        Field(s, DateRows[r], FieldCols[1]).c_str(), Field(s, DateRows[r], FieldCols[2]).c_str(),
                        Field(s, TimeRows[r], FieldCols[0]).c_str(), Field(s, TimeRows[r], FieldCols[1]).c_str(),
                        Field(s, TimeRows[r], FieldCols[2]).c_str());
        std::string button;
        for (char c : Text(s, WinX + ButtonCol, WinY + ButtonRow, ButtonWidth))
            if (c >= 'A' && c <= 'z') button += c;
        std::printf("%s\n", button.c_str());
        return 0;
    }
    if (mode == "text" && argc == 3) {
        PrintText(Load(argv[2]));
        return 0;
    }
    std::fprintf(stderr, "usage: vantoro1-cells same DOS.bin TWIN.bin [pointer] | rows SCREEN.bin | text SCREEN.bin\n");
    return 2;
}
