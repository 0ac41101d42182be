#pragma once
// How a real PC's runner cuts a script into lines, one rule for PCMON.COM, pcmon.img and
// pcmon-image's check before it writes an image: LF ends a line (a CR before it is a blank to the
// parser), a Ctrl+Z ends the text as it ends a DOS text file, and of a line longer than the parser
// takes only the start is kept and the line is marked too long. Freestanding.

#include <stddef.h>

#include "pcmon/lang/ScriptParser.h"

class TLineCutter {
public:
    enum class TStep : unsigned char { More, Line, End };

    // One byte of the text: Line when it ended a line, End at a Ctrl+Z (what came before it on
    // its line is still Pending).
    TStep Take(char C) {
        if (C == EndOfText) return TStep::End;
        if (C == '\n') return TStep::Line;
        if (Used < sizeof Text) Text[Used++] = C;
        else Long = true;
        return TStep::More;
    }
    // At the end of the text: a last line without its LF.
    bool Pending() const { return Used > 0 || Long; }
    // The line so far, and the start of the next.
    const char* Line() const { return Text; }
    size_t Length() const { return Used; }
    bool TooLong() const { return Long; }
    void Next() {
        Used = 0;
        Long = false;
    }

private:
    static constexpr char EndOfText = 0x1A;
    char Text[pcmon::MaxLineLength];
    size_t Used = 0;
    bool Long = false;
};
