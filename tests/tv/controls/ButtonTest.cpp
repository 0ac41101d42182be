// Buttons: hot keys by pass, the default button, mouse press and release, drawing.

#include "ControlsFixture.h"

#include "tv/core/Button.h"
#include "tv/core/Palettes.h"

using namespace tv;

namespace {
constexpr uint16_t cmAlpha = 200, cmBeta = 201;
}

class Buttons : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        Eater = Add(new TKeyEater(TRect(1, 1, 10, 2)));
        Passer = Add(new TKeyPasser(TRect(1, 2, 10, 3)));
        Alpha = Add(new TButton(TRect(20, 2, 32, 4), "~A~lpha", cmAlpha, bfNormal));
        Beta = Add(new TButton(TRect(20, 5, 32, 7), "~B~eta", cmBeta, bfNormal));
        TakePosted();
    }
    TKeyEater* Eater = nullptr;
    TKeyPasser* Passer = nullptr;
    TButton* Alpha = nullptr;
    TButton* Beta = nullptr;
};

TEST_F(Buttons, HotKeysByPass) {
    struct {
        const char* name;
        int focus;  // 0 eater, 1 passer, 2 Alpha, 3 Beta
        uint16_t key;
        uint16_t expected;  // 0: no press
    } cases[] = {
        {"Alt+letter beats a control that eats keys", 0, kbAltA, cmAlpha},
        {"plain letter taken by the focused control", 0, KeyCodeOf('a'), 0},
        {"plain letter in the post-process pass", 1, KeyCodeOf('a'), cmAlpha},
        {"upper-case letter too", 1, KeyCodeOf('B'), cmBeta},
        {"Space on an unfocused button", 1, kbSpace, 0},
        {"Space on the focused button", 2, kbSpace, cmAlpha},
        {"Space presses only the focused one", 3, kbSpace, cmBeta},
        {"a letter that is no hot key", 1, KeyCodeOf('x'), 0},
    };
    TView* focus[] = {Eater, Passer, Alpha, Beta};
    for (const auto& c : cases) {
        focus[c.focus]->Select();
        ASSERT_TRUE(focus[c.focus]->GetState(sfFocused)) << c.name;
        TakePosted();
        Key(c.key);
        auto posted = TakePosted();
        if (c.expected == 0) {
            EXPECT_TRUE(posted.empty()) << c.name;
        } else {
            ASSERT_EQ(posted.size(), 1u) << c.name;
            EXPECT_EQ(posted[0].What, evCommand) << c.name;
            EXPECT_EQ(posted[0].Command, c.expected) << c.name;
            EXPECT_EQ(posted[0].Info, c.expected == cmAlpha ? static_cast<void*>(Alpha) : Beta) << c.name;
        }
    }
}

TEST_F(Buttons, ButtonFollowsItsCommandsState) {
    Alpha->MakeDefault(true);
    Passer->Select();
    App->DisableCommand(cmAlpha);
    Pump(1);  // the program tells the views at its next idle moment
    ASSERT_TRUE(Alpha->GetState(sfDisabled));
    EXPECT_EQ(Cell(Alpha, 3, 0).Attr, 0x78) << "drawn disabled";
    Key(kbAltA);
    Key(KeyCodeOf('a'));
    Click(Alpha, {3, 0});
    EXPECT_FALSE(Broadcast(cmDefault));
    EXPECT_TRUE(TakePosted().empty());

    App->EnableCommand(cmAlpha);
    Pump(1);
    EXPECT_FALSE(Alpha->GetState(sfDisabled));
    Key(kbAltA);
    EXPECT_EQ(TakePosted().size(), 1u);
}

TEST_F(Buttons, BroadcastFlagPostsABroadcast) {
    auto* b = Add(new TButton(TRect(40, 2, 50, 4), "~G~o", cmAlpha, bfBroadcast));
    b->Press();
    auto posted = TakePosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].What, evBroadcast);
    EXPECT_EQ(posted[0].Command, cmAlpha);
    EXPECT_EQ(posted[0].Info, b);
}

