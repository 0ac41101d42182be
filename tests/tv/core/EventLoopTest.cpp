// The program's GetEvent: posted event first, then input; idle work on a timeout, and first of
// all when the timeout is zero; resizes and termination; the wait never spins.

#include "TvFixture.h"

#include "tv/core/DeskTop.h"
#include "tv/core/MenuBar.h"
#include "tv/core/StatusLine.h"

namespace {

tv::TEvent Command(uint16_t c) {
    tv::TEvent e;
    e.What = tv::evCommand;
    e.Command = c;
    return e;
}

// What a GetEvent returned, as a word: "cmd:N", "key:XXXX", "mouse", "nothing".
std::string Describe(const tv::TEvent& e) {
    // The longest word, "cmd:65535", fits easily. Key codes are padded to four hex digits, so 'a'
    // reads "key:0061".
    char buf[32];
    switch (e.What) {
    case tv::evCommand: std::snprintf(buf, sizeof buf, "cmd:%u", e.Command); return buf;
    case tv::evKeyDown: std::snprintf(buf, sizeof buf, "key:%04X", e.KeyCode); return buf;
    case tv::evMouseDown: return "mouse";
    case tv::evNothing: return "nothing";
    default: return "other";
    }
}

} // namespace

class EventLoop : public TvTest {
protected:
    // Calls GetEvent n times, each with a fresh event, and returns one word per call.
    std::vector<std::string> Fetch(int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) {
            tv::TEvent e;
            App->GetEvent(e);
            out.push_back(Describe(e));
            // With App->Log set, the words join the program's own "idle" entries in one list,
            // which shows the order of idle work and events.
            if (App->Log) Log.push_back(out.back());
        }
        return out;
    }
};

TEST_F(EventLoop, PostedEventFirstThenInputThenIdle) {
    Boot();
    App->Log = &Log;
    Screen->PushKey('a');
    App->PutEvent(Command(200));
    App->PutEvent(Command(201));  // overwrites the first
    // Three calls leave four entries: the posted 201 (200 is lost), then the queued key, then a
    // wait that finds nothing and runs idle before it returns "nothing".
    Fetch(3);
    EXPECT_EQ(Log, (std::vector<std::string>{"cmd:201", "key:0061", "idle", "nothing"}));
    EXPECT_EQ(Screen->LastTimeoutMs(), 1000) << "the default wait";
}

TEST_F(EventLoop, ZeroTimeoutRunsIdleBeforeEveryWaitEvenWithInputQueued) {
    // The third argument is the wait's timeout, here zero instead of the default 1000 ms.
    Boot(80, 25, 0);
    App->Log = &Log;
    Screen->PushKey('a');
    Screen->PushKey('b');
    Fetch(3);
    // Idle comes before each of the three fetches, so queued keys cannot hold it back.
    EXPECT_EQ(Log, (std::vector<std::string>{"idle", "key:0061", "idle", "key:0062", "idle", "nothing"}));
    EXPECT_EQ(Screen->LastTimeoutMs(), 0);
}

TEST_F(EventLoop, EveryWaitIsPrecededByAFlush) {
    Boot();
    Screen->PushKey('a');
    // Start-up may have flushed and waited already, so only the differences from here on count.
    const int flushes = Screen->FlushCount(), waits = Screen->WaitCount();
    Fetch(2);
    EXPECT_EQ(Screen->WaitCount() - waits, 2);
    EXPECT_EQ(Screen->FlushCount() - flushes, 2);
    // A posted event needs no wait.
    App->PutEvent(Command(200));
    Fetch(1);
    EXPECT_EQ(Screen->WaitCount() - waits, 2);
}

TEST_F(EventLoop, TerminateQuitsAndEveryLoopReturnsQuit) {
    Boot();
    Screen->PushTerminate();
    // The request itself arrives as an empty event; what remains of it is the program's quitting
    // state.
    EXPECT_EQ(Fetch(1), (std::vector<std::string>{"nothing"}));
    EXPECT_TRUE(App->Quitting());
    // Run is entered with nothing queued and the quit already known, and must still return instead
    // of waiting for a command.
    EXPECT_EQ(App->Run(), tv::cmQuit);
}

