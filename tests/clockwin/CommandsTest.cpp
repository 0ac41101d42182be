// The window's commands raise requests; quitting restores first and ends the loop.

#include "ClockFixture.h"

#include "EventPump.h"

#include "tv/core/Button.h"
#include "tv/core/CheckBoxes.h"
#include "tv/core/ListBox.h"

class Commands : public ClockFixture {
protected:
    void SetUp() override {
        Boot({2026, 12, 22, 12, 0, 0});
        NextRefresh();
        TakeLog();
    }
};

TEST_F(Commands, SimulateAndRestoreOnlyRaiseTheirFlags) {
    Command(cmSimulate);
    Command(cmSimulate);
    EXPECT_TRUE(S().SimulationPending());
    Command(cmRestore);
    EXPECT_TRUE(S().RestorePending());
    EXPECT_TRUE(TakeLog().empty()) << "no clock service was called by the commands";
    EXPECT_FALSE(S().IsSimulating());
}

TEST_F(Commands, QuitAndCloseEndTheLoopWithQuitTool) {
    for (uint16_t command : {cmQuitTool, uint16_t(tv::cmClose)}) {
        SetUp();
        Command(command);
        EXPECT_TRUE(App->Closing);
        EXPECT_EQ(App->EndState, cmQuitTool) << command;
        EXPECT_TRUE(TakeLog().empty()) << "quit without a simulation calls no clock service";
        // The refresh stops for good.
        RunSeconds(2);
        EXPECT_TRUE(TakeLog().empty());
        App.reset();
    }
}

TEST_F(Commands, HelpIndexMovesTheFocusAndPostsHelp) {
    Options().Select();
    W->HelpCtx = 0;
    Deliver(*W, tv::evCommand, cmHelpIndex);
    EXPECT_EQ(W->HelpCtx, 2);
    EXPECT_EQ(W->Current, ButtonIn("~H~elp Index"));
    // The posted event comes back first from the next GetEvent.
    App->HelpInUse = true;  // keep the request from being served here
    tv::TEvent next;
    App->GetEvent(next);
    EXPECT_EQ(next.What, tv::evCommand);
    EXPECT_EQ(next.Command, tv::cmHelp);
    App->HelpInUse = false;
}

TEST_F(Commands, StatusLineKeysWhateverHasTheFocus) {
    Options().Select();
    Key(tv::kbAltS);
    EXPECT_TRUE(S().SimulationPending());
    EXPECT_FALSE(S().RestorePending());
    Key(tv::kbAltR);
    EXPECT_TRUE(S().RestorePending());
    Key(tv::kbAltX);
    Key(tv::kbEsc);
    Key(tv::kbF10);
    EXPECT_FALSE(App->Closing);
    Key(tv::kbAltQ);
    EXPECT_TRUE(App->Closing);
}

TEST_F(Commands, EnterPressesTheFrontMostButton) {
    // Once a simulation has swapped Restore in, Enter asks for a restore; after it, a simulation.
    Command(cmSimulate);
    NextRefresh();
    ASSERT_TRUE(S().IsSimulating());
    TestList().Select();
    Key(tv::kbEnter);
    EXPECT_TRUE(S().RestorePending());
    NextRefresh();
    ASSERT_FALSE(S().IsSimulating());
    TestList().Select();
    Key(tv::kbEnter);
    EXPECT_TRUE(S().SimulationPending());
}

TEST_F(Commands, QuitDuringASimulationRestoresFirst) {
    SetOption(2, true);
    NextRefresh();
    Command(cmSimulate);
    NextRefresh();
    ASSERT_TRUE(S().IsSimulating());
    RunSeconds(3.3);
    TakeLog();
    Command(cmQuitTool);
    EXPECT_FALSE(S().IsSimulating());
    std::vector<std::string> log = TakeLog();
    // The restore: date into the RTC and DOS, the count written back, the DOS time into the RTC.
    auto has = [&](const char* call) { return std::find(log.begin(), log.end(), call) != log.end(); };
    EXPECT_TRUE(has("int1A.05"));
    EXPECT_TRUE(has("int21.2B"));
    EXPECT_TRUE(has("int1A.01"));
    EXPECT_TRUE(has("int1A.03"));
    TTimeRec t = DosTimeNow();
    // Booted at 12:00:00; a little over five seconds of virtual time have passed.
    EXPECT_EQ(t.Hour, 12);
    EXPECT_EQ(t.Minute, 0);
    EXPECT_NEAR(t.Second, 5, 1);
    EXPECT_EQ(DosDateNow(), (TDateRec{2026, 12, 22}));
}

TEST_F(Commands, OnlyLeftPressesReachTheWindowButTheStatusLineTakesAny) {
    const tv::TPoint quit = ButtonIn("~Q~uit")->MakeGlobal({3, 0});
    struct { uint8_t buttons; bool quits; } cases[] = {
        {tv::mbRightButton, false}, {tv::mbMiddleButton, false}, {tv::mbLeftButton | tv::mbRightButton, false},
        {tv::mbLeftButton, true}};
    for (const auto& c : cases) {
        SetUp();
        Screen->PushMouse(tv::evMouseDown, quit, c.buttons);
        Screen->PushMouse(tv::evMouseUp, quit, 0);
        Pump();
        EXPECT_EQ(App->Closing, c.quits) << int(c.buttons);
        App.reset();
    }
    // A right click on the status line's "Alt-Q Quit" still sends its command.
    SetUp();
    Screen->PushMouse(tv::evMouseDown, {3, 24}, tv::mbRightButton);
    Screen->PushMouse(tv::evMouseUp, {3, 24}, 0);
    Pump();
    EXPECT_TRUE(App->Closing);
}
