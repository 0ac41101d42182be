// List box over a collection with its scroll bar: focus and scrolling, keys, mouse, drawing.

#include "ControlsFixture.h"

#include "tv/core/Collection.h"
#include "tv/core/ListBox.h"
#include "tv/core/ScrollBar.h"

using namespace tv;

namespace {
// Items are the list's own writable texts: a collection holds plain pointers.
char Names[7][6] = {"zero", "one", "two", "three", "four", "five", "six"};
}

class ListBoxes : public ControlsFixture {
protected:
    // Bar must exist before List, which takes it in its constructor. Items is filled before
    // NewList, which sets the range from the collection's count. List ends up selected, so keys
    // reach it directly.
    void SetUp() override {
        ControlsFixture::SetUp();
        Passer = Add(new TKeyPasser(TRect(1, 1, 5, 2)));
        Bar = Add(new TScrollBar(TRect(21, 2, 22, 5)));
        List = Add(new TListBox(TRect(10, 2, 21, 5), 1, Bar));
        for (char* n : Names) Items.Insert(n);
        List->NewList(&Items);
        List->Select();
    }
    TKeyPasser* Passer = nullptr;
    TScrollBar* Bar = nullptr;
    TListBox* List = nullptr;
    // No deleter is given, because the items are the static Names arrays and must not be freed.
    TCollection Items{7, 1};
};

TEST_F(ListBoxes, NewListSetsTheRangeAndFocusesTheFirstItem) {
    // Moving away from item 0 first makes the reset of Focused, TopItem and the bar visible.
    List->FocusItem(4);
    TCollection other(2, 1);
    char x[] = "x", y[] = "y";
    other.Insert(x);
    other.Insert(y);
    List->NewList(&other);
    EXPECT_EQ(List->Range, 2);
    EXPECT_EQ(List->Focused, 0);
    EXPECT_EQ(List->TopItem, 0);
    EXPECT_EQ(Bar->Max, 1);
    EXPECT_EQ(Bar->Value, 0);
    EXPECT_EQ(Text(List, 0, 0, 3), " x ");
    List->NewList(&Items);  // the fixture's collection outlives the test's
}

TEST_F(ListBoxes, FocusItemScrollsSoTheItemShows) {
    struct {
        int item, focused, top;
    } steps[] = {
        {3, 3, 1},   // below the last row: item 3 of 7 in three rows shows items 1 to 3
        {2, 2, 1},   // visible: no scrolling
        {0, 0, 0},   // above the top: becomes the top
        {6, 6, 4},
        {5, 5, 4},
        {-4, 0, 0},  // out of range: kept within the items
        {99, 6, 4},
    };
    for (const auto& s : steps) {
        List->FocusItem(s.item);
        EXPECT_EQ(List->Focused, s.focused) << "FocusItem(" << s.item << ")";
        EXPECT_EQ(List->TopItem, s.top) << "FocusItem(" << s.item << ")";
        EXPECT_EQ(Bar->Value, s.focused) << "the bar follows";
    }
    List->FocusItem(0);
    List->FocusItem(3);
    // This is read without a pump, so FocusItem must have redrawn the list before it returned.
    EXPECT_EQ(Text(List, 0, 0, 6), " one  ");
    EXPECT_EQ(Text(List, 0, 2, 6), " three");
}

TEST_F(ListBoxes, Keys) {
    // Paging adds or subtracts 3 and is kept within 0 to 6: from 5, PgDn aims at 8 and stops at 6.
    // Home and End stay within the visible rows, so Home from 5 with top 4 gives 4. The Ctrl keys
    // go to the ends of the whole list.
    struct {
        int startFocus, startTop;
        uint16_t key;
        int focused, top;
    } cases[] = {
        {0, 0, kbDown, 1, 0},     {2, 0, kbDown, 3, 1},    {0, 0, kbUp, 0, 0},
        // A page is the list's height, three rows of one column.
        {6, 4, kbDown, 6, 4},     {0, 0, kbPgDn, 3, 1},    {2, 0, kbPgDn, 5, 3},
        {5, 4, kbPgDn, 6, 4},     {6, 4, kbPgUp, 3, 3},    {4, 2, kbPgUp, 1, 1},
        {1, 0, kbPgUp, 0, 0},     {5, 4, kbHome, 4, 4},
        {1, 0, kbEnd, 2, 0},      {5, 4, kbEnd, 6, 4},     {3, 1, kbCtrlPgDn, 6, 4},
        {4, 2, kbCtrlPgUp, 0, 0},
    };
    for (const auto& c : cases) {
        // TopItem is set first because FocusItem scrolls when the item is out of view. The ASSERT
        // below catches a row whose start item does not fit its start top.
        List->TopItem = c.startTop;
        List->FocusItem(c.startFocus);
        ASSERT_EQ(List->TopItem, c.startTop);
        Key(c.key);
        EXPECT_EQ(List->Focused, c.focused) << "key " << std::hex << c.key << " from " << c.startFocus;
        EXPECT_EQ(List->TopItem, c.top) << "key " << std::hex << c.key << " from " << c.startFocus;
    }
}