TEST_F(EventLoop, ResizeMovesStatusLineAndDesktopAndRedraws) {
    Boot(80, 25);
    // With one row, the menu bar and the status line share row 0, and the desktop's expected
    // bottom, 1 - 1 = 0, lies above its top, 1. The last size goes back to the start, to show that
    // nothing of the small ones sticks.
    struct { int cols, rows; } sizes[] = {{100, 30}, {40, 10}, {20, 3}, {1, 1}, {80, 25}};
    for (const auto& s : sizes) {
        Screen->PushResize(s.cols, s.rows);
        EXPECT_EQ(Fetch(1), (std::vector<std::string>{"nothing"}));
        EXPECT_EQ(App->Size, (tv::TPoint{s.cols, s.rows}));
        EXPECT_EQ(App->StatusLine->GetBounds(), tv::TRect(0, s.rows - 1, s.cols, s.rows)) << s.cols << "x" << s.rows;
        EXPECT_EQ(App->MenuBar->GetBounds(), tv::TRect(0, 0, s.cols, 1));
        EXPECT_EQ(App->DeskTop->GetBounds(), tv::TRect(0, 1, s.cols, s.rows - 1));
        // The desktop has rows - 2 rows, so three is the least that leaves one to look at, row 1.
        if (s.rows >= 3) {
            EXPECT_EQ(Screen->At(s.cols - 1, 1).Char, tv::TDeskTop::DefaultPattern) << "redrawn";
        }
    }
}

TEST_F(EventLoop, KeysAndStatusLinePressesGoToTheStatusLineFirst) {
    Boot();
    // The default status line binds Alt-X to cmQuit.
    Screen->PushKey(tv::kbAltX);
    Screen->PushKey(tv::kbAltQ);  // bound to nothing: passes as a key
    EXPECT_EQ(Fetch(2), (std::vector<std::string>{"cmd:1", "key:1000"}));
    // A posted key is not looked at by the status line.
    tv::TEvent key;
    key.What = tv::evKeyDown;
    key.KeyCode = tv::kbAltX;
    // Only keys read from the screen are turned into commands. A posted one comes back as the
    // plain key, not as "cmd:1".
    App->PutEvent(key);
    EXPECT_EQ(Fetch(1), (std::vector<std::string>{"key:2D00"}));
}

TEST_F(EventLoop, RunEndsOnQuitCommand) {
    Boot();
    Screen->PushKey('x');
    Screen->PushKey(tv::kbAltX);
    // The 'x' has no effect and the loop goes on; Alt-X then becomes cmQuit and ends it. The empty
    // queue shows that both were read.
    EXPECT_EQ(App->Run(), tv::cmQuit);
    EXPECT_TRUE(Screen->QueueEmpty());
}

TEST_F(EventLoop, DefaultIdleBroadcastsCommandSetChangesOnce) {
    Boot();
    struct TListener : TProbe {
        using TProbe::TProbe;
        int Changes = 0;
        void HandleEvent(tv::TEvent& e) override {
            if (e.What == tv::evBroadcast && e.Command == tv::cmCommandSetChanged) ++Changes;
        }
    };
    auto* l = new TListener(tv::TRect(0, 0, 1, 1), "l");
    // Without this bit in its mask the view would not be sent broadcasts, and Changes would stay
    // 0.
    l->EventMask |= tv::evBroadcast;
    App->DeskTop->Insert(l);
    // Uses up any change still pending from start-up, so that the counts below start from a
    // settled state.
    App->Idle();
    const int base = l->Changes;  // whatever start-up changed
    App->Idle();
    EXPECT_EQ(l->Changes, base) << "nothing changed since";
    App->DisableCommand(150);
    App->DisableCommand(151);
    // Two commands changed before the first Idle give one broadcast together; the second Idle has
    // nothing left to report.
    App->Idle();
    App->Idle();
    EXPECT_EQ(l->Changes, base + 1);
    App->DisableCommand(150);  // already off: no change
    App->Idle();
    EXPECT_EQ(l->Changes, base + 1);
}
