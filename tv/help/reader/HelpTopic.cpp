/*
 * Joins a topic's paragraphs into one string and describes each screen line as an offset and
 * length into it. Cross references count in the same offsets, so a binary search turns them into
 * lines and columns and back. The constructor fixes the text and the reference list; SetWidth then
 * rebuilds only the line table and can be called again for another width. Line numbers and columns
 * obtained from the queries hold until the next SetWidth.
 */
#include "tv/help/reader/HelpTopic.h"

#include <algorithm>

namespace tv {

THelpTopic::THelpTopic(std::vector<THelpParagraph> paragraphs, std::vector<THelpCrossRef> crossRefs)
    : Paras(std::move(paragraphs)), CrossRefs(std::move(crossRefs)) {
    size_t total = 0;
    for (const auto& p : Paras) total += p.Text.size();
    Text.reserve(total);
    for (const auto& p : Paras) Text += p.Text;
    // Keep only references that lie inside the text, in order, without overlapping.
    uint64_t prevEnd = 0;
    size_t kept = 0;
    // Compacts in place: kept never passes the element being read. References of length 5 at 0,
    // length 4 at 3 and length 2 at 5 leave the first and third, since the second starts before 5.
    // CrossRefAt's search needs this order.
    for (const THelpCrossRef& r : CrossRefs) {
        // Summed in 64 bits, so an offset near the 32-bit limit cannot wrap round and pass the
        // size check.
        uint64_t end = uint64_t(r.Offset) + r.Length;
        if (r.Length == 0 || r.Offset < prevEnd || end > Text.size()) continue;
        prevEnd = end;
        CrossRefs[kept++] = r;
    }
    CrossRefs.resize(kept);
    SetWidth(80);
}

void THelpTopic::SetWidth(int width) {
    Width = std::max(width, 1);
    Lines.clear();
    Widest = 0;
    uint32_t base = 0;
    for (const auto& p : Paras) {
        std::string_view text = p.Text;
        size_t start = 0;
        while (true) {
            // Whatever follows the last '\n' makes a line even when it is empty, so an empty
            // paragraph still takes one line.
            size_t end = text.find('\n', start);
            std::string_view piece = text.substr(start, end == std::string_view::npos ? end : end - start);
            uint32_t at = base + uint32_t(start);
            if (p.Wrap) AddWrapped(at, piece);
            else Lines.push_back({at, uint32_t(piece.size())});
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        base += uint32_t(p.Text.size());
    }
    for (const auto& l : Lines) Widest = std::max(Widest, int(l.Length));
}

void THelpTopic::AddWrapped(uint32_t base, std::string_view s) {
    const size_t w = size_t(Width);
    const size_t n = s.size();
    size_t pos = 0;
    while (true) {
        if (n - pos <= w) {
            size_t e = n;
            while (e > pos && s[e - 1] == ' ') --e;
            Lines.push_back({base + uint32_t(pos), uint32_t(e - pos)});
            return;
        }
        // The last blank that still lets the line fit; index pos + w is the first one past it.
        size_t brk = std::string_view::npos;
        // With width 5, "hello world" has its blank at index 5: the line is "hello", the blank is
        // skipped and "world" starts at 6. "abcdefgh" has none and is cut into "abcde" and "fgh".
        for (size_t i = pos + w; i > pos; --i) {
            if (s[i] == ' ') { brk = i; break; }
        }
        size_t e = brk == std::string_view::npos ? pos : brk;
        while (e > pos && s[e - 1] == ' ') --e;
        size_t next;
        if (e == pos) {  // no word ends on this line: cut the long word at the width
            e = pos + w;
            next = e;
        } else {
            next = brk;
        }
        Lines.push_back({base + uint32_t(pos), uint32_t(e - pos)});
        while (next < n && s[next] == ' ') ++next;
        // Only blanks were left, so no empty line is added after the text.
        if (next >= n) return;
        pos = next;
    }
}

std::string_view THelpTopic::GetLine(int line) const {
    if (line < 0 || line >= NumLines()) return {};
    const TLine& l = Lines[size_t(line)];
    return std::string_view(Text).substr(l.Offset, l.Length);
}

uint32_t THelpTopic::LineOffset(int line) const {
    if (line < 0 || line >= NumLines()) return uint32_t(Text.size());
    return Lines[size_t(line)].Offset;
}

int THelpTopic::LineOf(uint32_t offset) const {
    // Finds the first line starting after the offset and steps back one. An offset on a dropped
    // blank or a '\n' thus belongs to the line before it, and of lines sharing an offset the last
    // is taken.
    auto it = std::upper_bound(Lines.begin(), Lines.end(), offset,
                               [](uint32_t o, const TLine& l) { return o < l.Offset; });
    return it == Lines.begin() ? 0 : int(it - Lines.begin()) - 1;
}

bool THelpTopic::GetCrossRef(int i, TPoint& location, int& length) const {
    if (i < 0 || i >= NumCrossRefs() || Lines.empty()) return false;
    const THelpCrossRef& r = CrossRefs[size_t(i)];
    const uint32_t end = r.Offset + r.Length;
    int line = LineOf(r.Offset);
    uint32_t from = r.Offset;
    // A reference that begins on a blank dropped at a line break shows from the next line.
    const TLine* l = &Lines[size_t(line)];
    if (from >= l->Offset + l->Length && line + 1 < NumLines() && Lines[size_t(line) + 1].Offset < end) {
        ++line;
        l = &Lines[size_t(line)];
        from = l->Offset;
    }
    const uint32_t lineEnd = l->Offset + l->Length;
    const uint32_t col = std::min(from - l->Offset, l->Length);
    location = {int(col), line};
    length = end > l->Offset + col ? int(std::min(end, lineEnd) - std::min(l->Offset + col, lineEnd)) : 0;
    return true;
}

int THelpTopic::CrossRefAt(int line, int x) const {
    if (line < 0 || line >= NumLines() || x < 0) return -1;
    const TLine& l = Lines[size_t(line)];
    if (uint32_t(x) >= l.Length) return -1;
    const uint32_t at = l.Offset + uint32_t(x);
    // The references are sorted and do not overlap, so only the last one starting at or before
    // this offset can cover it.
    auto it = std::upper_bound(CrossRefs.begin(), CrossRefs.end(), at,
                               [](uint32_t o, const THelpCrossRef& r) { return o < r.Offset; });
    if (it == CrossRefs.begin()) return -1;
    --it;
    return at < it->Offset + it->Length ? int(it - CrossRefs.begin()) : -1;
}

} // namespace tv