TEST_F(ListBoxes, PageKeysMoveByRowsTimesColumns) {
    // Three rows of two columns: a page is six items.
    auto* wide = Add(new TListBox(TRect(30, 2, 50, 5), 2, nullptr));
    TCollection many(14, 1);
    for (int i = 0; i < 2; ++i)
        for (char* n : Names) many.Insert(n);
    wide->NewList(&many);
    wide->Select();
    // The 14 items end at index 13, so 12 + 6 = 18 is cut to 13, and 1 - 6 is raised to 0.
    struct { int start; uint16_t key; int focused; } cases[] = {
        {0, kbPgDn, 6}, {6, kbPgDn, 12}, {12, kbPgDn, 13}, {13, kbPgUp, 7}, {7, kbPgUp, 1}, {1, kbPgUp, 0},
    };
    for (const auto& c : cases) {
        wide->FocusItem(c.start);
        Key(c.key);
        EXPECT_EQ(wide->Focused, c.focused) << "key " << std::hex << c.key << " from " << std::dec << c.start;
    }
    // many dies with this test while the view stays in the dialog until TearDown, so the view must
    // let go of it here.
    wide->NewList(nullptr);
}

TEST_F(ListBoxes, EnterIsLeftForTheDialog) {
    TEvent e;
    e.What = evKeyDown;
    e.KeyCode = kbEnter;
    // The event goes straight to the list, so an unchanged What shows that the list itself did not
    // clear it. If it did, Enter could not reach the dialog's default button.
    List->HandleEvent(e);
    EXPECT_EQ(e.What, evKeyDown);
}

TEST_F(ListBoxes, ScrollBarMovesTheFocus) {
    EXPECT_EQ(Bar->Min, 0);
    EXPECT_EQ(Bar->Max, 6);
    // The last index is 7 - 1 = 6, and the step is 3 - 1 = 2. This is the bar's own page; PgDn in
    // the list moves by 3.
    EXPECT_EQ(Bar->PgStep, 2) << "a page is the rows less one";
    Bar->SetValue(5);
    EXPECT_EQ(List->Focused, 5);
    EXPECT_EQ(List->TopItem, 3);
    // A click on the down arrow steps one item; on the up arrow, back.
    Click(Bar, {0, 2});
    EXPECT_EQ(List->Focused, 6);
    Click(Bar, {0, 0});
    EXPECT_EQ(List->Focused, 5);
    // Item 5 was still visible after the step back, so the top stays at 4, although jumping to 5
    // from above gave 3.
    EXPECT_EQ(List->TopItem, 4);
}

TEST_F(ListBoxes, ScrollBarDrawing) {
    auto* tall = Add(new TScrollBar(TRect(40, 2, 41, 9)));  // 7 cells: track of 5
    struct {
        int value;
        int thumb;
    } cases[] = {{0, 1}, {10, 5}, {5, 3}, {-3, 1}, {99, 5}};
    tall->SetParams(0, 0, 10, 1, 1);
    for (const auto& c : cases) {
        tall->SetValue(c.value);
        EXPECT_EQ(tall->ThumbPos(), c.thumb) << c.value;
        std::string col;
        for (int y = 0; y < 7; ++y) col += char(Cell(tall, 0, y).Char);
        std::string want = "\x1E\xB1\xB1\xB1\xB1\xB1\x1F";
        want[size_t(c.thumb)] = char(0xFE);
        EXPECT_EQ(col, want) << c.value;
    }
    EXPECT_EQ(tall->Value, 10) << "kept within Min and Max";
}

