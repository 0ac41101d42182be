// The message box: its layout on the desktop, the first button focused, the result, cleanup.

#include "ControlsFixture.h"

#include "tv/core/DeskTop.h"
#include "tv/core/MessageBox.h"

using namespace tv;

class MessageBoxes : public ControlsFixture {
protected:
    // Runs a message box; at its first idle moment, snapshots the screen and types the keys.
    uint16_t Run(std::string_view text, uint16_t options, std::vector<uint16_t> keys) {
        int calls = 0;
        App->OnIdle = [this, keys, &calls] {
            if (calls++ != 0) return;
            Rows.clear();
            for (int y = 0; y < 25; ++y) Rows.push_back(Screen->Text(0, y, 80));
            Attrs.clear();
            for (int y = 0; y < 25; ++y)
                for (int x = 0; x < 80; ++x) Attrs.push_back(Screen->At(x, y).Attr);
            for (uint16_t k : keys) Screen->PushKey(k);
        };
        uint16_t result = MessageBox(*App, text, options);
        App->OnIdle = nullptr;
        return result;
    }
    std::string At(int x, int y, int len) const { return Rows[size_t(y)].substr(size_t(x), size_t(len)); }
    uint8_t AttrAt(int x, int y) const { return Attrs[size_t(y * 80 + x)]; }

    std::vector<std::string> Rows;
    std::vector<uint8_t> Attrs;
};

TEST_F(MessageBoxes, ErrorWithOkIsCentredOnTheDesktop) {
    EXPECT_EQ(mfError | mfOKButton, 0x0401);
    const size_t before = App->DeskTop->Subviews().size();
    uint16_t result = Run("Could not open help file.", mfError | mfOKButton, {kbEnter});
    EXPECT_EQ(result, cmOK);
    ASSERT_EQ(Rows.size(), 25u);
    // The desktop is rows 1-23: a 40 x 9 box centred there has its corner at column 20, row 8.
    EXPECT_EQ(At(20, 8, 1), "\xC9") << "double-line frame corner of the active box";
    EXPECT_EQ(At(59, 8, 1), "\xBB");
    EXPECT_EQ(At(20, 16, 1), "\xC8");
    EXPECT_NE(At(20, 8, 40).find(" Error "), std::string::npos);
    EXPECT_EQ(At(23, 10, 25), "Could not open help file.");
    // One 10-column button centred: columns 35-44, rows 14-15, its title "OK" on the face.
    EXPECT_EQ(At(39, 14, 2), "OK");
    EXPECT_EQ(AttrAt(38, 14), 0x2F) << "the only button has the focus";
    EXPECT_EQ(At(44, 14, 1), "\xDC") << "its shadow";
    EXPECT_EQ(App->DeskTop->Subviews().size(), before) << "the box is gone afterwards";
}

TEST_F(MessageBoxes, TitleByKind) {
    struct {
        uint16_t kind;
        const char* title;
    } cases[] = {{mfWarning, " Warning "}, {mfError, " Error "}, {mfInformation, " Information "},
                 {mfConfirmation, " Confirm "}};
    for (const auto& c : cases) {
        EXPECT_EQ(Run("text", c.kind | mfOKButton, {kbEsc}), cmCancel) << c.title;
        EXPECT_NE(At(20, 8, 40).find(c.title), std::string::npos) << c.title;
    }
}

TEST_F(MessageBoxes, ButtonsInOrderAndTheFirstFocused) {
    struct {
        const char* name;
        std::vector<uint16_t> keys;
        uint16_t result;
    } cases[] = {
        {"Enter presses the first (default) button", {kbEnter}, cmYes},
        {"Space on the focused first button", {kbSpace}, cmYes},
        {"Tab to the second", {kbTab, kbSpace}, cmNo},
        {"hot letter of the second", {KeyCodeOf('n')}, cmNo},
        {"Tab twice to Cancel", {kbTab, kbTab, kbSpace}, cmCancel},
        {"Esc", {kbEsc}, cmCancel},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run("Sure?", mfConfirmation | mfYesButton | mfNoButton | mfCancelButton, c.keys), c.result)
            << c.name;
    }
    // Three buttons of 10 with gaps of 2, centred in 40 columns: at 3, 15 and 27 of the box.
    EXPECT_EQ(At(20 + 3 + 3, 14, 3), "Yes");
    EXPECT_EQ(At(20 + 15 + 4, 14, 2), "No");
    EXPECT_EQ(At(20 + 27 + 2, 14, 6), "Cancel");
}

TEST_F(MessageBoxes, ResizesLayTheBoxOutAgainCentredOnTheDesktop) {
    // Terminal sizes one after another while the box is open, and where its corner must be.
    struct {
        const char* name;
        std::vector<TPoint> sizes;
        TRect box;
    } runs[] = {
        {"3x3, 2x2, back", {{3, 3}, {2, 2}, {80, 25}}, {20, 8, 60, 17}},
        {"1x1 and back", {{1, 1}, {80, 25}}, {20, 8, 60, 17}},
        {"larger", {{100, 40}}, {30, 15, 70, 24}},
        {"too small: cut to the desktop", {{30, 8}}, {0, 1, 30, 7}},
    };
    for (const auto& run : runs) {
        int calls = 0;
        TRect seen;
        App->OnIdle = [&] {
            if (calls++ == 0) {
                for (TPoint size : run.sizes) Screen->PushResize(size.X, size.Y);
                return;
            }
            if (calls != 2) return;
            TView* box = App->DeskTop->First();
            seen = box->GetBounds();
            seen.Move(0, App->DeskTop->Origin.Y);
            const TRect& b = run.box;
            EXPECT_EQ(Screen->At(b.A.X, b.A.Y).Char, 0xC9) << run.name;
            EXPECT_EQ(Screen->At(b.B.X - 1, b.A.Y).Char, 0xBB) << run.name;
            EXPECT_NE(Screen->Text(b.A.X, b.A.Y, b.B.X - b.A.X).find(" Error "), std::string::npos) << run.name;
            Screen->PushKey(kbEnter);  // the focused button still answers
        };
        EXPECT_EQ(MessageBox(*App, "Could not open help file.", mfError | mfOKButton), cmOK) << run.name;
        App->OnIdle = nullptr;
        EXPECT_EQ(seen, run.box) << run.name;
        Screen->PushResize(80, 25);
        Pump();
    }
}
