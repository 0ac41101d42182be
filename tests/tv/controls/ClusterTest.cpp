// Check boxes and radio buttons: marks and presses, data, keys, hot letters, help contexts, drawing.

#include "ControlsFixture.h"

#include "tv/core/CheckBoxes.h"
#include "tv/core/RadioButtons.h"

using namespace tv;

namespace {
// The chain is built from its last item inward. Tildes enclose the hot letter, so Cherry has none.
TSItem* ThreeItems() { return NewSItem("~A~pple", NewSItem("~B~anana", NewSItem("Cherry", nullptr))); }
} // namespace

class Clusters : public ControlsFixture {
protected:
    // The base SetUp must run first, because Add inserts into its Dialog. Boxes goes in before
    // Radios, which puts Radios in front and lets it answer shared hot letters first. Selecting
    // Passer last leaves both clusters unfocused when a test starts.
    void SetUp() override {
        ControlsFixture::SetUp();
        Passer = Add(new TKeyPasser(TRect(1, 1, 5, 2)));
        Boxes = Add(new TCheckBoxes(TRect(3, 3, 25, 6), ThreeItems()));
        Radios = Add(new TRadioButtons(TRect(30, 3, 50, 6), ThreeItems()));
        Passer->Select();
    }
    TKeyPasser* Passer = nullptr;
    TCheckBoxes* Boxes = nullptr;
    TRadioButtons* Radios = nullptr;
};

TEST_F(Clusters, CheckBoxesToggleTheirBits) {
    // The steps build on one another: Press(2) turns 0b001 into 0b101, then a second Press(0)
    // clears bit 0 and leaves 0b100. Items -1 and 40 have no bit and change nothing.
    struct {
        int press;
        uint32_t value;
    } steps[] = {{0, 0b001}, {2, 0b101}, {0, 0b100}, {1, 0b110}, {-1, 0b110}, {40, 0b110}};
    for (const auto& s : steps) {
        Boxes->Press(s.press);
        EXPECT_EQ(Boxes->Value, s.value) << "after Press(" << s.press << ")";
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Boxes->Mark(i), ((s.value >> i) & 1) != 0) << i;
    }
    EXPECT_FALSE(Boxes->Mark(-1));
    // Bit 32 is one past a 32-bit value, and C++ leaves a shift that wide undefined, so the range
    // has to be tested before the shift.
    EXPECT_FALSE(Boxes->Mark(32));
}

TEST_F(Clusters, RadioButtonsSelectOneItem) {
    Radios->Press(2);
    // Here Value is the index of the chosen item, not a bit mask as in the check boxes: item 2
    // gives 2, not 0b100.
    EXPECT_EQ(Radios->Value, 2u);
    EXPECT_TRUE(Radios->Mark(2));
    EXPECT_FALSE(Radios->Mark(0));
    Radios->MovedTo(1);
    EXPECT_EQ(Radios->Value, 1u) << "moving the focus selects";
    Radios->Press(7);
    EXPECT_EQ(Radios->Value, 1u) << "no such item";
}

TEST_F(Clusters, DataIsSixteenBits) {
    EXPECT_EQ(Boxes->DataSize(), 2u);
    Boxes->SetData(uint16_t(0b011));
    // GetData writes through a bare pointer, so the buffer must have the two bytes that DataSize
    // reports.
    uint16_t out = 0;
    Boxes->GetData(&out);
    EXPECT_EQ(out, 0b011);
    EXPECT_TRUE(Boxes->Mark(1));
    EXPECT_EQ(Boxes->Sel, 0) << "check boxes keep their focus";

    Radios->SetData(uint16_t(2));
    EXPECT_EQ(Radios->Value, 2u);
    EXPECT_EQ(Radios->Sel, 2) << "radio buttons focus the selected item";
    Radios->GetData(&out);
    EXPECT_EQ(out, 2);
    EXPECT_EQ(Text(Radios, 0, 2, 4), " (\x07)");
    EXPECT_EQ(Text(Radios, 0, 0, 4), " ( )");
}