TEST_F(ListBoxes, ScrollBarPageClicksAndThumbDrag) {
    auto* tall = Add(new TScrollBar(TRect(40, 2, 41, 9)));
    // The page step is 3 here, so a page click is easy to tell from an arrow step of 1.
    tall->SetParams(0, 0, 10, 3, 1);
    Click(tall, {0, 4});
    EXPECT_EQ(tall->Value, 3) << "below the thumb: a page down";
    // The next click counts as a page up because cell 1 lies above the thumb. With the thumb still
    // at 1 it would grab the thumb instead.
    ASSERT_EQ(tall->ThumbPos(), 2);
    Click(tall, {0, 1});
    EXPECT_EQ(tall->Value, 0) << "above the thumb: a page up";
    Click(tall, {0, 1}, {0, 5});
    EXPECT_EQ(tall->Value, 10) << "the thumb dragged to the end of the track";
    // The cell turns back into a value by the reverse sum: cell 3 is two of four steps along, so 2
    // * 10 / 4 = 5.
    Click(tall, {0, 5}, {0, 3});
    EXPECT_EQ(tall->Value, 5);
    EXPECT_EQ(List->Focused, 0) << "another bar's changes leave the list alone";
}

TEST_F(ListBoxes, MouseFocusesTheItemUnderThePointer) {
    List->FocusItem(3);  // shows 1..3
    // The clicked row is added to TopItem, which is 1: row 0 gives item 1, row 2 gives item 3, and
    // row 1 in the last click gives item 2.
    Click(List, {4, 0});
    EXPECT_EQ(List->Focused, 1);
    // Dragging follows the pointer.
    Screen->PushMouse(evMouseDown, List->MakeGlobal({2, 0}), mbLeftButton);
    Screen->PushMouse(evMouseMove, List->MakeGlobal({2, 2}), mbLeftButton);
    Screen->PushMouse(evMouseUp, List->MakeGlobal({2, 2}), 0);
    Pump();
    EXPECT_EQ(List->Focused, 3);
    // A click from another control focuses the list too.
    Passer->Select();
    Click(List, {1, 1});
    EXPECT_EQ(Dialog->Current, List);
    EXPECT_EQ(List->Focused, 2);
}

TEST_F(ListBoxes, DrawingIndentsAndColours) {
    List->FocusItem(1);
    struct {
        const char* name;
        bool selected;
        int y;
        uint8_t attr;
    } cases[] = {
        {"focused item, list selected", true, 1, 0x2F},
        {"other item", true, 0, 0x30},
        {"focused item, list not selected", false, 1, 0x3E},
        {"other item, list not selected", false, 2, 0x30},
    };
    for (const auto& c : cases) {
        (c.selected ? static_cast<TView*>(List) : Passer)->Select();
        EXPECT_EQ(Cell(List, 0, c.y).Attr, c.attr) << c.name;
        // The list is 11 columns wide, so columns 0 and 10 are the two ends of the row. The colour
        // has to run past the end of the text.
        EXPECT_EQ(Cell(List, 10, c.y).Attr, c.attr) << c.name << ", the whole row";
    }
    EXPECT_EQ(Text(List, 0, 0, 11), " zero      ");
    EXPECT_EQ(Text(List, 0, 1, 11), " one       ");
}

TEST_F(ListBoxes, EmptyList) {
    List->NewList(nullptr);
    EXPECT_EQ(List->Range, 0);
    EXPECT_EQ(Text(List, 0, 0, 11), " <empty>   ");
    EXPECT_EQ(Text(List, 0, 1, 11), std::string(11, ' '));
    // The "<empty>" label belongs to the drawing alone; GetText still reports no text for item 0.
    EXPECT_EQ(List->GetText(0, 10), "");
    Key(kbDown);
    Click(List, {2, 1});
    // With a range of 0 the last index would be -1, so limiting the focus to the items must still
    // end at 0.
    EXPECT_EQ(List->Focused, 0);
    List->NewList(&Items);
}

TEST_F(ListBoxes, GetTextReadsTheCollection) {
    EXPECT_EQ(List->GetText(3, 20), "three");
    // The second argument is the greatest length, so "three" is cut to its first two letters.
    EXPECT_EQ(List->GetText(3, 2), "th");
    EXPECT_EQ(List->GetText(7, 20), "") << "past the end";
    EXPECT_EQ(List->GetText(-1, 20), "");
    // The item pointer itself is what the collection holds.
    EXPECT_EQ(Items.At(3), Names[3]);
}

TEST_F(ListBoxes, ShortListDrawsBlankRows) {
    TCollection two(2, 1);
    char a[] = "a", b[] = "b";
    two.Insert(a);
    two.Insert(b);
    List->NewList(&two);
    EXPECT_EQ(Text(List, 0, 2, 11), std::string(11, ' '));
    // Row 2 would be item 2, but the range ends at 1.
    Click(List, {1, 2});
    EXPECT_EQ(List->Focused, 1) << "a click under the last item focuses the last";
    // two and its texts are locals that end with this test, so the list goes back to the fixture's
    // collection before then.
    List->NewList(&Items);
}
