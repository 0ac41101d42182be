#include "tv/core/DrawBuffer.h"

#include <cctype>

namespace tv {

namespace {
// Clips [indent, indent + count) to the buffer; false when nothing is left.
bool ClipRun(int& indent, int& count, int& skip) {
    skip = 0;
    if (indent < 0) {
        skip = -indent;
        count -= skip;
        indent = 0;
    }
    if (indent + count > MaxViewWidth) count = MaxViewWidth - indent;
    return count > 0;
}
} // namespace

void TDrawBuffer::MoveChar(int indent, uint8_t c, uint8_t attr, int count) {
    int skip;
    if (!ClipRun(indent, count, skip)) return;
    for (int i = 0; i < count; ++i) {
        Cells[indent + i].Char = c;
        if (attr != 0) Cells[indent + i].Attr = attr;
    }
}

int TDrawBuffer::MoveStr(int indent, std::string_view s, uint8_t attr) {
    int count = int(s.size());
    int skip;
    if (!ClipRun(indent, count, skip)) return 0;
    for (int i = 0; i < count; ++i) {
        Cells[indent + i].Char = static_cast<uint8_t>(s[size_t(skip + i)]);
        if (attr != 0) Cells[indent + i].Attr = attr;
    }
    return count;
}

int TDrawBuffer::MoveCStr(int indent, std::string_view s, uint16_t attrs) {
    const uint8_t normal = uint8_t(attrs & 0xFF);
    const uint8_t hot = uint8_t(attrs >> 8);
    bool high = false;
    int x = indent;
    int written = 0;
    for (char ch : s) {
        if (ch == '~') {
            high = !high;
            continue;
        }
        if (x >= 0 && x < MaxViewWidth) {
            Cells[x].Char = static_cast<uint8_t>(ch);
            uint8_t a = high ? hot : normal;
            if (a != 0) Cells[x].Attr = a;
            ++written;
        }
        ++x;
    }
    return written;
}

void TDrawBuffer::MoveBuf(int indent, const TCell* src, int count) {
    if (src == nullptr) return;
    int skip;
    if (!ClipRun(indent, count, skip)) return;
    for (int i = 0; i < count; ++i) Cells[indent + i] = src[skip + i];
}

void TDrawBuffer::PutAttribute(int indent, uint8_t attr) {
    if (indent >= 0 && indent < MaxViewWidth) Cells[indent].Attr = attr;
}

void TDrawBuffer::PutChar(int indent, uint8_t c) {
    if (indent >= 0 && indent < MaxViewWidth) Cells[indent].Char = c;
}

int CStrLen(std::string_view s) {
    int n = 0;
    for (char ch : s)
        if (ch != '~') ++n;
    return n;
}

char HotKey(std::string_view s) {
    size_t p = s.find('~');
    if (p == std::string_view::npos || p + 1 >= s.size() || s[p + 1] == '~') return 0;
    return char(std::toupper(static_cast<unsigned char>(s[p + 1])));
}

} // namespace tv
