#pragma once
// TView: a rectangle of the screen that draws itself and handles events.

#include <cstdint>
#include <string_view>

#include "tv/base/Geometry.h"
#include "tv/base/Object.h"
#include "tv/core/CommandSet.h"
#include "tv/core/Constants.h"
#include "tv/core/DrawBuffer.h"
#include "tv/core/Event.h"
#include "tv/core/Palette.h"

namespace tv {

class TGroup;
class TProgram;
class TWindow;

// How far a view's shadow reaches past its right and bottom edges.
inline constexpr TPoint ShadowSize{2, 1};

class TView : public TObject {
public:
    explicit TView(const TRect& bounds);
    ~TView() override;  // takes itself out of its owner if still inserted

    // Drawing
    virtual void Draw();                 // default: blanks in colour 1
    void DrawView();                     // Draw when the view is visible and exposed
    virtual TPalette GetPalette() const; // default: empty (passes indices on unchanged)
    // Index -> attribute through this view's palette and every owner's, up to the program's.
    uint8_t MapColor(uint8_t index) const;
    // Both bytes of a pair of indices mapped: low = first colour, high = second.
    uint16_t GetColor(uint16_t indices) const;
    void WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf); // the h rows show buf's one line
    void WriteChar(int x, int y, uint8_t c, uint8_t colorIndex, int count);
    void WriteStr(int x, int y, std::string_view s, uint8_t colorIndex);
    bool Exposed() const;                // some cell of the view can be seen

    // Events
    virtual void HandleEvent(TEvent& event);  // default: mouse press selects a selectable view
    void ClearEvent(TEvent& event);           // What := evNothing, InfoPtr := this
    virtual void GetEvent(TEvent& event);     // asks the owner; the program answers
    virtual void PutEvent(const TEvent& event);
    // Wait for the next mouse event of the mask (evMouseUp always ends it); false on mouse up.
    bool MouseEvent(TEvent& event, uint16_t mask);
    bool MouseInView(TPoint mouse) const;     // screen coordinates
    TPoint MakeLocal(TPoint global) const;
    TPoint MakeGlobal(TPoint local) const;
    virtual void EndModal(uint16_t command);  // not modal: passes on to the top modal view
    virtual bool Valid(uint16_t command);     // default: true
    virtual uint16_t Execute();               // default: cmCancel

    // Focus and state
    void Select();
    virtual void SetState(uint16_t state, bool enable);
    bool GetState(uint16_t state) const { return (State & state) == state; }
    void Show();
    void Hide();
    bool Focus();
    virtual uint16_t GetHelpCtx() const;
    TView* TopView();                         // the innermost modal view above this one
    void MakeFirst();                         // to the front of its owner

    // Geometry
    TRect GetBounds() const;                  // in the owner's coordinates
    TRect GetExtent() const;                  // (0, 0, Size)
    void SetBounds(const TRect& bounds);
    virtual void ChangeBounds(const TRect& bounds);
    void Locate(const TRect& bounds);
    virtual void CalcBounds(TRect& bounds, TPoint delta); // for owner resizes, by GrowMode
    void MoveTo(int x, int y);
    void GrowTo(int x, int y);
    // Follows the pointer from a press (Event) until the button is released, keeping the
    // view, with its shadow, inside Limits (the owner's coordinates) as far as it fits.
    void DragView(TEvent& Event, const TRect& Limits);
    // The size the view asks for when its owner lays it out centred; default: its size now.
    virtual TPoint NormalSize() const { return Size; }

    // Cursor
    void SetCursor(int x, int y);
    void ShowCursor();
    void HideCursor();

    // Data exchange (dialogs)
    virtual uint16_t DataSize() const;
    virtual void GetData(void* rec);
    virtual void SetData(const void* rec);

    // Commands of the program this view lives in
    bool CommandEnabled(uint16_t command) const;
    void EnableCommand(uint16_t command);
    void DisableCommand(uint16_t command);

    TProgram* Program() const;                // the program at the root of the owner chain, if any
    // This view as a group, a window or the program, when it is one (or derives from one): the
    // framework asks its views, as it is built without type information at run time. AsProgram
    // is also asked at the root of every run of cells drawn.
    virtual TGroup* AsGroup() { return nullptr; }
    virtual TWindow* AsWindow() { return nullptr; }
    virtual TProgram* AsProgram() { return nullptr; }
    TView* Root();                            // the top of the owner chain (this view when unowned)
    TView* NextView() const;                  // the next newer sibling, or nullptr
    TView* PrevView() const;                  // the next older sibling, or nullptr

    TGroup* Owner = nullptr;
    TPoint Origin;
    TPoint Size;
    TPoint Cursor;
    uint8_t GrowMode = 0;
    uint8_t DragMode = 0;
    uint16_t HelpCtx = hcNoContext;
    uint16_t State = sfVisible;
    uint16_t Options = 0;
    uint16_t EventMask = evMouseDown | evKeyDown | evCommand;
};

// Hands a command or broadcast straight to receiver's HandleEvent (nothing when it is null).
void Message(TView* receiver, uint16_t what, uint16_t command, void* info = nullptr);

} // namespace tv
