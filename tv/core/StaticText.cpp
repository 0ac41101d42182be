#include "tv/core/StaticText.h"

#include <algorithm>

namespace tv {

namespace {
const uint8_t CStaticText[] = {6};
constexpr char CentreMark = '\x03';

// One line of a text laid out for a width: where it starts, how long, and whether centred.
struct TTextLine {
    std::string_view Chars;
    bool Centred = false;
};

// Takes the next line of s from pos (at most width characters, broken at the last blank
// that fits, a word longer than the width cut) and moves pos past it.
TTextLine NextLine(std::string_view s, size_t& pos, size_t width) {
    TTextLine line;
    if (pos < s.size() && s[pos] == CentreMark) {
        line.Centred = true;
        ++pos;
    }
    size_t end = s.find('\n', pos);
    if (end == std::string_view::npos) end = s.size();
    size_t len = end - pos;
    size_t next = end + 1;
    if (len > width) {
        // Break at the last blank inside the width, or right after it when it ends the width.
        size_t cut = std::string_view::npos;
        for (size_t i = pos + width + 1; i-- > pos + 1;)
            if (i < s.size() && s[i] == ' ') { cut = i; break; }
        if (cut != std::string_view::npos) {
            len = cut - pos;
            next = cut + 1;
        } else {
            len = width;
            next = pos + width;
        }
    }
    line.Chars = s.substr(pos, len);
    pos = std::min(next, s.size() + 1);
    return line;
}
} // namespace

TStaticText::TStaticText(const TRect& bounds, std::string_view text) : TView(bounds), Text(text) {}

TStaticText::~TStaticText() = default;

void TStaticText::GetText(std::string& s) const { s.assign(GetTextView()); }

std::string_view TStaticText::GetTextView() const { return Text; }

TPalette TStaticText::GetPalette() const { return TPalette(CStaticText); }

void TStaticText::Draw() {
    const uint8_t color = MapColor(1);
    const int width = std::clamp(Size.X, 0, MaxViewWidth);
    const std::string_view s = GetTextView();
    TDrawBuffer b;
    size_t pos = 0;
    for (int y = 0; y < Size.Y; ++y) {
        b.MoveChar(0, ' ', color, width);
        if (pos <= s.size() && width > 0) {
            // A single row is never wrapped: it shows the start of the text.
            TTextLine line = NextLine(s, pos, Size.Y == 1 ? s.size() : size_t(width));
            line.Chars = line.Chars.substr(0, size_t(width));
            int x = line.Centred ? std::max(0, (width - int(line.Chars.size())) / 2) : 0;
            b.MoveStr(x, line.Chars, color);
        }
        WriteLine(0, y, width, 1, b);
    }
}

} // namespace tv
