#pragma once
// THelpTopic: one topic of a help file, its paragraphs and cross references, laid out in lines
// for a given width. Wrapping paragraphs break at blanks and cut only words longer than the
// width; verbatim paragraphs keep their lines as they are, however long.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tv/base/Geometry.h"
#include "tv/base/Object.h"

namespace tv {

struct THelpParagraph {
    std::string Text;   // '\n' ends a line
    bool Wrap = false;
};

struct THelpCrossRef {
    uint32_t Offset = 0;  // into the paragraphs' texts taken one after the other
    uint16_t Length = 0;
    uint16_t Ref = 0;     // the context of the topic it leads to
};

class THelpTopic : public TObject {
public:
    // References out of order, overlapping an earlier one or outside the text are dropped.
    THelpTopic(std::vector<THelpParagraph> paragraphs, std::vector<THelpCrossRef> crossRefs);

    // Lays the topic out again for this width (at least 1 column).
    void SetWidth(int width);
    int GetWidth() const { return Width; }

    int NumLines() const { return int(Lines.size()); }
    // The text of a line; empty outside 0..NumLines()-1.
    std::string_view GetLine(int line) const;
    // Where a line starts in the text that reference offsets count in.
    uint32_t LineOffset(int line) const;
    // The widest line, for horizontal scrolling.
    int MaxLineWidth() const { return Widest; }

    int NumCrossRefs() const { return int(CrossRefs.size()); }
    const THelpCrossRef& CrossRef(int i) const { return CrossRefs[size_t(i)]; }
    // Where reference i begins on screen: column X of line Y, and how many of its characters lie
    // on that line. False for an index out of range.
    bool GetCrossRef(int i, TPoint& location, int& length) const;
    // The reference that covers column x of a line, or -1.
    int CrossRefAt(int line, int x) const;

    const std::vector<THelpParagraph>& Paragraphs() const { return Paras; }

private:
    struct TLine {
        uint32_t Offset;  // into the whole text
        uint32_t Length;
    };
    void AddWrapped(uint32_t base, std::string_view text);
    int LineOf(uint32_t offset) const;

    std::vector<THelpParagraph> Paras;
    std::vector<THelpCrossRef> CrossRefs;
    std::string Text;  // every paragraph, one after the other
    std::vector<TLine> Lines;
    int Width = 0;
    int Widest = 0;
};

} // namespace tv
