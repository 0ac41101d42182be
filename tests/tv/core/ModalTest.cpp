// Modal execution: ExecView saves and restores, EndModal reaches the top modal view, nested
// loops end innermost first, and Quit ends every loop.

#include "TvFixture.h"

#include "tv/core/Button.h"
#include "tv/core/DeskTop.h"
#include "tv/core/Dialog.h"

using tv::TRect;

namespace {

// A dialog that, on a command, runs another dialog modally and records what it returned.
class TNester : public tv::TDialog {
public:
    TNester(std::vector<std::string>* log, std::string name) : TDialog(TRect(0, 0, 30, 8), name), Log(log), Name(std::move(name)) {}
    void HandleEvent(tv::TEvent& e) override {
        if (e.What == tv::evCommand && e.Command == 300 && Inner == nullptr) {
            ClearEvent(e);
            Inner = new TNester(Log, Name + "+");
            uint16_t r = Owner->ExecView(Inner);
            Log->push_back(Inner->Name + " returned " + std::to_string(r));
            delete Inner;
            Inner = nullptr;
            return;
        }
        if (e.What == tv::evKeyDown && e.KeyCode == 'q') {
            Log->push_back(Name + " quits");
            Program()->Quit();
            ClearEvent(e);
            return;
        }
        TDialog::HandleEvent(e);
    }
    bool Valid(uint16_t c) override {
        if (c == 302 && Refusals > 0) {
            --Refusals;
            return false;
        }
        return TDialog::Valid(c);
    }
    std::vector<std::string>* Log;
    std::string Name;
    TNester* Inner = nullptr;
    int Refusals = 0;
};

tv::TEvent Command(uint16_t c) {
    tv::TEvent e;
    e.What = tv::evCommand;
    e.Command = c;
    return e;
}

} // namespace

class Modal : public TvTest {
protected:
    void SetUp() override { Boot(); }
};

TEST_F(Modal, ExecViewInsertsRunsAndRestores) {
    auto* w = new tv::TDialog(TRect(0, 0, 30, 8), "Back");
    App->InsertWindow(w);
    ASSERT_EQ(App->DeskTop->Current, w);
    tv::TCommandSet before;
    App->GetCommands(before);

    tv::TDialog d(TRect(0, 0, 20, 6), "Modal");
    Screen->PushKey(tv::kbEsc);  // posts cmCancel, which ends a modal dialog
    const uint16_t r = App->DeskTop->ExecView(&d);
    EXPECT_EQ(r, tv::cmCancel);
    EXPECT_EQ(d.Owner, nullptr) << "taken out again: it had no owner";
    EXPECT_FALSE(d.GetState(tv::sfModal));
    EXPECT_EQ(App->DeskTop->Current, w) << "current view restored";
    tv::TCommandSet after;
    App->GetCommands(after);
    EXPECT_TRUE(after == before) << "command set restored";
}

TEST_F(Modal, DialogEndsOnItsCommandsOnlyWhenModal) {
    for (uint16_t c : {tv::cmOK, tv::cmCancel, tv::cmYes, tv::cmNo}) {
        tv::TDialog d(TRect(0, 0, 20, 6), "D");
        App->PutEvent(Command(c));
        EXPECT_EQ(App->ExecView(&d), c);
    }
    auto* plain = new tv::TDialog(TRect(0, 0, 20, 6), "Not modal");
    App->InsertWindow(plain);
    tv::TEvent e = Command(tv::cmOK);
    App->HandleEvent(e);
    EXPECT_EQ(e.What, tv::evCommand) << "a dialog that is not modal leaves cmOK alone";
    EXPECT_EQ(plain->EndState, 0);
}

TEST_F(Modal, EndModalOnAViewThatIsNotModalReachesTheTopModalView) {
    struct TEnder : TProbe {
        using TProbe::TProbe;
        void HandleEvent(tv::TEvent& e) override {
            if (e.What == tv::evCommand && e.Command == 310) {
                EndModal(311);
                ClearEvent(e);
            }
        }
    };
    tv::TDialog d(TRect(0, 0, 20, 6), "D");
    auto* inner = new tv::TGroup(TRect(1, 1, 10, 4));  // not modal itself
    auto* ender = new TEnder(TRect(0, 0, 2, 1), "ender");
    ender->Options |= tv::ofSelectable;
    inner->Insert(ender);
    d.Insert(inner);
    App->PutEvent(Command(310));
    EXPECT_EQ(App->ExecView(&d), 311);
    EXPECT_EQ(inner->EndState, 0);
    // Outside any modal loop the program itself takes it.
    auto* w = new tv::TDialog(TRect(0, 0, 20, 6), "W");
    App->InsertWindow(w);
    w->EndModal(312);
    EXPECT_EQ(App->EndState, 312);
}

