/*
 * Builds a desktop of three windows and reports the input that passes through it. The constructor
 * lays out the windows after StartUp has made the desktop; their views draw row by row into a
 * buffer and write it out. GetEvent sees events before HandleEvent does, so it counts the keys and
 * adds a line to the event list there. The help command travels on to HandleEvent, which opens the
 * help window and waits until it is closed.
 */
#include "Demo.h"

#include <memory>
#include <vector>

#include "tv/core/DeskTop.h"
#include "tv/core/DrawBuffer.h"
#include "tv/core/MessageBox.h"
#include "tv/core/StatusLine.h"
#include "tv/core/View.h"
#include "tv/core/Window.h"
#include "tv/help/reader/DosStream.h"
#include "tv/help/reader/HelpFile.h"
#include "tv/help/viewer/HelpWindow.h"

namespace demo {

namespace {

constexpr char Digits[] = "0123456789ABCDEF";

// Colours of our own, not the window's palette: the glyphs in light grey on black, the colour
// table in its own attributes.
constexpr uint8_t Plain = 0x07, Label = 0x0E;

// The 256 glyphs, a row of 16 for each high digit.
class TGlyphs : public tv::TView {
public:
    explicit TGlyphs(const tv::TRect& r) : TView(r) {}
    void Draw() override {
        for (int row = 0; row < Size.Y; ++row) {
            tv::TDrawBuffer b;
            b.MoveChar(0, ' ', Plain, Size.X);
            b.MoveChar(0, uint8_t(Digits[row & 15]), Label, 1);
            b.MoveChar(1, '_', Label, 1);
            // Glyphs sit at columns 3, 5, 7 and so on, with a blank between them, so all 16 need a
            // width of 34. A narrower view shows fewer.
            for (int col = 0; col < 16 && 3 + col * 2 < Size.X; ++col)
                b.MoveChar(3 + col * 2, uint8_t(row * 16 + col), Plain, 1);
            WriteLine(0, row, Size.X, 1, b);
        }
    }
};

// Every attribute: foreground across, background down.
class TColours : public tv::TView {
public:
    explicit TColours(const tv::TRect& r) : TView(r) {}
    void Draw() override {
        for (int row = 0; row < Size.Y; ++row) {
            tv::TDrawBuffer b;
            b.MoveChar(0, ' ', Plain, Size.X);
            b.MoveChar(0, uint8_t(Digits[row & 15]), Label, 1);
            for (int fg = 0; fg < 16 && 3 + fg * 2 < Size.X; ++fg) {
                // The background is the high four bits and the foreground the low four: row 1 with
                // foreground 14 gives 0x1E. Bits above the byte are cut off, so rows past 15
                // repeat.
                const uint8_t attr = uint8_t(row << 4 | fg);
                // Two cells show a colour pair: the digit of the foreground, then a glyph in the
                // same attribute.
                b.MoveChar(2 + fg * 2, uint8_t(Digits[fg]), attr, 1);
                b.MoveChar(3 + fg * 2, 0xFE, attr, 1);
            }
            WriteLine(0, row, Size.X, 1, b);
        }
    }
};

} // namespace

// The newest events at the bottom, each with its number.
class TEventLog : public tv::TView {
public:
    explicit TEventLog(const tv::TRect& r) : TView(r) {}
    // Numbers start at 1 and keep counting when old lines are dropped, so the list shows how many
    // events came in all.
    void Add(const std::string& line) {
        Lines.push_back(std::to_string(++Count) + "  " + line);
        // One line comes in per call, so dropping the oldest one keeps the list within the view's
        // height as long as that height stays the same.
        if (Lines.size() > size_t(Size.Y)) Lines.erase(Lines.begin());
        DrawView();
    }
    void Draw() override {
        for (int row = 0; row < Size.Y; ++row) {
            tv::TDrawBuffer b;
            b.MoveChar(0, ' ', Plain, Size.X);
            if (size_t(row) < Lines.size()) b.MoveStr(0, Lines[size_t(row)], Plain);
            WriteLine(0, row, Size.X, 1, b);
        }
    }

private:
    std::vector<std::string> Lines;
    unsigned Count = 0;
};

// Digits are filled in from the right, four bits at a time: 0x1E61 sets 1, then 6, E and 1. The
// loop always runs four times, so small values keep their leading zeros.
std::string Hex4(uint16_t value) {
    std::string s(4, '0');
    for (int i = 3; i >= 0; --i, value = uint16_t(value >> 4)) s[size_t(i)] = Digits[value & 15];
    return s;
}

namespace {

// Anything that is not a key, a button press or a release is described as a move, so the caller
// must pass nothing but keyboard and mouse events. A double click at column 10, row 5 reads "mouse
// down 1 at 10,5 double".
std::string Describe(const tv::TEvent& ev) {
    if (ev.What == tv::evKeyDown) return "key " + Hex4(ev.KeyCode);
    const char* kind = ev.What == tv::evMouseDown ? "mouse down " : ev.What == tv::evMouseUp ? "mouse up " : "mouse move ";
    return kind + std::to_string(ev.Buttons) + " at " + std::to_string(ev.Where.X) + "," + std::to_string(ev.Where.Y) +
           (ev.Double ? " double" : "");
}

// The view's own bounds are replaced by the window's inside, one cell in from the frame on each
// side. That is why callers can create it with a 1 by 1 rectangle.
tv::TWindow* Framed(const tv::TRect& r, const char* title, tv::TView* inside) {
    auto* w = new tv::TWindow(r, title, 0);
    // With no flags the window offers no moving, resizing, closing or zooming. TDemo keeps a plain
    // pointer to the event list, so its window has to stay for as long as events are read.
    w->Flags = 0;
    tv::TRect in = w->GetExtent();
    in.Grow(-1, -1);
    inside->SetBounds(in);
    w->Insert(inside);
    return w;
}

} // namespace

TDemo::TDemo(tv::TScreenBackend& screen, std::string helpFile) : TApplication(screen), HelpFile(std::move(helpFile)) {
    // StartUp has to come first: the layout below measures DeskTop.
    StartUp();
    const tv::TRect area = DeskTop->GetExtent();
    // On a desktop of 80 by 23 the upper windows are 40 by 18, which leaves 16 rows inside the
    // frame, one for each high digit. The event list gets 3 rows inside its 5.
    const int half = area.B.X / 2, logRows = 5;
    InsertWindow(Framed(tv::TRect(0, 0, half, area.B.Y - logRows), "Code page 437", new TGlyphs(tv::TRect(0, 0, 1, 1))));
    InsertWindow(Framed(tv::TRect(half, 0, area.B.X, area.B.Y - logRows), "Colours", new TColours(tv::TRect(0, 0, 1, 1))));
    Log = new TEventLog(tv::TRect(0, 0, 1, 1));
    InsertWindow(Framed(tv::TRect(0, area.B.Y - logRows, area.B.X, area.B.Y), "Events", Log));
}

void TDemo::InitStatusLine() {
    tv::TRect r = GetExtent();
    // The line takes the bottom row of the screen. The range 0 to 0xFFFF below makes the one
    // definition serve all help contexts.
    r.A.Y = r.B.Y - 1;
    StatusLine = new tv::TStatusLine(
        r, tv::NewStatusDef(0, 0xFFFF,
                            tv::NewStatusKey("~F1~ Help", tv::kbF1, tv::cmHelp,
                                             tv::NewStatusKey("~Alt+X~ Exit", QuitKey, tv::cmQuit, nullptr)),
                            nullptr));
}

void TDemo::GetEvent(tv::TEvent& event) {
    TApplication::GetEvent(event);
    // Log is null until the constructor has made the event list. Events read before that pass
    // through unlisted and uncounted.
    if (Log == nullptr) return;
    if (event.What == tv::evKeyDown) {
        ++KeyCount;
        LastKeyCode = event.KeyCode;
    }
    if (event.What & (tv::evKeyboard | tv::evMouse)) Log->Add(Describe(event));
    // The status line turned the key into its command: listed as the command it became.
    if (event.What == tv::evCommand && (event.Command == tv::cmHelp || event.Command == tv::cmQuit)) {
        ++KeyCount;
        // The event now holds a command and no key code, so the code is worked out from the
        // command.
        LastKeyCode = event.Command == tv::cmHelp ? tv::kbF1 : QuitKey;
        Log->Add("key " + Hex4(LastKeyCode) + ", command " + std::to_string(event.Command));
    }
}

void TDemo::HandleEvent(tv::TEvent& event) {
    TApplication::HandleEvent(event);
    if (event.What == tv::evCommand && event.Command == tv::cmHelp) {
        // The event is cleared before help opens, so nothing further handles the same command
        // again.
        ClearEvent(event);
        ShowHelp();
    }
}

void TDemo::ShowHelp() {
    auto stream = std::make_unique<tv::TDosStream>(HelpFile.c_str(), tv::stOpenRead);
    // The reference outlives the release below because the help file takes the stream over and
    // keeps it. It must not be used once the file has been passed to the help window.
    const tv::TDosStream& opened = *stream;
    auto file = std::make_unique<tv::THelpFile>(stream.release());
    const std::vector<uint16_t> contexts = file->Contexts();
    // The status is read after the contexts, so a failure while opening or while reading them both
    // end here. The check for an empty list also makes front() below valid.
    if (opened.Status != tv::stOk || contexts.empty()) {
        tv::MessageBox(*this, "Could not open help file.", tv::mfError | tv::mfOKButton);
        return;
    }
    // ValidView may give null, in which case nothing is run. Otherwise ExecView returns when the
    // window is closed, and the pointer then deletes it.
    const std::unique_ptr<tv::TView> shown(ValidView(new tv::THelpWindow(file.release(), contexts.front())));
    if (shown != nullptr) ExecView(shown.get());
}

} // namespace demo
