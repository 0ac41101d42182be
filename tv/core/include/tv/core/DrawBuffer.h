#pragma once
// One line of cells that a view fills and then writes in one go. Fixed size: drawing never allocates.

#include <cstdint>
#include <string_view>

#include "tv/core/Backend.h"

namespace tv {

inline constexpr int MaxViewWidth = 1024;

class TDrawBuffer {
public:
    // count copies of c at indent; an attr of 0 leaves the attributes as they are.
    void MoveChar(int indent, uint8_t c, uint8_t attr, int count);
    // The characters of s at indent in attr (0: keep attributes). Returns the cells written.
    int MoveStr(int indent, std::string_view s, uint8_t attr);
    // s with ~ toggling between the low byte of attrs (normal) and the high byte (highlight);
    // the tildes themselves take no cell. Returns the cells written.
    int MoveCStr(int indent, std::string_view s, uint16_t attrs);
    void MoveBuf(int indent, const TCell* src, int count);
    void PutAttribute(int indent, uint8_t attr);
    void PutChar(int indent, uint8_t c);

    const TCell* Data() const { return Cells; }
    TCell* Data() { return Cells; }
    TCell& operator[](int i) { return Cells[i]; }
    const TCell& operator[](int i) const { return Cells[i]; }

private:
    TCell Cells[MaxViewWidth];
};

// The width of a ~hot~ text as drawn, without the tildes.
int CStrLen(std::string_view s);
// The hot character of a ~hot~ text (upper-cased), or 0 when it has none.
char HotKey(std::string_view s);

} // namespace tv