TEST_F(Modal, NestedLoopsEndInnermostFirst) {
    auto* outer = new TNester(&Log, "A");
    App->PutEvent(Command(300));  // A runs A+ ...
    Screen->PushKey(tv::kbEsc);   // ... which Esc ends ...
    Screen->PushKey(tv::kbEsc);   // ... and then A itself
    EXPECT_EQ(App->DeskTop->ExecView(outer), tv::cmCancel);
    EXPECT_EQ(Log, (std::vector<std::string>{"A+ returned 11"}));
    delete outer;
}

TEST_F(Modal, ValidRefusalKeepsTheLoopRunning) {
    TNester d(&Log, "D");
    d.Refusals = 2;
    for (int i = 0; i < 3; ++i) {
        tv::TEvent e;
        e.What = tv::evKeyDown;
        e.KeyCode = 'x';
        Screen->Push(e);
    }
    // Every key ends the loop with 302; Valid says no twice, so three keys are used.
    struct TKeyEnder : tv::TView {
        TKeyEnder() : TView(TRect(1, 1, 2, 2)) { Options |= tv::ofSelectable; }
        void HandleEvent(tv::TEvent& e) override {
            if (e.What == tv::evKeyDown && e.KeyCode == 'x') {
                EndModal(302);
                ClearEvent(e);
            }
        }
    };
    d.Insert(new TKeyEnder);
    EXPECT_EQ(App->ExecView(&d), 302);
    EXPECT_EQ(d.Refusals, 0);
    EXPECT_TRUE(Screen->QueueEmpty());
}

TEST_F(Modal, QuitEndsEveryLoopNestedOnesFirst) {
    auto* w = new TNester(&Log, "A");
    App->InsertWindow(w);
    App->PutEvent(Command(300));  // A runs A+ in a nested loop
    Screen->PushKey('q');         // A+ asks the program to quit
    Screen->PushKey('z');         // never read: every loop ends as soon as it gets control
    EXPECT_EQ(App->Run(), tv::cmQuit);
    EXPECT_EQ(Log, (std::vector<std::string>{"A+ quits", "A+ returned 1"}));
    EXPECT_FALSE(Screen->QueueEmpty());
    tv::TDialog late(TRect(0, 0, 10, 4), "late");
    EXPECT_EQ(App->ExecView(&late), tv::cmQuit) << "a loop begun later ends at once";
}

// A question that counts only when seen whole, as the host's Simulate asks it: 62x12 with Yes and
// No, and a typed 'y' (an Esc after it, so a box left open ends the loop as cmCancel).
TEST(WholeOrNo, AQuestionThatCannotBeSeenWholeAnswersNo) {
    struct TCase {
        const char* Name;
        int Cols, Rows;
        tv::TPoint ResizeTo;   // 0x0: none
        bool WholeOrNo;
        uint16_t Want;
    } cases[] = {
        {"fits", 80, 25, {0, 0}, true, tv::cmYes},
        {"3x10", 3, 10, {0, 0}, true, tv::cmNo},
        {"one column short", 61, 25, {0, 0}, true, tv::cmNo},
        {"one row short", 80, 13, {0, 0}, true, tv::cmNo},
        {"just fits", 62, 14, {0, 0}, true, tv::cmYes},
        {"shrinks while open", 80, 25, {20, 8}, true, tv::cmNo},
        {"grows while open", 80, 25, {100, 40}, true, tv::cmYes},
        {"an ordinary dialog takes the key unseen", 3, 10, {0, 0}, false, tv::cmYes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        tv::TMemoryScreen screen(c.Cols, c.Rows);
        TTestProgram app(screen, 1000);
        tv::TDialog d(TRect(0, 0, 62, 12), "Confirm");
        d.Options |= tv::ofCentered;
        d.WholeOrNo = c.WholeOrNo;
        d.Insert(new tv::TButton(TRect(20, 9, 30, 11), "~Y~es", tv::cmYes, tv::bfNormal));
        d.Insert(new tv::TButton(TRect(32, 9, 42, 11), "~N~o", tv::cmNo, tv::bfDefault));
        if (c.ResizeTo.X != 0) screen.PushResize(c.ResizeTo.X, c.ResizeTo.Y);
        screen.PushKey(tv::KeyCodeOf('y'));
        screen.PushKey(tv::kbEsc);
        EXPECT_EQ(app.DeskTop->ExecView(&d), c.Want);
        EXPECT_EQ(d.WhyNo.empty(), c.Want != tv::cmNo) << d.WhyNo;
        if (c.Want == tv::cmNo) {
            EXPECT_NE(d.WhyNo.find("62x12"), std::string::npos) << d.WhyNo;
            EXPECT_EQ(d.WhyNo.find('\n'), std::string::npos) << d.WhyNo;
        }
    }
}