TEST_F(Buttons, DefaultAnsweredByTheFrontMostDefaultButton) {
    auto* back = Add(new TButton(TRect(40, 2, 50, 4), "Back", 210, bfDefault));
    auto* front = Add(new TButton(TRect(40, 5, 50, 7), "Front", 211, bfDefault));
    Add(new TButton(TRect(40, 8, 50, 10), "Plain", 212, bfNormal));  // newest, not default
    TakePosted();

    EXPECT_TRUE(Broadcast(cmDefault)) << "the event is cleared";
    auto posted = TakePosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].Info, front);

    front->SetState(sfDisabled, true);
    EXPECT_TRUE(Broadcast(cmDefault));
    posted = TakePosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].Info, back);

    back->MakeDefault(false);
    EXPECT_FALSE(Broadcast(cmDefault)) << "no default button left";
    EXPECT_TRUE(TakePosted().empty());
}

TEST_F(Buttons, EnterThatNoControlTakesPressesTheDefault) {
    auto* ok = Add(new TButton(TRect(40, 2, 50, 4), "O~K~", cmOK, bfDefault));
    Passer->Select();
    TakePosted();
    Key(kbEnter);
    auto posted = TakePosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].Command, cmOK);
    EXPECT_EQ(posted[0].Info, ok);
}

TEST_F(Buttons, MouseReleaseInsideThePressablePartPresses) {
    // Alpha: 12 x 2; the face is columns 1..10 of row 0; column 0, column 11 and row 1 are outside.
    struct {
        const char* name;
        TPoint press, release;
        bool pressed;
    } cases[] = {
        {"inside", {3, 0}, {3, 0}, true},
        {"moved within the face", {1, 0}, {10, 0}, true},
        {"released on the left column", {3, 0}, {0, 0}, false},
        {"released on the right column", {3, 0}, {11, 0}, false},
        {"released on the bottom row", {3, 0}, {3, 1}, false},
        {"released outside the button", {3, 0}, {3, 5}, false},
    };
    for (const auto& c : cases) {
        TakePosted();
        Click(Alpha, c.press, c.release);
        auto posted = TakePosted();
        EXPECT_EQ(posted.size(), c.pressed ? 1u : 0u) << c.name;
        if (!posted.empty()) {
            EXPECT_EQ(posted[0].Command, cmAlpha) << c.name;
        }
    }
}

TEST_F(Buttons, DraggedOutAndBackInStillPresses) {
    Screen->PushMouse(evMouseDown, Alpha->MakeGlobal({4, 0}), mbLeftButton);
    Screen->PushMouse(evMouseMove, Alpha->MakeGlobal({4, 1}), mbLeftButton);
    Screen->PushMouse(evMouseMove, Alpha->MakeGlobal({5, 0}), mbLeftButton);
    Screen->PushMouse(evMouseUp, Alpha->MakeGlobal({5, 0}), 0);
    Pump();
    auto posted = TakePosted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].Command, cmAlpha);
    EXPECT_EQ(Dialog->Current, Alpha) << "a click focuses the button";
}

TEST_F(Buttons, RaisedAndPressedDrawing) {
    // 12 x 3: face rows 0 and 1, shadow row 2; title "OK" on row 3/2 - 1 = 0.
    auto* b = Add(new TButton(TRect(40, 10, 52, 13), "~O~K", cmOK, bfNormal));
    Passer->Select();
    const uint8_t face = 0x20, hot = 0x2E, shadow = 0x10;
    struct {
        bool down;
        int x, y;
        uint8_t ch, attr;
    } cells[] = {
        {false, 0, 0, ' ', shadow}, {false, 1, 0, ' ', face},   {false, 5, 0, 'O', hot},
        {false, 6, 0, 'K', face},   {false, 10, 0, ' ', face},  {false, 11, 0, 0xDC, shadow},
        {false, 11, 1, 0xDB, shadow}, {false, 0, 2, ' ', shadow}, {false, 1, 2, ' ', shadow},
        {false, 2, 2, 0xDF, shadow}, {false, 11, 2, 0xDF, shadow},
        {true, 0, 0, ' ', shadow},  {true, 1, 0, ' ', shadow},  {true, 2, 0, ' ', face},
        {true, 6, 0, 'O', hot},     {true, 7, 0, 'K', face},    {true, 11, 0, ' ', face},
        {true, 11, 1, ' ', face},   {true, 2, 2, ' ', shadow},  {true, 11, 2, ' ', shadow},
    };
    for (bool down : {false, true}) {
        b->DrawState(down);
        for (const auto& c : cells) {
            if (c.down != down) continue;
            TCell cell = Cell(b, c.x, c.y);
            EXPECT_EQ(cell.Char, c.ch) << (down ? "pressed" : "raised") << " at " << c.x << "," << c.y;
            EXPECT_EQ(cell.Attr, c.attr) << (down ? "pressed" : "raised") << " at " << c.x << "," << c.y;
        }
    }
}

