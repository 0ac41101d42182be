// The status line: drawing of items and colours, keys turned into commands, disabled commands,
// mouse press and release, the definition chosen by help context.

#include "TvFixture.h"

#include "tv/core/DeskTop.h"
#include "tv/core/StatusLine.h"

using tv::TRect;

namespace {

class TStatusProgram : public TTestProgram {
public:
    explicit TStatusProgram(tv::TScreenBackend& s) : TTestProgram(s, 1000, false) { StartUp(); }
    void Idle() override {
        // What the line looks like while a press is held.
        if (Held.empty()) Held = {HeldAttr(12), HeldAttr(13), HeldAttr(16), HeldAttr(1)};
        TTestProgram::Idle();
    }
    uint8_t HeldAttr(int x) { return Mem->At(x, Size.Y - 1).Attr; }
    tv::TMemoryScreen* Mem = nullptr;
    std::vector<uint8_t> Held;
    void InitStatusLine() override {
        TRect r = GetExtent();
        r.A.Y = r.B.Y - 1;
        StatusLine = new tv::TStatusLine(
            r, tv::NewStatusDef(0, 9,
                                tv::NewStatusKey("~Alt-Q~ Quit", tv::kbAltQ, tv::cmClose,
                                tv::NewStatusKey("~F2~ Two", tv::kbF2, 200,
                                tv::NewStatusKey("", tv::kbF3, 201, nullptr))),
               tv::NewStatusDef(10, 0xFFFF, tv::NewStatusKey("~F4~ Other", tv::kbF4, 202, nullptr), nullptr)));
    }
};

} // namespace

class StatusLine : public ::testing::Test {
protected:
    void SetUp() override {
        Screen = std::make_unique<tv::TMemoryScreen>(60, 10);
        App = std::make_unique<TStatusProgram>(*Screen);
        App->Mem = Screen.get();
        App->Held.clear();
    }
    tv::TEvent Key(uint16_t key) {
        Screen->PushKey(key);
        tv::TEvent e;
        App->GetEvent(e);
        return e;
    }
    std::unique_ptr<tv::TMemoryScreen> Screen;
    std::unique_ptr<TStatusProgram> App;
};

TEST_F(StatusLine, ItemsDrawnFromColumnZeroWithHotPartsAndDisabledColour) {
    // cmClose is off at start (no window yet).
    EXPECT_EQ(Screen->Text(0, 9, 21), " Alt-Q Quit  F2 Two  ");
    struct { int x; uint8_t attr; const char* what; } cells[] = {
        {0, 0x78, "disabled item blank"}, {1, 0x78, "disabled hot part"}, {7, 0x78, "disabled text"},
        {12, 0x70, "normal blank"},       {13, 0x74, "hot part"},         {16, 0x70, "normal text"},
        {30, 0x70, "rest of the line"},
    };
    for (const auto& c : cells) EXPECT_EQ(Screen->At(c.x, 9).Attr, c.attr) << c.what;
    App->EnableCommand(tv::cmClose);
    App->Idle();  // the command-set broadcast redraws the line
    EXPECT_EQ(Screen->At(1, 9).Attr, 0x74);
    EXPECT_EQ(Screen->At(7, 9).Attr, 0x70);
}

TEST_F(StatusLine, MatchingKeysBecomeCommandsUnlessDisabled) {
    struct { uint16_t key; bool enableClose; uint16_t what; uint16_t command; } cases[] = {
        {tv::kbF2, false, tv::evCommand, 200},
        {tv::kbF3, false, tv::evCommand, 201},  // an item with no text still binds its key
        {tv::kbAltQ, false, tv::evKeyDown, 0},  // cmClose disabled: the key passes unchanged
        {tv::kbAltQ, true, tv::evCommand, tv::cmClose},
        {tv::kbF4, true, tv::evKeyDown, 0},     // not in the definition for context 0
    };
    for (const auto& k : cases) {
        if (k.enableClose) App->EnableCommand(tv::cmClose);
        tv::TEvent e = Key(k.key);
        EXPECT_EQ(e.What, k.what) << std::hex << k.key;
        if (k.what == tv::evCommand) {
            EXPECT_EQ(e.Command, k.command);
            EXPECT_EQ(e.InfoPtr, nullptr);
        } else {
            EXPECT_EQ(e.KeyCode, k.key);
        }
    }
}

TEST_F(StatusLine, HelpContextPicksTheDefinition) {
    App->DeskTop->HelpCtx = 12;
    App->Idle();
    EXPECT_EQ(Screen->Text(0, 9, 10), " F4 Other ");
    EXPECT_EQ(Key(tv::kbF4).Command, 202);
    EXPECT_EQ(Key(tv::kbF2).What, tv::evKeyDown);
}

TEST_F(StatusLine, PressHighlightsAndReleaseOnTheItemPostsItsCommand) {
    struct { tv::TPoint press, release; bool posts; } cases[] = {
        {{14, 9}, {15, 9}, true},   // press and release on "F2 Two"
        {{14, 9}, {3, 9}, false},   // released on the disabled item
        {{14, 9}, {30, 3}, false},  // released away from the line
        {{40, 9}, {40, 9}, false},  // on the line but on no item
    };
    for (const auto& k : cases) {
        Screen->PushMouse(tv::evMouseDown, k.press, tv::mbRightButton);
        Screen->PushMouse(tv::evMouseUp, k.release, 0);
        tv::TEvent e;
        App->GetEvent(e);
        EXPECT_EQ(e.What, tv::evNothing) << "the press is the status line's";
        App->GetEvent(e);
        if (k.posts) {
            EXPECT_EQ(e.What, tv::evCommand);
            EXPECT_EQ(e.Command, 200);
        } else {
            EXPECT_EQ(e.What, tv::evNothing) << k.release.X << "," << k.release.Y;
        }
        EXPECT_EQ(Screen->At(13, 9).Attr, 0x74) << "highlight gone after the release";
    }
}

TEST_F(StatusLine, PressShowsTheSelectedColoursWhileHeld) {
    App->EnableCommand(tv::cmClose);
    App->Idle();
    App->Held.clear();
    // Held on "F2 Two" with no release coming: the idle hook sees the highlighted line.
    Screen->PushMouse(tv::evMouseDown, {14, 9}, tv::mbLeftButton);
    tv::TEvent e;
    App->GetEvent(e);
    ASSERT_EQ(App->Held.size(), 4u);
    EXPECT_EQ(App->Held[0], 0x20) << "selected";
    EXPECT_EQ(App->Held[1], 0x24) << "selected shortcut";
    EXPECT_EQ(App->Held[2], 0x20);
    EXPECT_EQ(App->Held[3], 0x74) << "the other item stays normal";
    EXPECT_EQ(e.What, tv::evNothing) << "a press that never ends posts nothing";
    App->GetEvent(e);
    EXPECT_EQ(e.What, tv::evNothing);
}

TEST_F(StatusLine, SelectedDisabledItemUsesItsOwnColour) {
    App->Held.clear();
    Screen->PushMouse(tv::evMouseDown, {3, 9}, tv::mbLeftButton);
    tv::TEvent e;
    App->GetEvent(e);
    ASSERT_EQ(App->Held.size(), 4u);
    EXPECT_EQ(App->Held[3], 0x28) << "selected disabled";
}
