#pragma once
// TProgram and TApplication: the screen, the desktop, the status line, the menu bar and
// the event loop that drives them.

#include <cstdint>

#include "tv/core/Backend.h"
#include "tv/core/CommandSet.h"
#include "tv/core/Group.h"

namespace tv {

class TDeskTop;
class TStatusLine;
class TMenuBar;
class TWindow;

class TProgram : public TGroup {
public:
    // Does no virtual work: a derived constructor calls StartUp first thing in its body.
    explicit TProgram(TScreenBackend& screen);
    ~TProgram() override;

    // InitScreen, InitDesktop, InitStatusLine, InitMenuBar (virtual, in that order),
    // inserts what they made and draws the screen.
    void StartUp();

    virtual void InitScreen();
    virtual void InitDesktop();      // DeskTop := a TDeskTop between the top and bottom lines
    virtual void InitStatusLine();   // StatusLine := a default status line on the bottom line
    virtual void InitMenuBar();      // MenuBar := an empty TMenuBar on the top line

    // A posted event first, then mouse, then keyboard. Every key event, and every mouse press
    // on the status line, goes to the status line before it is returned. When the back end's
    // wait ends without input, Idle is called and What is evNothing.
    void GetEvent(TEvent& event) override;
    void PutEvent(const TEvent& event) override;  // the one pending event; a later one overwrites
    virtual void Idle();             // default: status-line update and command-set broadcast
    // How long GetEvent may wait for input before it calls Idle: milliseconds, or -1 for no limit.
    virtual int IdleTimeoutMs();
    // The back end reported SIGTERM, SIGHUP or SIGQUIT. Default: Quit.
    virtual void SignalTerminate();
    // Ends every running modal loop, the program's own last, as soon as each gets control.
    void Quit();
    bool Quitting() const { return QuitRequested; }

    TPalette GetPalette() const override;  // default: the colour application palette
    void HandleEvent(TEvent& event) override;  // cmQuit ends the program
    uint16_t Run();                   // Execute on the program
    TWindow* InsertWindow(TWindow* w);  // ValidView, then into the desktop
    TView* ValidView(TView* p);         // nullptr (after destroying p) when p is not valid
    virtual void OutOfMemory();         // does nothing

    // The set of enabled commands.
    bool CommandEnabled(uint16_t command) const { return CurCommandSet.Has(command); }
    void EnableCommands(const TCommandSet& commands);
    void DisableCommands(const TCommandSet& commands);
    void EnableCommand(uint16_t command);
    void DisableCommand(uint16_t command);
    void GetCommands(TCommandSet& commands) const { commands = CurCommandSet; }
    void SetCommands(const TCommandSet& commands);

    // The screen: a full redraw, and the writes views make through WriteLine and friends.
    void RedrawScreen();
    TScreenBackend& Screen() { return ScreenBackend; }
    // Buttons mark their state with »« and →← on a screen without colours, whatever the palette.
    bool ShowMarkers() const { return !ScreenBackend.HasColor(); }
    // Follows the back end's size after a resize: desktop, status line and menu bar.
    void ScreenResized();
    // The program's own windows (the help window, run by the program) stay on the desktop.
    TProgram* AsProgram() override { return this; }
    TRect LayoutArea() const override;
    // Puts the screen's cursor where the focused view wants it, or hides it.
    void UpdateCursor();

    TDeskTop* DeskTop = nullptr;
    TStatusLine* StatusLine = nullptr;
    TMenuBar* MenuBar = nullptr;

protected:
    TScreenBackend& ScreenBackend;
    TEvent Pending;
    TCommandSet CurCommandSet;
    bool CommandSetChanged = false;
    bool QuitRequested = false;
};

class TApplication : public TProgram {
public:
    explicit TApplication(TScreenBackend& screen);
    ~TApplication() override;
};

} // namespace tv