TEST_F(Clusters, ArrowsWrapAndSpacePresses) {
    // State carries over from row to row, so the order matters. Radios wraps 0, 1, 2, 0 and then
    // up to 2, with Value following Sel. In Boxes an arrow moves Sel alone: Up wraps to 2 with
    // Value still 0, and Space then sets bit 2.
    struct {
        TCluster* cluster;
        uint16_t key;
        int sel;
        uint32_t value;
    } steps[] = {
        {Radios, kbDown, 1, 1}, {Radios, kbDown, 2, 2}, {Radios, kbDown, 0, 0}, {Radios, kbUp, 2, 2},
        {Radios, kbSpace, 2, 2},
        {Boxes, kbUp, 2, 0},    {Boxes, kbSpace, 2, 0b100}, {Boxes, kbDown, 0, 0b100},
        {Boxes, kbSpace, 0, 0b101}, {Boxes, kbSpace, 0, 0b100},
    };
    for (const auto& s : steps) {
        s.cluster->Select();
        Key(s.key);
        EXPECT_EQ(s.cluster->Sel, s.sel) << (s.cluster == Radios ? "radio" : "boxes") << " key " << s.key;
        EXPECT_EQ(s.cluster->Value, s.value) << (s.cluster == Radios ? "radio" : "boxes") << " key " << s.key;
    }
}

TEST_F(Clusters, KeysOnlyWhileFocused) {
    Passer->Select();
    // Passer leaves these keys uncleared, so they go on to the post-process pass. The clusters
    // must ignore arrows and Space there, though they do answer hot letters.
    Key(kbDown);
    Key(kbSpace);
    EXPECT_EQ(Boxes->Sel, 0);
    EXPECT_EQ(Boxes->Value, 0u);
    EXPECT_EQ(Radios->Sel, 0);
}

TEST_F(Clusters, DisabledItemsAreSkipped) {
    // The first argument is a mask of items, not an index: 0b010 disables item 1.
    Radios->SetButtonState(0b010, false);
    Radios->Select();
    Key(kbDown);
    EXPECT_EQ(Radios->Sel, 2) << "item 1 is skipped";
    // Down left Value and Sel at 2. Both go back to 0, so a wrongly accepted 'b' would show up as
    // Value 1.
    Radios->Press(0);
    Radios->Sel = 0;
    Key(KeyCodeOf('b'));
    EXPECT_EQ(Radios->Value, 0u) << "a disabled item's hot letter does nothing";
    EXPECT_EQ(Boxes->Value, 0b010u) << "the next cluster with that letter answers instead";
}

TEST_F(Clusters, HotLettersFocusTheClusterAndPressTheItem) {
    // Both clusters have the same letters; the front one (radio buttons) answers first.
    Key(kbAltB);
    EXPECT_EQ(Dialog->Current, Radios);
    EXPECT_EQ(Radios->Sel, 1);
    EXPECT_EQ(Radios->Value, 1u);
    EXPECT_EQ(Boxes->Value, 0u);

    // A plain letter reaches them after the focused view passed it on.
    Passer->Select();
    // Value is 1 from the Alt+B step, so reaching 0 proves that the letter pressed item 0 and did
    // not merely focus the cluster.
    Key(KeyCodeOf('a'));
    EXPECT_EQ(Dialog->Current, Radios);
    EXPECT_EQ(Radios->Value, 0u);
}

TEST_F(Clusters, HelpContextAddsTheFocusedItem) {
    struct {
        uint16_t context;
        int sel;
        uint16_t expected;
    } cases[] = {{11, 0, 11}, {11, 1, 12}, {11, 2, 13}, {15, 3, 18}, {hcNoContext, 2, hcNoContext}};
    for (const auto& c : cases) {
        Boxes->HelpCtx = c.context;
        Boxes->Sel = c.sel;
        EXPECT_EQ(Boxes->GetHelpCtx(), c.expected) << c.context << "+" << c.sel;
    }
    Boxes->HelpCtx = 11;
    Boxes->Sel = 1;
    Boxes->Select();
    EXPECT_EQ(App->GetHelpCtx(), 12) << "the focused chain asks the cluster";
}