TEST_F(Buttons, TitleRowAndColoursByState) {
    // A four-row button has its title on row 1.
    auto* b = Add(new TButton(TRect(40, 10, 52, 14), "~O~K", cmOK, bfNormal));
    struct {
        const char* name;
        bool focused, isDefault, disabled;
        uint8_t face, hot;
    } cases[] = {
        {"normal", false, false, false, 0x20, 0x2E},
        {"default", false, true, false, 0x2B, 0x2E},
        {"focused", true, false, false, 0x2F, 0x2E},
        {"focused default", true, true, false, 0x2F, 0x2E},
        {"disabled", false, false, true, 0x78, 0x78},
    };
    for (const auto& c : cases) {
        (c.focused ? static_cast<TView*>(b) : Passer)->Select();
        b->MakeDefault(c.isDefault);
        b->SetState(sfDisabled, c.disabled);
        b->DrawView();
        EXPECT_EQ(Text(b, 5, 1, 2), "OK") << c.name;
        EXPECT_EQ(Cell(b, 5, 1).Attr, c.hot) << c.name;
        EXPECT_EQ(Cell(b, 6, 1).Attr, c.face) << c.name;
        EXPECT_EQ(Cell(b, 1, 0).Attr, c.face) << c.name;
        EXPECT_EQ(Text(b, 1, 0, 10), std::string(10, ' ')) << c.name;
    }
}

TEST_F(Buttons, MarkersFollowTheDisplayNotThePalette) {
    auto* b = Add(new TButton(TRect(40, 10, 52, 12), "~O~K", cmOK, bfNormal));
    struct {
        const char* name;
        bool colorScreen;
        const uint8_t* palette;
        bool focused, isDefault;
        uint8_t left, right;
    } cases[] = {
        {"mono screen focused", false, CAppMonochrome, true, false, 0xAF, 0xAE},
        {"mono screen focused default", false, CAppMonochrome, true, true, 0xAF, 0xAE},
        {"mono screen default", false, CAppMonochrome, false, true, 0x1A, 0x1B},
        {"mono screen normal", false, CAppMonochrome, false, false, ' ', ' '},
        {"mono screen, colour palette, focused", false, CAppColor, true, false, 0xAF, 0xAE},
        {"mono screen, b/w palette, default", false, CAppBlackWhite, false, true, 0x1A, 0x1B},
        {"colour screen, mono palette, focused", true, CAppMonochrome, true, false, ' ', ' '},
        {"colour screen, mono palette, default", true, CAppMonochrome, false, true, ' ', ' '},
        {"colour screen focused", true, CAppColor, true, false, ' ', ' '},
        {"colour screen default", true, CAppColor, false, true, ' ', ' '},
    };
    for (const auto& c : cases) {
        Screen->SetColor(c.colorScreen);
        App->PaletteOverride = c.palette;
        (c.focused ? static_cast<TView*>(b) : Passer)->Select();
        b->MakeDefault(c.isDefault);
        b->DrawView();
        EXPECT_EQ(Cell(b, 1, 0).Char, c.left) << c.name;
        EXPECT_EQ(Cell(b, 10, 0).Char, c.right) << c.name;
        EXPECT_EQ(Text(b, 5, 0, 2), "OK") << c.name;
    }
}