TEST_F(Clusters, DrawingMarkersLabelsAndColours) {
    // One item is set up for each look: item 0 plain, item 1 marked and focused, item 2 disabled.
    Boxes->Press(1);
    Boxes->Sel = 1;
    Boxes->SetButtonState(0b100, false);
    Boxes->DrawView();
    EXPECT_EQ(Text(Boxes, 0, 0, 12), " [ ] Apple  ");
    EXPECT_EQ(Text(Boxes, 0, 1, 12), " [X] Banana ");
    EXPECT_EQ(Text(Boxes, 0, 2, 12), " [ ] Cherry ");
    struct {
        const char* name;
        bool selected;
        int x, y;
        // Columns 0 to 4 hold the marker with its mark at 2, column 5 the hot letter, and column 6
        // an ordinary letter. The high digit stays 3 throughout, so the states differ in
        // foreground alone.
        uint8_t attr;
    } cells[] = {
        {"normal item", false, 6, 0, 0x30},     {"normal shortcut", false, 5, 0, 0x3E},
        {"focused item, cluster not selected", false, 6, 1, 0x30},
        {"disabled item", false, 6, 2, 0x38},   {"disabled marker", false, 2, 2, 0x38},
        {"focused item", true, 6, 1, 0x3F},     {"focused marker", true, 2, 1, 0x3F},
        {"focused shortcut", true, 5, 1, 0x3E}, {"other item", true, 6, 0, 0x30},
        {"beyond the items", true, 20, 0, 0x30},
    };
    for (const auto& c : cells) {
        (c.selected ? static_cast<TView*>(Boxes) : Passer)->Select();
        // No DrawView comes between Select and this read, so the change of selection has to redraw
        // the cluster by itself.
        EXPECT_EQ(Cell(Boxes, c.x, c.y).Attr, c.attr) << c.name;
    }
    Boxes->Select();
    Pump(1);  // the program places the cursor before it shows the screen
    EXPECT_TRUE(Screen->CursorVisible());
    EXPECT_EQ(Screen->CursorPos(), Boxes->MakeGlobal({2, 1})) << "the cursor sits on the focused marker";
}

TEST_F(Clusters, ItemsRunDownColumnsOfTheViewsHeight) {
    // Two rows: the third item starts a second column after the widest label of the first.
    auto* c = Add(new TRadioButtons(TRect(3, 10, 40, 12), ThreeItems()));
    c->Press(2);
    c->DrawView();
    // A column takes five marker cells, its widest label and one blank: 5 + 6 + 1 = 12.
    const int second = 6 + 6;  // "Banana" is the widest of column one
    EXPECT_EQ(Text(c, 0, 0, second + 11), " ( ) Apple   (\x07) Cherry");
    EXPECT_EQ(Text(c, 0, 1, 11), " ( ) Banana");
    // A click on the second column's item selects it; Left goes back to the first column.
    c->Press(0);
    Click(c, {second + 6, 0});
    EXPECT_EQ(c->Value, 2u);
    EXPECT_EQ(c->Sel, 2);
    // Items 0 and 1 fill the first column and item 2 starts the second. Left from 2 gives 2 - 2 =
    // 0. Left from 0 wraps to row 1, where the second column has no item, so it stops at 1.
    Key(kbLeft);
    EXPECT_EQ(c->Sel, 0) << "the same row of the column before";
    Key(kbLeft);
    EXPECT_EQ(c->Sel, 1) << "the row above, in the last column that has it";
    Key(kbRight);
    EXPECT_EQ(c->Sel, 0) << "past the last column: the next row of the first";
}

TEST_F(Clusters, ClickPressesTheItemUnderThePointer) {
    struct {
        TPoint press, release;
        uint32_t value;
    } cases[] = {
        {{3, 0}, {3, 0}, 0b001},
        {{3, 2}, {3, 2}, 0b101},
        {{3, 1}, {3, 5}, 0b101},  // released off the items: nothing pressed
        {{3, 0}, {3, 0}, 0b100},
    };
    for (const auto& c : cases) {
        Click(Boxes, c.press, c.release);
        EXPECT_EQ(Boxes->Value, c.value);
        EXPECT_EQ(Dialog->Current, Boxes);
    }
}
